/*
 * Connects a fit parameter to its slider window. `create` makes or reuses the window and binds it
 * to the parameter, and `update` then writes limits, value and bar position into the controls.
 * Values cross this border in two units: the controls show the parameter's number times its
 * factor, while the parameter and the slider's range hold it without the factor.
 */
#include "application/sliders/fit_parameter_slider.h"

#include <algorithm>
#include <cmath>

#include "framework/objects/main_window_services.h"
#include "framework/text/number_text.h"

namespace application {

fit_parameter_slider::fit_parameter_slider() = default;
fit_parameter_slider::~fit_parameter_slider() = default;
fit_parameter_slider::fit_parameter_slider(fit_parameter_slider&&) noexcept = default;
fit_parameter_slider& fit_parameter_slider::operator=(fit_parameter_slider&&) noexcept = default;

void fit_parameter_slider::create(framework::fit_parameter& parameter, slider_owner owner)
{
    if (!slider_) slider_ = std::make_unique<Tslider>();
    slider_->set_caption(parameter.get_name());
    slider_->slider_digits = parameter.digits;
    slider_->owner_list = std::move(owner);
    // The window keeps this address, so the parameter must stay in place for as long as the slider
    // can use it.
    slider_->slider_parameter = &parameter;
    update(parameter);
}

void fit_parameter_slider::update(framework::fit_parameter& parameter)
{
    if (!slider_) return;
    Tslider& s = *slider_;
    const float f = parameter.factor;
    const auto text = [&](float shown) { return framework::real_to_string(shown, 10, parameter.digits); };
    const int span = s.the_bar->max() - s.the_bar->min();
    if (parameter.low_limit != parameter.high_limit) {
        s.min_editor->set_text(text(parameter.low_limit * f));
        s.max_editor->set_text(text(parameter.high_limit * f));
        // Limits of 2 and 6 with a value of 3 on a span of 400 give (3 - 2) * 400 / 4 = 100. The
        // factor cancels out and is not needed here.
        const double place = (static_cast<double>(parameter.value) - parameter.low_limit) * span /
                             (static_cast<double>(parameter.high_limit) - parameter.low_limit);
        // A value far outside the limits stops the bar at its end.
        const double clamped = std::isfinite(place) ? std::clamp(place, -1.0, span + 1.0) : 0.0;
        // The clamp above also keeps the number small enough for the conversion to int.
        s.the_bar->set_position(s.the_bar->min() + static_cast<int>(std::lround(clamped)));
    } else {
        s.min_editor->set_text(text(0.8f * parameter.value * f));
        s.max_editor->set_text(text(1.2f * parameter.value * f));
        s.the_bar->set_position(s.the_bar->min() + span / 2);
    }
    s.value_label->set_caption(text(parameter.value * f));
    // Called for its side effect: the slider's range is taken from the texts just written, so it
    // carries their rounding. The returned value is dropped and the parameter keeps its own.
    s.get_value();
    const auto* main = framework::main_window();
    s.set_controls_enabled(!(main && main->fitting()));
}

void fit_parameter_slider::show()
{
    if (slider_) slider_->show();
}

void open_slider(framework::fit_parameter& parameter, fit_parameter_slider& slider, slider_owner owner)
{
    if (parameter.variation == framework::variation_modes::formula) return;
    slider.create(parameter, std::move(owner));
    slider.show();
}

void limits_from_slider(framework::fit_parameter& parameter, const fit_parameter_slider& slider)
{
    const Tslider* s = slider.window();
    if (!s) return;
    parameter.low_limit = s->slider_min;
    parameter.high_limit = s->slider_max;
}

platform::point slider_place_on_window(const platform::form& target, int x, int y)
{
    // Outer size minus client size gives the frame's share. With left 100, width 308, client width
    // 300 and x 50, the result is 100 + 308 + 50 - 300 - 3 = 155.
    return {target.left() + target.width() + x - target.client_width() - 3,
            target.top() + target.height() + y - target.client_height() - 4};
}

platform::point slider_place_beside(const platform::form& target, int x)
{
    if (x > target.width() / 2) return {target.left() + target.width(), target.top()};
    return {target.left(), target.top() + target.height()};
}

void move_slider(fit_parameter_slider& slider, platform::point place)
{
    if (Tslider* s = slider.window()) s->set_bounds(place.x, place.y, s->width(), s->height());
}

} // namespace application
