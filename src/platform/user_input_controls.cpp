// User input on menus, controls and grids.
#include <algorithm>

#include "platform/host.h"
#include "platform/user_input.h"

namespace platform {

namespace {
// Moves the focus as a click or typing does: the control left behind hears on_exit first.
void focus(control& c)
{
    // Nothing happens without an owner form or when c already has the focus, so repeated input on
    // one control runs no on_exit. The handler runs before the active control changes and still
    // finds the old one active.
    form* f = c.owner_form();
    if (!f || f->active_control() == &c) return;
    control* previous = f->active_control();
    if (previous)
        if (auto* e = dynamic_cast<edit*>(previous); e && e->on_exit) dispatch(e->on_exit);
    f->set_active_control(&c);
}

// Cuts UTF-8 text to max_chars characters; 0 or less means no limit. Only bytes that are not
// continuation bytes (10xxxxxx) are counted, and the cut falls where the next character starts, so
// no sequence is split. With max_chars 2, "aéb" (4 bytes) counts a at 0 and é at 1, skips byte 2
// and stops at byte 3, giving "aé".
std::string cut_to_characters(std::string_view text, int max_chars)
{
    if (max_chars <= 0) return std::string(text);
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == max_chars) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}
} // namespace

bool click_menu(form& f, const std::vector<std::string>& path)
{
    menu_item* item = f.menu().find_path(path);
    if (!item || path.empty()) return false;
    // Walks from the item up to the menu root, so a disabled or hidden submenu blocks everything
    // below it. The root itself is not tested.
    for (const menu_item* at = item; at && at != &f.menu(); at = at->parent())
        if (!at->enabled || !at->visible) return false;
    item->click();
    return true;
}

bool click_menu(form& f, std::string_view path)
{
    return click_menu(f, split_menu_path(path));
}

bool click_menu(form& f, std::initializer_list<const char*> path)
{
    return click_menu(f, std::vector<std::string>(path.begin(), path.end()));
}

bool click_popup(popup_menu& menu, const std::vector<std::string>& path)
{
    // Runs before the path is looked up, because the handler may add, enable or hide items.
    if (menu.on_popup && !dispatch(menu.on_popup)) return false;
    menu_item* item = menu.find_path(path);
    if (!item || path.empty()) return false;
    for (const menu_item* at = item; at && at != &menu; at = at->parent())
        if (!at->enabled || !at->visible) return false;
    item->click();
    return true;
}

void hover(form& f, const menu_item& item)
{
    if (f.on_hint) dispatch_call(f.on_hint, item.hint);
}

void hover(form& f, const control& c)
{
    if (f.on_hint) dispatch_call(f.on_hint, c.hint);
}

void hover_end(form& f)
{
    if (f.on_hint) dispatch_call(f.on_hint, std::string());
}

bool click(control& c)
{
    if (!c.usable()) return false;
    // toggle does the focus change and the on_click call itself; going on from here would run the
    // handler twice.
    if (auto* box = dynamic_cast<check_box*>(&c)) return toggle(*box);
    focus(c);
    // Tool buttons with the same group_index above 0 under one parent act like radio buttons: the
    // others are released, then this one goes down. Clicking the one already down leaves it down.
    if (auto* tb = dynamic_cast<tool_button*>(&c); tb && tb->group_index > 0) {
        if (auto* parent = tb->parent())
            for (const auto& other : parent->children())
                if (auto* o = dynamic_cast<tool_button*>(other.get());
                    o && o != tb && o->group_index == tb->group_index)
                    o->set_down(false);
        tb->set_down(true);
    }
    // The result is set before on_click runs, so the handler can still replace it. On a form that
    // is not modal it is left alone.
    if (auto* b = dynamic_cast<button*>(&c); b && b->modal_result != mr::none)
        if (form* f = b->owner_form(); f && f->modal()) f->set_modal_result(b->modal_result);
    if (c.on_click) dispatch(c.on_click);
    return true;
}

// Does not go through click: a double click here toggles no check box, presses no grouped tool
// button and sets no modal result.
bool double_click(control& c)
{
    if (!c.usable()) return false;
    focus(c);
    if (c.on_click) dispatch(c.on_click);
    if (c.on_dbl_click) dispatch(c.on_dbl_click);
    return true;
}

bool type_text(edit& e, std::string_view text)
{
    if (!e.usable() || e.read_only) return false;
    focus(e);
    e.set_text(cut_to_characters(text, e.max_length));
    if (e.on_change) dispatch(e.on_change);
    return true;
}

bool type_text(memo& m, std::string_view text)
{
    if (!m.usable() || m.read_only) return false;
    focus(m);
    m.set_text(text);
    if (m.on_change) dispatch(m.on_change);
    return true;
}

void leave(control& c)
{
    form* f = c.owner_form();
    if (!f || f->active_control() != &c) return;
    if (auto* e = dynamic_cast<edit*>(&c); e && e->on_exit) dispatch(e->on_exit);
    // The on_exit handler may have moved the focus elsewhere; only a focus still on c is cleared.
    if (f->active_control() == &c) f->set_active_control(nullptr);
}

bool pick_item(combo_box& c, int index)
{
    if (!c.usable() || index < 0 || static_cast<std::size_t>(index) >= c.items().size()) return false;
    focus(c);
    c.set_item_index(index);
    if (c.on_click) dispatch(c.on_click);
    // on_change is the fallback for a combo box without on_select; the two never both run for one
    // pick.
    if (c.on_select)
        dispatch(c.on_select);
    else if (c.on_change)
        dispatch(c.on_change);
    return true;
}

