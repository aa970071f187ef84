/*
 * Builds a form with a multiple-selection list above a bottom panel that holds OK, Cancel and an
 * optional row of range editors. The constructor creates every control once, and re_scale then
 * shows or hides the range row and places the buttons to suit. Because range_flag takes effect in
 * re_scale, that method has to run again after the flag changes.
 */
#include "framework/fitting/fit_parameter_selector.h"

namespace framework {

namespace {
constexpr int selector_width = 360;
constexpr int selector_height = 330;
} // namespace

Tfit_parameter_selector::Tfit_parameter_selector(platform::form* owner) : platform::form(owner)
{
    name = "fit_parameter_selector";
    set_caption("Fit parameter selection");
    centred_on_screen = true;
    set_client_size(selector_width, selector_height);
    bottom_panel = &add<platform::panel>("bottom_panel");
    bottom_panel->set_align(platform::align::bottom);
    the_list = &add<platform::list_box>("the_list");
    // Several parameters can be picked in one go.
    the_list->multi_select = true;
    // The list fills what the bottom panel leaves, so its height follows the panel's.
    the_list->set_align(platform::align::client);
    the_list->colour = platform::colors::gray;
    the_list->font_colour = platform::colors::yellow;

    const auto add_label = [this](const char* name, const char* caption, int left, int top) {
        auto& l = bottom_panel->add<platform::label>(name);
        l.set_caption(caption);
        l.set_bounds(left, top, 100, 17);
        return &l;
    };
    const auto add_edit = [this](const char* name, const char* text, int left) {
        auto& e = bottom_panel->add<platform::edit>(name);
        e.set_text(text);
        // The editors share one row from 26 to 47, below the labels and above the buttons at 57.
        e.set_bounds(left, 26, 80, 21);
        return &e;
    };
    range_label = add_label("range_label", "Parameter range:", 8, 4);
    min_label = add_label("min_label", "Minimum", 120, 8);
    points_label = add_label("points_label", "Points", 200, 8);
    max_label = add_label("max_label", "Maximum", 280, 8);
    min_editor = add_edit("min_editor", "0", 112);
    no_points_editor = add_edit("no_points_editor", "11", 196);
    max_editor = add_edit("max_editor", "1", 276);

    ok_button = &bottom_panel->add<platform::button>("ok_button");
    ok_button->set_caption("OK");
    ok_button->modal_result = platform::mr::ok;
    ok_button->is_default = true;
    cancel_button = &bottom_panel->add<platform::button>("cancel_button");
    cancel_button->set_caption("Cancel");
    cancel_button->modal_result = platform::mr::cancel;
    cancel_button->is_cancel = true;
    // The buttons have no bounds until this call, and it uses the pointers of all the range
    // controls, so it must come after they are created.
    re_scale();
}

void Tfit_parameter_selector::re_scale()
{
    const bool range = range_flag != 0;
    // The casts give the braced list one element type; labels and editors are different pointer
    // types, from which the loop could not deduce one.
    for (platform::control* c : {static_cast<platform::control*>(range_label), static_cast<platform::control*>(min_label),
                                 static_cast<platform::control*>(points_label), static_cast<platform::control*>(max_label),
                                 static_cast<platform::control*>(min_editor),
                                 static_cast<platform::control*>(no_points_editor),
                                 static_cast<platform::control*>(max_editor)})
        c->set_visible(range);
    // The height ends flush with the buttons: 57 + 25 = 82 with the range row, 5 + 25 = 30 without
    // it.
    bottom_panel->set_height(range ? 82 : 30);
    const int top = range ? 57 : 5;
    ok_button->set_bounds(80, top, 89, 25);
    cancel_button->set_bounds(190, top, 89, 25);
    // Laying out again after the height change lets the list take up or give back the 52 pixels.
    realign();
}

} // namespace framework
