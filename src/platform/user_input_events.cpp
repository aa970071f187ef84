// User input as window events: keys, the mouse, window changes, drag and drop.
#include "platform/headless_host.h"
#include "platform/host.h"
#include "platform/user_input.h"

namespace platform {

namespace {
control* key_target(form& f)
{
    control* c = f.active_control();
    return c && c->usable() ? c : nullptr;
}

button* find_button(const control_parent& p, bool want_default)
{
    for (const auto& c : p.children()) {
        if (auto* b = dynamic_cast<button*>(c.get());
            b && b->usable() && (want_default ? b->is_default : b->is_cancel))
            return b;
        if (auto* inner = dynamic_cast<const control_parent*>(c.get()))
            if (button* b = find_button(*inner, want_default)) return b;
    }
    return nullptr;
}

// The grid's own handling of a key nobody consumed.
void grid_key(draw_grid& g, key_code key, shift_state s)
{
    // Shift with a cursor key moves the far corner of the selection; the current cell stays.
    const bool extend = (s & ss::shift) != 0 && g.selects_ranges();
    int c = extend ? g.selection_end_col() : g.col();
    int r = extend ? g.selection_end_row() : g.row();
    const int page = std::max(1, g.visible_row_count());
    const bool ctrl = (s & ss::ctrl) != 0;
    switch (key) {
    case vk::left:
        --c;
        break;
    case vk::right:
        ++c;
        break;
    case vk::up:
        --r;
        break;
    case vk::down:
        ++r;
        break;
    case vk::page_up:
        r -= page;
        break;
    case vk::page_down:
        r += page;
        break;
    case vk::home:
        c = g.fixed_cols();
        if (ctrl) r = g.fixed_rows();
        break;
    case vk::end:
        c = g.col_count() - 1;
        if (ctrl) r = g.row_count() - 1;
        break;
    case vk::f2:
        if (!g.editor_mode()) g.show_editor();
        return;
    case vk::escape:
    case vk::enter:
        g.hide_editor();
        return;
    default:
        return;
    }
    c = std::clamp(c, g.fixed_cols(), g.col_count() - 1);
    r = std::clamp(r, g.fixed_rows(), g.row_count() - 1);
    if (extend)
        g.extend_selection_by_user(c, r);
    else if (c != g.col() || r != g.row())
        g.select_cell_by_user(c, r);
}

// A key event goes to the form first when it previews keys, then to the focused control, and to the
// form when no control has the focus; a handler that sets the key (or character) to 0 ends the chain.
template <class Handler, class Value, class... Rest>
void route_key(form& f, control* target, Handler form::*on_form, Handler control::*on_control, Value& v,
               Rest... rest)
{
    if (f.key_preview && f.*on_form) dispatch_call(f.*on_form, v, rest...);
    if (v != 0 && target && target->*on_control) dispatch_call(target->*on_control, v, rest...);
    if (v != 0 && !f.key_preview && !target && f.*on_form) dispatch_call(f.*on_form, v, rest...);
}

shift_state button_bit(mouse_button b)
{
    switch (b) {
    case mouse_button::left:
        return ss::left;
    case mouse_button::right:
        return ss::right;
    case mouse_button::middle:
        return ss::middle;
    }
    return ss::none;
}

// The control that gets the mouse at a form point (nullptr: the form), and the point in its coordinates.
control* mouse_target(form& f, int x, int y, point& local)
{
    control* c = f.mouse_capture();
    if (!c) c = f.control_at({x, y});
    local = {x, y};
    if (!c) return nullptr;
    const point at = position_in_form(*c);
    local = {x - at.x, y - at.y};
    return c;
}

// The popup menu of the control, else of the nearest parent that has one, else of the form.
popup_menu* popup_of(form& f, control* c)
{
    popup_menu* menu = nullptr;
    for (control* at = c; at && !menu; at = dynamic_cast<control*>(at->parent()))
        menu = at->popup;
    return menu ? menu : f.popup;
}
} // namespace

void press_key(form& f, key_code key, shift_state s)
{
    if (!f.enabled) return;
    if (menu_item* item = f.menu().find_shortcut({key, ss::keys_only(s)})) {
        item->click();
        return;
    }
    control* target = key_target(f);
    key_code k = key;
    route_key(f, target, &form::on_key_down, &control::on_key_down, k, s);
    if (k != 0) {
        if (auto* g = dynamic_cast<draw_grid*>(target)) {
            grid_key(*g, k, s);
        } else if (k == vk::enter || k == vk::escape) {
            if (button* b = find_button(f, k == vk::enter)) click(*b);
        }
    }
    key_code up = key;
    target = key_target(f);
    route_key(f, target, &form::on_key_up, &control::on_key_up, up, s);
}

void type_char(form& f, char c)
{
    if (!f.enabled) return;
    control* target = key_target(f);
    char ch = c;
    route_key(f, target, &form::on_key_press, &control::on_key_press, ch);
    if (ch == 0 || static_cast<unsigned char>(ch) < 0x20) return;
    if (auto* e = dynamic_cast<edit*>(target); e && !e->read_only) {
        type_text(*e, e->text() + ch);
    } else if (auto* g = dynamic_cast<draw_grid*>(target)) {
        // Typing into a grid opens its editor with the typed character, as in a spreadsheet.
        if (!g->editor_mode()) {
            if (!g->show_editor()) return;
            g->set_editor_text(std::string(1, ch));
        } else {
            g->set_editor_text(g->editor_text() + ch);
        }
    }
}

void mouse_down(form& f, mouse_button b, shift_state s, int x, int y)
{
    if (!f.enabled) return;
    f.set_mouse_capture(nullptr);
    point local;
    control* c = mouse_target(f, x, y, local);
    const shift_state with_button = s | button_bit(b);
    // Taken before the handlers run: a handler may destroy the control.
    popup_menu* const menu = b == mouse_button::right && (!c || c->usable()) ? popup_of(f, c) : nullptr;
    if (c) {
        if (!c->usable()) return;
        f.set_mouse_capture(c);
        if (auto* g = dynamic_cast<draw_grid*>(c); g && b == mouse_button::left) {
            f.set_active_control(g);
            int col = -1;
            int row = -1;
            if (g->mouse_to_cell(local, col, row)) {
                if ((s & ss::shift) != 0 && g->selects_ranges())
                    g->extend_selection_by_user(col, row);
                else
                    g->select_cell_by_user(col, row);
            }
        }
        if (c->on_mouse_down) dispatch_call(c->on_mouse_down, b, with_button, local.x, local.y);
    } else if (f.on_mouse_down) {
        dispatch_call(f.on_mouse_down, b, with_button, x, y);
    }
    if (menu) menu->popup(f.left() + x, f.top() + y);
}

void mouse_move(form& f, shift_state s, int x, int y)
{
    if (!f.enabled) return;
    point local;
    control* c = mouse_target(f, x, y, local);
    if (c) {
        // A drag with the left button from a cell of a grid selects the range up to the cell under the
        // pointer.
        if (auto* g = dynamic_cast<draw_grid*>(c);
            g && (s & ss::left) != 0 && f.mouse_capture() == g && g->usable() && g->selects_ranges()) {
            int col = -1;
            int row = -1;
            if (g->mouse_to_cell(local, col, row)) g->extend_selection_by_user(col, row);
        }
        if (c->usable() && c->on_mouse_move) dispatch_call(c->on_mouse_move, s, local.x, local.y);
    } else if (f.on_mouse_move) {
        dispatch_call(f.on_mouse_move, s, x, y);
    }
}

void mouse_up(form& f, mouse_button b, shift_state s, int x, int y)
{
    if (!f.enabled) return;
    point local;
    control* c = mouse_target(f, x, y, local);
    f.set_mouse_capture(nullptr);
    if (c) {
        if (c->usable() && c->on_mouse_up) dispatch_call(c->on_mouse_up, b, s, local.x, local.y);
    } else if (f.on_mouse_up) {
        dispatch_call(f.on_mouse_up, b, s, x, y);
    }
}

void mouse_click(form& f, mouse_button b, shift_state s, int x, int y)
{
    mouse_down(f, b, s, x, y);
    point local;
    control* c = mouse_target(f, x, y, local);
    mouse_up(f, b, s, x, y);
    if (b != mouse_button::left) return;
    if (c)
        click(*c);
    else if (f.on_click)
        dispatch(f.on_click);
}

void mouse_double_click(form& f, int x, int y)
{
    mouse_click(f, mouse_button::left, ss::none, x, y);
    point local;
    control* c = mouse_target(f, x, y, local);
    mouse_down(f, mouse_button::left, ss::double_click, x, y);
    if (c) {
        if (c->usable() && c->on_dbl_click) dispatch(c->on_dbl_click);
    } else if (f.on_dbl_click) {
        dispatch(f.on_dbl_click);
    }
    mouse_up(f, mouse_button::left, ss::none, x, y);
}

bool user_close(form& f)
{
    return f.close();
}

void user_resize(form& f, int width, int height)
{
    dispatch_call(f.on_can_resize, width, height);
    f.set_bounds(f.left(), f.top(), width, height);
    if (f.on_resize) dispatch(f.on_resize);
}

void report_client_size(form& f, int client_width, int client_height)
{
    const bool changed = client_width != f.client_width() || client_height != f.client_height();
    f.set_reported_client_size(client_width, client_height);
    // The client area got another size than the resize assumed: what the window laid out on its
    // resize event is laid out again for the real size.
    if (changed && f.on_resize) dispatch(f.on_resize);
}

void user_move(form& f, int left, int top)
{
    f.set_bounds(left, top, f.width(), f.height());
}

void activate(form& f)
{
    if (f.on_activate) dispatch(f.on_activate);
}

namespace {
// The drop target under a point: the innermost control that takes drops, up through its parents to the
// form. Returns the target's handlers and fills the drop's position (and cell) in its coordinates.
drop_target* find_target(form& f, int x, int y, drop_info& info)
{
    control* c = f.control_at({x, y});
    while (c && !(c->usable() && c->drop.accepts_drops()))
        c = dynamic_cast<control*>(c->parent());
    if (!c) {
        info.position = {x, y};
        return f.drop.accepts_drops() ? &f.drop : nullptr;
    }
    const point at = position_in_form(*c);
    info.position = {x - at.x, y - at.y};
    if (auto* g = dynamic_cast<draw_grid*>(c)) g->mouse_to_cell(info.position, info.col, info.row);
    return &c->drop;
}

bool offer(drop_target& t, const drop_info& info)
{
    if (!t.on_drag_over) return true;
    bool accept = false;
    dispatch([&] { accept = t.on_drag_over(info); });
    return accept;
}

bool deliver(drop_target* t, const drop_info& info)
{
    if (!t || !offer(*t, info)) return false;
    dispatch([&] { t->on_drop(info); });
    return true;
}
} // namespace

bool drag_over(form& f, const drag_data& data, int x, int y, control* source)
{
    drop_info info{data, {}, -1, -1, source, ss::none};
    drop_target* t = find_target(f, x, y, info);
    return t && offer(*t, info);
}

bool drop(form& f, const drag_data& data, int x, int y, control* source)
{
    if (!f.enabled) return false;
    drop_info info{data, {}, -1, -1, source, ss::none};
    return deliver(find_target(f, x, y, info), info);
}

bool drop_on(control& target, const drag_data& data, int x, int y, control* source)
{
    if (!target.usable() || !target.drop.accepts_drops()) return false;
    drop_info info{data, {x, y}, -1, -1, source, ss::none};
    if (auto* g = dynamic_cast<draw_grid*>(&target)) g->mouse_to_cell(info.position, info.col, info.row);
    return deliver(&target.drop, info);
}

bool drop_files(form& f, const std::vector<std::string>& files, int x, int y)
{
    return drop(f, drag_data::of_files(files), x, y, nullptr);
}

bool drop_pending(form& f, int x, int y)
{
    auto* h = dynamic_cast<headless_host*>(&current_host());
    if (!h || !h->pending_drag()) return false;
    const drag_data data = *h->pending_drag();
    control* source = h->drag_source();
    h->clear_drag();
    return drop(f, data, x, y, source);
}

} // namespace platform
