// The user's input as the backend delivers it and tests play it: each function does what the user's action
// does (same state changes, same handlers, same order), through dispatch. Call them on the GUI thread.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/drag_drop.h"
#include "platform/draw_grid.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/range_controls.h"

namespace platform {

// Menus.
/// Clicks the item at a caption path of the form's main menu, {"&File", "&Save"}, captions given with
/// or without "&". Returns false (and clicks nothing) when the path does not exist, or an item on it is
/// disabled or hidden.
bool click_menu(form& f, const std::vector<std::string>& path);
/// The same with the path as one text, "File/Save".
bool click_menu(form& f, std::string_view path);
/// The path as a braced list of literals, click_menu(f, {"&File", "&Save"}).
bool click_menu(form& f, std::initializer_list<const char*> path);
/// Clicks the item at a caption path of a popup menu (after its on_popup).
bool click_popup(popup_menu& menu, const std::vector<std::string>& path);
/// Points at a menu item or control: the form's on_hint gets its hint (the Qt backend calls this
/// when the pointer enters; pass an empty hint text on leaving with hover_end).
void hover(form& f, const menu_item& item);
void hover(form& f, const control& c);
void hover_end(form& f);

// Controls. Each does nothing (and returns false) when the control is disabled or hidden.
bool click(control& c);
bool double_click(control& c);
/// Replaces the text of an edit as typing would: the text changes, then on_change.
bool type_text(edit& e, std::string_view text);
bool type_text(memo& m, std::string_view text);
/// Moves the focus away from a control (an edit's on_exit).
void leave(control& c);
/// Picks a combo item as the list would: item index and text, on_click, then on_select or on_change.
bool pick_item(combo_box& c, int index);
/// Picks the item of that text; false when there is none.
bool pick_item(combo_box& c, std::string_view text);
/// Types into a combo box's edit part (drop-down and simple styles): text, then on_change.
bool type_text(combo_box& c, std::string_view text);
/// Clicks a check box: toggles it, then on_click.
bool toggle(check_box& c);
/// Picks a radio item: item index, then on_click.
bool pick_item(radio_group& g, int index);
/// Clicks a list item (extend: add it to a multi-selection as Ctrl+click does), then on_click.
bool pick_item(list_box& l, int index, bool extend = false);
/// Moves a track bar or scroll bar (clamped), then on_change when the position changed.
bool move_to(range_control& r, int position);

// Grids.
/// Clicks a cell as the user does: on_select_cell decides, then the cell becomes current.
bool select_cell(draw_grid& g, int col, int row);
/// Selects the cell, opens the in-cell editor (on_get_edit_text) and types the text (on_set_edit_text
/// with column, row and text), then closes the editor. False when the cell cannot be selected or the
/// grid does not allow editing.
bool edit_cell(draw_grid& g, int col, int row, std::string_view text);
/// Drags a selection over a rectangle of cells (range_select option): its first corner becomes current
/// (as select_cell), then the rectangle is selected. Without the option only the corner is selected.
bool select_range(draw_grid& g, grid_rect cells);
/// Drags a column border (col_sizing option): the column gets the width.
bool resize_column(draw_grid& g, int col, int width);
/// Scrolls the grid so that the row is the top row of the scrolling part (on_top_left_changed).
bool scroll_to_row(draw_grid& g, int top_row);
/// A mouse button on a grid cell: selects it (left button) and calls on_mouse_down at the cell's centre.
bool mouse_down_on_cell(draw_grid& g, mouse_button b, shift_state s, int col, int row);

// Keys and the mouse on a form.
/// A key press: an enabled menu item with this shortcut is clicked (and consumes it); otherwise with
/// key_preview the form's on_key_down comes first, then the active control's (unless the form set the
/// key to 0), without key_preview the active control's, or the form's when no control is active. A grid
/// that gets arrow, Home, End, Page keys afterwards moves its current cell; Enter clicks the default
/// button, Escape the cancel button. Then on_key_up in the same order.
void press_key(form& f, key_code key, shift_state s = ss::none);
/// A character typed: on_key_press of the form (with key_preview) and the active control.
void type_char(form& f, char c);
/// Mouse events at a client point of the form: the control under the point gets them (in its own
/// coordinates), or the form when there is none. A right button press on a control or form with a popup
/// menu shows it.
void mouse_down(form& f, mouse_button b, shift_state s, int x, int y);
void mouse_move(form& f, shift_state s, int x, int y);
void mouse_up(form& f, mouse_button b, shift_state s, int x, int y);
/// Down and up, then on_click (and on_dbl_click for a double click) of the target.
void mouse_click(form& f, mouse_button b, shift_state s, int x, int y);
void mouse_double_click(form& f, int x, int y);

// Windows.
/// The user closes the window (the close box).
bool user_close(form& f);
/// The user resizes the window: new bounds, then realigned controls and on_resize.
void user_resize(form& f, int width, int height);
/// The backend reports the real client size (after a resize); a size other than the one the form
/// assumed realigns it and runs on_resize again.
void report_client_size(form& f, int client_width, int client_height);
/// The user moves the window.
void user_move(form& f, int left, int top);
/// The window becomes active: on_activate.
void activate(form& f);

// Drag and drop.
/// Offers a drag to the control at a client point of the form (or the form): on_drag_over decides;
/// returns whether the target accepts it.
bool drag_over(form& f, const drag_data& data, int x, int y, control* source = nullptr);
/// Drops data at a client point of the form: the control under the point (or the nearest parent that
/// takes drops, up to the form) gets on_drop when its on_drag_over accepts. For grids the drop carries
/// the cell under the point. Returns whether a target took it.
bool drop(form& f, const drag_data& data, int x, int y, control* source = nullptr);
/// Drops onto a control directly, at a point in its own coordinates.
bool drop_on(control& target, const drag_data& data, int x, int y, control* source = nullptr);
/// Files dragged from the desktop onto the form.
bool drop_files(form& f, const std::vector<std::string>& files, int x, int y);
/// Drops the drag pending in the headless host (started with begin_drag) and clears it.
bool drop_pending(form& f, int x, int y);

/// The point of a control's top-left corner in its form's client area.
point position_in_form(const control& c);

} // namespace platform
