/*
 * Lets the user move a fit parameter between two bounds with a scroll bar, and move or resize the
 * range with four buttons. The two editors are the source of the range: `get_value` parses them
 * into `slider_min` and `slider_max` whenever the bar is evaluated. Code that changes the range
 * must therefore write it back with `show_bounds` before it calls `bar_change`. User moves and
 * button actions end in `bar_change`, which stores the value, sends it and calls the owner's
 * update.
 */
#include "application/sliders/slider.h"

#include <cmath>
#include <optional>

#include "framework/objects/main_window_services.h"
#include "framework/text/number_text.h"
#include "platform/strict_number.h"

namespace application {

namespace {

// The bar has 400 steps, so one step is 1/400 of the range, whatever its size.
constexpr int bar_maximum = 400;
constexpr int bar_large_step = 50;

// A bound typed into an editor, in displayed units; nothing when the text is no number.
std::optional<double> typed_bound(const platform::edit& editor)
{
    return platform::parse_double(platform::trim_blanks(editor.text()));
}

bool fit_running()
{
    // Without a main window no fit counts as running.
    const auto* main = framework::main_window();
    return main && main->fitting();
}

} // namespace

Tslider::Tslider(platform::form* owner) : platform::form(owner)
{
    name = "slider";
    colour = platform::colors::silver;
    // A slider is a tool window that stays above the others while the user works elsewhere.
    set_stay_on_top(true);
    set_client_size(330, 64);
    min_editor = &add<platform::edit>("min_editor");
    min_editor->set_bounds(4, 4, 80, 21);
    widen_button = &add<platform::button>("widen_button");
    widen_button->set_caption("< >");
    widen_button->set_bounds(86, 4, 30, 21);
    value_label = &add<platform::label>("value_label");
    value_label->alignment_of_text = platform::text_alignment::center;
    value_label->auto_size = false;
    value_label->set_font_color(platform::colors::blue);
    value_label->set_bounds(120, 4, 90, 21);
    narrow_button = &add<platform::button>("narrow_button");
    narrow_button->set_caption("> <");
    narrow_button->set_bounds(214, 4, 30, 21);
    max_editor = &add<platform::edit>("max_editor");
    max_editor->set_bounds(246, 4, 80, 21);
    left_button = &add<platform::button>("left_button");
    left_button->set_caption("<");
    left_button->set_bounds(4, 36, 24, 21);
    the_bar = &add<platform::scroll_bar>("the_bar");
    the_bar->set_range(0, bar_maximum);
    the_bar->large_change = bar_large_step;
    the_bar->set_bounds(30, 36, 270, 21);
    right_button = &add<platform::button>("right_button");
    right_button->set_caption(">");
    right_button->set_bounds(302, 36, 24, 21);

    // Only the user's moves reach the model; the program sets the position without an event.
    the_bar->on_change = [this] { bar_change(); };
    left_button->on_click = [this] { LeftClick(); };
    right_button->on_click = [this] { RightClick(); };
    widen_button->on_click = [this] { WidenClick(); };
    narrow_button->on_click = [this] { NarrowClick(); };
    // A drop is accepted only when the owner has set a handler for it.
    drop.on_drag_over = [this](const platform::drop_info&) { return static_cast<bool>(owner_list.parameter_dropped); };
    drop.on_drop = [this](const platform::drop_info& info) {
        if (owner_list.parameter_dropped) owner_list.parameter_dropped(*this, info);
    };
}

// Displayed number per internal unit; 1 while no parameter is bound, which also keeps the
// divisions in `get_value` defined.
float Tslider::factor() const { return slider_parameter ? slider_parameter->factor : 1.0f; }

// Reads the bounds from the editors, then interpolates at the bar's position. With a factor of 10,
// the texts "20" and "60" become 2 and 6, and position 100 of 400 gives 2 + 4 * 100 / 400 = 3. A
// text that is no number leaves the previous bound in force.
float Tslider::get_value()
{
    const double f = factor();
    if (const auto low = typed_bound(*min_editor)) slider_min = static_cast<float>(*low / f);
    if (const auto high = typed_bound(*max_editor)) slider_max = static_cast<float>(*high / f);
    const int span = the_bar->max() - the_bar->min();
    if (span == 0) return slider_min;
    return static_cast<float>(slider_min + (static_cast<double>(slider_max) - slider_min) *
                                               (the_bar->position() - the_bar->min()) / span);
}

void Tslider::bar_change()
{
    // The parameter must not change under a running fit, so a move is ignored then.
    if (!slider_parameter || fit_running()) return;
    slider_parameter->value = get_value();
    // The value has to be stored first and the owner told last, so that its update finds the new
    // value already sent.
    slider_parameter->send_value();
    value_label->set_caption(framework::real_to_string(slider_parameter->value * factor(), 10, slider_digits));
    if (owner_list.update) owner_list.update();
}

void Tslider::show_bounds()
{
    // `get_value` parses these texts again, so the range in use is rounded to the digits shown
    // here.
    min_editor->set_text(framework::real_to_string(slider_min * factor(), 10, slider_digits));
    max_editor->set_text(framework::real_to_string(slider_max * factor(), 10, slider_digits));
}

void Tslider::set_controls_enabled(bool enabled)
{
    the_bar->set_enabled(enabled);
    // The two editors stay enabled; only the controls that change the value at once are switched.
    for (auto* b : {left_button, widen_button, narrow_button, right_button}) b->set_enabled(enabled);
}

// Slides the range so that the current value comes to the middle of the bar. With a range of 0 to
// 8, position 300 and direction 1, the distance is 100 and the shift 8 * 100 / 400 = 2. The range
// becomes 2 to 10, and the value stays 6 apart from rounding of the bounds.
void Tslider::shift_to_middle(int direction)
{
    if (fit_running()) return;
    const int middle = (the_bar->max() - the_bar->min()) / 2;
    const int distance = direction * (the_bar->position() - middle);
    // Each button works on its own side only: "<" while the bar is left of the middle, ">" while
    // it is right of it.
    if (distance <= 0) return;
    const double shift = (static_cast<double>(slider_max) - slider_min) * distance / (the_bar->max() - the_bar->min());
    slider_min = static_cast<float>(slider_min + direction * shift);
    slider_max = static_cast<float>(slider_max + direction * shift);
    show_bounds();
    the_bar->set_position(middle);
    // Setting the position raises no event, so the change is passed on by hand.
    bar_change();
}

void Tslider::LeftClick() { shift_to_middle(-1); }

void Tslider::RightClick() { shift_to_middle(1); }

// Puts the bar at the parameter's place in the new range. Callers make sure that a parameter is
// bound and have already called `show_bounds`.
void Tslider::centre_on_value()
{
    const double value = slider_parameter->value;
    const double range = static_cast<double>(slider_max) - slider_min;
    const int span = the_bar->max() - the_bar->min();
    // An empty range (a value of 0 with equal bounds) has no place on the bar: the middle.
    const double position = range > 0 ? (value - slider_min) / range * span : span / 2.0;
    // Rounding to a whole step can move the value slightly, since `bar_change` computes it anew
    // from the bar. For 3 in a range of 0 to 7, 171.4 becomes step 171, and the value 2.9925.
    the_bar->set_position(the_bar->min() + static_cast<int>(std::lround(position)));
    bar_change();
}

void Tslider::WidenClick()
{
    if (!slider_parameter || fit_running()) return;
    const double value = slider_parameter->value;
    // The old width is laid on both sides of the value, which doubles the range. A range of 8 to
    // 12 around 10 becomes 6 to 14, while 2 to 6 around 3 becomes 0 to 7 because of the bound at
    // 0.
    const double width = static_cast<double>(slider_max) - slider_min;
    double low = value - width;
    // A value of 0 or more keeps a lower bound of 0 or more; a negative value has no such bound.
    if (value >= 0 && low < 0) low = 0;
    slider_min = static_cast<float>(low);
    slider_max = static_cast<float>(value + width);
    show_bounds();
    centre_on_value();
}

void Tslider::NarrowClick()
{
    if (!slider_parameter || fit_running()) return;
    const double value = slider_parameter->value;
    // A quarter on each side halves the range and centres it on the value: 0 to 8 around 3 becomes
    // 1 to 5.
    const double quarter = (static_cast<double>(slider_max) - slider_min) / 4;
    slider_min = static_cast<float>(value - quarter);
    slider_max = static_cast<float>(value + quarter);
    show_bounds();
    centre_on_value();
}

} // namespace application