bool pick_item(combo_box& c, std::string_view text)
{
    const int i = c.index_of(text);
    return i >= 0 && pick_item(c, i);
}

bool type_text(combo_box& c, std::string_view text)
{
    if (!c.usable() || c.style == combo_style::drop_down_list) return false;
    focus(c);
    c.set_text(std::string(text));
    if (c.on_change) dispatch(c.on_change);
    return true;
}

bool toggle(check_box& c)
{
    if (!c.usable()) return false;
    focus(c);
    // The state changes first, so on_click reads the new value.
    c.set_checked(!c.checked());
    if (c.on_click) dispatch(c.on_click);
    return true;
}

bool pick_item(radio_group& g, int index)
{
    if (!g.usable() || index < 0 || static_cast<std::size_t>(index) >= g.items().size()) return false;
    focus(g);
    if (g.item_index() == index) return true; // picking the checked button again changes nothing
    g.set_item_index(index);
    if (g.on_click) dispatch(g.on_click);
    return true;
}

bool pick_item(list_box& l, int index, bool extend)
{
    if (!l.usable() || index < 0 || static_cast<std::size_t>(index) >= l.items().size()) return false;
    focus(l);
    if (l.multi_select && extend) {
        // The list of selections is taken after the toggle, so restoring it keeps the clicked
        // item's new state too. With 1 and 3 selected, an extending click on 3 gives keep = {1};
        // the item index becomes 3 and the loop leaves only 1 selected.
        l.set_selected(index, !l.selected(index));
        // Keep the other selections; only the focus moves.
        const std::vector<int> keep = l.selected_indices();
        l.set_item_index(index);
        for (int i = 0; i < static_cast<int>(l.items().size()); ++i)
            l.set_selected(i, std::find(keep.begin(), keep.end(), i) != keep.end());
    } else {
        for (int i = 0; i < static_cast<int>(l.items().size()); ++i)
            l.set_selected(i, false);
        l.set_item_index(index);
        l.set_selected(index, true);
    }
    if (l.on_click) dispatch(l.on_click);
    return true;
}

bool move_to(range_control& r, int position)
{
    if (!r.usable()) return false;
    // Comparing positions read back from the control, not the requested one, keeps on_change quiet
    // when clamping cancels the move: at a maximum of 10, a request for 15 stays at 10. The call
    // still returns true.
    const int before = r.position();
    r.set_position(position);
    if (r.position() != before && r.on_change) dispatch(r.on_change);
    return true;
}

bool select_cell(draw_grid& g, int col, int row)
{
    if (!g.usable()) return false;
    focus(g);
    // The grid may refuse the cell; on_click is then skipped, but the focus has already moved to
    // the grid.
    if (!g.select_cell_by_user(col, row)) return false;
    if (g.on_click) dispatch(g.on_click);
    return true;
}

bool edit_cell(draw_grid& g, int col, int row, std::string_view text)
{
    if (!g.has_option(grid_option::editing)) return false;
    // Also covers the usable() test and runs on_click. If the editor then does not open, the
    // result is false but the cell stays selected.
    if (!select_cell(g, col, row)) return false;
    if (!g.show_editor()) return false;
    g.set_editor_text(std::string(text));
    g.hide_editor();
    return true;
}

bool select_range(draw_grid& g, grid_rect cells)
{
    if (!select_cell(g, cells.left, cells.top)) return false;
    if (g.has_option(grid_option::range_select)) g.set_selection(cells);
    return true;
}

bool resize_column(draw_grid& g, int col, int width)
{
    if (!g.usable() || !g.has_option(grid_option::col_sizing) || col < 0 || col >= g.col_count())
        return false;
    g.set_col_width(col, width);
    return true;
}

bool scroll_to_row(draw_grid& g, int top_row)
{
    if (!g.usable()) return false;
    g.set_top_row(top_row);
    return true;
}

bool mouse_down_on_cell(draw_grid& g, mouse_button b, shift_state s, int col, int row)
{
    if (!g.usable()) return false;
    // The rectangle and the grid's position are read once, before any handler runs, so press and
    // release hit the same form point even if a handler scrolls the grid. For a grid at (10, 20)
    // and a cell spanning 100 to 160 by 40 to 60, that point is (140, 70).
    const rect r = g.cell_rect(col, row);
    if (r.empty()) return false;
    form* f = g.owner_form();
    if (!f) return false;
    const point at = position_in_form(g);
    mouse_down(*f, b, s, at.x + (r.left + r.right) / 2, at.y + (r.top + r.bottom) / 2);
    mouse_up(*f, b, s, at.x + (r.left + r.right) / 2, at.y + (r.top + r.bottom) / 2);
    return true;
}

point position_in_form(const control& c)
{
    // Adds up the offsets of the enclosing controls and stops at the first parent that is not a
    // control. A button at (5, 6) in a panel at (10, 20) gives (15, 26).
    point p{c.left(), c.top()};
    for (control_parent* parent = c.parent(); parent;) {
        auto* as_control = dynamic_cast<control*>(parent);
        if (!as_control) break;
        p.x += as_control->left();
        p.y += as_control->top();
        parent = as_control->parent();
    }
    return p;
}

} // namespace platform
