// The colour-coordinate dialog.
#include "quantities/windows/color_coordinate_window.h"

namespace quantities {

namespace {

// Builds one column: a caption label at 12 and a list box under it at 32. The list style allows
// only the given items, so an index always refers to one of them or to no selection.
platform::combo_box& add_choice(platform::form& f, const char* caption, const char* name, int left,
                                std::vector<std::string> items, int index)
{
    auto& title = f.add<platform::label>();
    title.set_caption(caption);
    title.set_bounds(left, 12, 110, 17);
    auto& box = f.add<platform::combo_box>(name);
    box.style = platform::combo_style::drop_down_list;
    box.set_bounds(left, 32, 110, 21);
    // Read before the move below, which may leave items empty. The list opens at full length
    // without scrolling.
    box.drop_down_count = int(items.size());
    box.set_items(std::move(items));
    box.set_item_index(index);
    return box;
}

} // namespace

Tcolor_coordinate_window::Tcolor_coordinate_window(platform::form* owner) : platform::form(owner)
{
    name = "color_coordinate_window";
    set_caption("Color coordinate");
    set_client_size(380, 110);
    // The position in each list is the value that run_color_coordinate_choice hands back, so
    // reordering or inserting items changes the meaning of indexes already held by a quantity.
    type_choice = &add_choice(*this, "Type", "type_choice", 12,
                              {"L*", "a*", "b*", "X", "Y", "Z", "x", "y", "z", "L", "a", "b"}, 0);
    illuminant_choice = &add_choice(*this, "Illuminant", "illuminant_choice", 134, {"A", "D65", "C"}, 1);
    observer_choice = &add_choice(*this, "Observation angle", "observer_choice", 256, {"2°", "10°"}, 0);
    ok_button = &add<platform::button>("ok_button");
    ok_button->set_caption("Ok");
    // Ends the modal loop when the button is pressed.
    ok_button->modal_result = platform::mr::ok;
    ok_button->is_default = true;
    ok_button->set_bounds(152, 72, 75, 25);
}

} // namespace quantities
