// The colour view's window.
#include "quantities/windows/color_window.h"

#include "framework/text/number_text.h"
#include "platform/colors.h"

namespace quantities {

namespace {

/// A title label and the value label to its right, in one row of the value block.
platform::label& add_value(platform::panel& f, const char* title, const char* name, int left, int top)
{
    auto& t = f.add<platform::label>();
    t.set_caption(title);
    t.set_bounds(left, top, 24, 17);
    auto& v = f.add<platform::label>(name);
    // The value ends at left + 88. With columns 104 apart (12, 116, 220), 16 pixels stay free
    // before the next title.
    v.set_bounds(left + 28, top, 60, 17);
    v.alignment_of_text = platform::text_alignment::right;
    return v;
}

} // namespace

// Builds three bands: 112 pixels of values aligned to the top, 70 for the lightness swatch at the
// bottom, and the sample's colour filling what is left, 118 at the initial client height of 300.
// The handlers only copy control positions into atomics; nothing is recomputed here.
Tcolor_window::Tcolor_window(platform::form* owner) : platform::form(owner)
{
    name = "color_window";
    set_caption("Color View");
    set_client_size(330, 300);

    // The values and the illuminant box in a strip at the top, the two swatches below it.
    auto& values = add<platform::panel>("values");
    values.bevel_outer = platform::bevel::none;
    values.set_bounds(0, 0, 330, 112);
    values.set_align(platform::align::top);
    x_value = &add_value(values, "X", "x_value", 12, 12);
    y_value = &add_value(values, "Y", "y_value", 12, 34);
    z_value = &add_value(values, "Z", "z_value", 12, 56);
    l_star_value = &add_value(values, "L*", "l_star_value", 116, 12);
    a_star_value = &add_value(values, "a*", "a_star_value", 116, 34);
    b_star_value = &add_value(values, "b*", "b_star_value", 116, 56);
    red_value = &add_value(values, "R", "red_value", 220, 12);
    green_value = &add_value(values, "G", "green_value", 220, 34);
    blue_value = &add_value(values, "B", "blue_value", 220, 56);

    auto& illuminant_title = values.add<platform::label>();
    illuminant_title.set_caption("Illuminating spectrum:");
    illuminant_title.set_bounds(12, 86, 140, 17);
    illuminant_choice = &values.add<platform::combo_box>("illuminant_choice");
    illuminant_choice->style = platform::combo_style::drop_down_list;
    illuminant_choice->set_bounds(160, 82, 80, 21);
    illuminant_choice->set_items({"A", "D65", "C"});
    // Must agree with the initial 1 of illuminant, because the handler is attached only afterwards
    // and does not see this selection.
    illuminant_choice->set_item_index(1);
    illuminant_choice->on_change = [this] { illuminant.store(illuminant_choice->item_index()); };

    bright = &add<platform::panel>("bright");
    bright->set_bounds(0, 230, 330, 70);
    bright->set_align(platform::align::bottom);
    new_lstar = &bright->add<platform::scroll_bar>("new_lstar");
    new_lstar->set_bounds(8, 46, 314, 16);
    // Equals the initial value of lightness_, for the same reason: the handler below is not yet
    // attached.
    new_lstar->set_position(70);
    new_lstar->large_change = 10;
    new_lstar->on_change = [this] { lightness_.store(new_lstar->position()); };

    color_area = &add<platform::panel>("color_area");
    color_area->set_align(platform::align::client);

    // The window object belongs to its link and outlives a close, so closing goes through
    // free_resources and the pointers to the labels and swatches stay valid.
    on_close = [this](platform::close_action&) { free_resources(); };
}

// Copies the fields into the controls; whoever changes red, the bright values or caption_text has
// to call it afterwards. While the window is hidden it returns at once and the fields keep their
// values. restore_resources does not call it, so such values reach the swatches with the next
// update made while the window is visible.
void Tcolor_window::update()
{
    if (!visible()) return;
    // Width 4 without decimals, enough for 255.
    red_value->set_caption(framework::real_to_string(float(red), 4, 0));
    green_value->set_caption(framework::real_to_string(float(green), 4, 0));
    blue_value->set_caption(framework::real_to_string(float(blue), 4, 0));
    color_area->colour = platform::rgb(red, green, blue);
    color_area->changed();
    color_area->invalidate();
    set_caption(caption_text);
    bright->colour = platform::rgb(bright_red, bright_green, bright_blue);
    bright->changed();
    bright->invalidate();
}

// Does nothing on a window already hidden, so it may be called repeatedly.
void Tcolor_window::free_resources()
{
    if (visible()) hide();
}

void Tcolor_window::restore_resources()
{
    if (!visible()) show();
}

} // namespace quantities
