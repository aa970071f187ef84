/*
 * Makes the picture and button classes known to the factory, so that elements of these types can
 * be created.
 */
#include "views/base/view_factory.h"
#include "views/pictures/action_buttons.h"
#include "views/pictures/picture_views.h"

namespace views {

void register_picture_views(view_factory& factory)
{
    add_view_class<bitmap_view>(factory);
    add_view_class<bitmap_view_no_stretch>(factory);
    add_view_class<metafile_view>(factory);
    // A template argument must be a constant, hence a line for each row of button_kinds; a new row
    // needs its own line here.
    add_view_class<button_of<0>>(factory);
    add_view_class<button_of<1>>(factory);
    add_view_class<button_of<2>>(factory);
    add_view_class<button_of<3>>(factory);
    add_view_class<button_of<4>>(factory);
    add_view_class<button_of<5>>(factory);
    add_view_class<button_of<6>>(factory);
    add_view_class<button_of<7>>(factory);
    add_view_class<button_of<8>>(factory);
}

} // namespace views
