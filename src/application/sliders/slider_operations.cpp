/*
 * Keeps a parameter's slider window in step with the parameter that owns it. Creation makes the
 * window once, hands it the callbacks and the parameter, and ends in the update, which can also be
 * called alone for a later redraw. The update converts internal values to shown ones with the
 * parameter's factor, fills the editors and places the bar. The class at the end adapts these free
 * functions to the list's hook and supplies callbacks that lead back to the list.
 */
#include "application/sliders/slider_operations.h"

#include "application/sliders/slider_drops.h"

#include <algorithm>
#include <cmath>

#include "framework/objects/main_window_services.h"
#include "framework/text/number_text.h"

namespace application {

namespace {

bool fit_running()
{
    const auto* main = framework::main_window();
    return main && main->fitting();
}

} // namespace

Tslider* slider_of(const framework::fit_parameter& parameter)
{
    return dynamic_cast<Tslider*>(parameter.slider.get());
}

void create_slider(framework::fit_parameter& parameter, slider_owner owner)
{
    // An existing window is reused, so a second call only renews its caption, digits, callbacks
    // and parameter.
    if (!slider_of(parameter)) parameter.slider = std::make_unique<Tslider>();
    Tslider& s = *slider_of(parameter);
    s.set_caption(parameter.get_name());
    s.slider_digits = parameter.digits;
    s.owner_list = std::move(owner);
    s.slider_parameter = &parameter;
    update_slider(parameter);
}

void update_slider(framework::fit_parameter& parameter)
{
    Tslider* slider = slider_of(parameter);
    if (!slider) return;
    Tslider& s = *slider;
    const float f = parameter.factor;
    const auto text = [&](float shown) { return framework::real_to_string(shown, 10, parameter.digits); };
    const int span = s.the_bar->max() - s.the_bar->min();
    if (parameter.low_limit != parameter.high_limit) {
        s.min_editor->set_text(text(parameter.low_limit * f));
        s.max_editor->set_text(text(parameter.high_limit * f));
        // The value's share of the range, scaled to the bar: limits 2 and 6, value 3 and a span of
        // 100 give 25. Limits and value are all in internal units here, so the factor plays no
        // part. Clamping comes before rounding, which keeps a huge quotient within an int; a
        // quotient that is not finite puts the bar at its minimum.
        const double place = (static_cast<double>(parameter.value) - parameter.low_limit) * span /
                             (static_cast<double>(parameter.high_limit) - parameter.low_limit);
        // A value far outside the limits stops the bar at its end.
        const double clamped = std::isfinite(place) ? std::clamp(place, -1.0, span + 1.0) : 0.0;
        s.the_bar->set_position(s.the_bar->min() + static_cast<int>(std::lround(clamped)));
    } else {
        // Equal limits would make the divisor above zero. A shown value of 10 gets the bounds 8
        // and 12 instead.
        s.min_editor->set_text(text(0.8f * parameter.value * f));
        s.max_editor->set_text(text(1.2f * parameter.value * f));
        s.the_bar->set_position(s.the_bar->min() + span / 2);
    }
    s.value_label->set_caption(text(parameter.value * f));
    // Called for its effect on the slider's bounds, not for the result: it must follow the editor
    // texts, since the bounds are taken from them.
    s.get_value();
    s.set_controls_enabled(!fit_running());
}

void slider_operations::create_slider(fit_parameter& parameter, Tfit_parameter_list& list)
{
    slider_owner owner;
    // Both callbacks hold the list by reference, so the list must outlive their use by the slider.
    owner.update = [&list] {
        list.Update1Click();
        list.grid->invalidate();
    };
    owner.parameter_dropped = [&list](Tslider& target, const platform::drop_info& drop) {
        drop_slider_on_slider(list, target, drop);
    };
    application::create_slider(parameter, std::move(owner));
}

void slider_operations::update_slider(fit_parameter& parameter) { application::update_slider(parameter); }

bool slider_operations::slider_range(const fit_parameter& parameter, float& low, float& high)
{
    // Reports the range held by the window, which can differ from the parameter's own limits;
    // without a window, low and high stay untouched.
    const Tslider* s = slider_of(parameter);
    if (!s) return false;
    low = s->slider_min;
    high = s->slider_max;
    return true;
}

slider_operations& fit_parameter_slider_operations()
{
    static slider_operations operations;
    return operations;
}

} // namespace application
