#include "framework/workbook/report_window.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "framework/workbook/fitted_number.h"
#include "platform/clipboard.h"
#include "platform/strict_number.h"

namespace framework {

Treport_window* report_window = nullptr;

namespace {

graphics_window_hook& graphics_hook()
{
    static graphics_window_hook hook;
    return hook;
}

// Pixels per character of a column width, and the padding of a cell's text.
constexpr int pixels_per_char = 7;
constexpr int cell_padding = 2;

/// The graph menu's items; they act on the collector window that plots workbook columns and rows.
const char* const graph_items[] = {
    "x,y downwards",
    "x, y1, y2, ... downwards",
    "_ , p1, p2, ... x, y1, y2, ... downwards",
    "x,y from left to right",
    "x, y1, y2, ... from left to right",
    "_ , p1, p2, ... , x, y1, y2, ... from left to right",
    "Open graphics window",
    "Clear graphics window",
};

} // namespace

void set_graphics_window_hook(const graphics_window_hook& hook)
{
    graphics_hook() = hook;
}

Treport_window::Treport_window(platform::form* owner)
    : platform::form(owner), edit_bar(add<platform::edit>("edit_bar")),
      grid(add<platform::draw_grid>("grid")), sheet_tabs(add<platform::combo_box>("sheet_tabs")),
      File1(menu().add("File")), Open1(File1.add("Open")), SaveAs1(File1.add("SaveAs")),
      ShowEditbar1(File1.add("Show Edit bar")), Copy1(menu().add("&Copy")), Paste1(menu().add("&Paste")),
      Clear1(menu().add("Clear")), Graph1(menu().add("Graph")), Autosizecells1(menu().add("Autosize cells")),
      Test1(menu().add("Test"))
{
    name = "report_window";
    set_caption("Workbook");

    Open1.on_click = [this] { Open1Click(); };
    SaveAs1.on_click = [this] { SaveAs1Click(); };
    ShowEditbar1.on_click = [this] { ShowEditbar1Click(); };
    Copy1.on_click = [this] { Copy1Click(); };
    Paste1.on_click = [this] { Paste1Click(); };
    Clear1.on_click = [this] { Clear1Click(); };
    Autosizecells1.on_click = [this] { Autosizecells1Click(); };
    Test1.on_click = [this] { Test1Click(); };
    for (std::size_t i = 0; i < std::size(graph_items); ++i)
        Graph1.add(graph_items[i], [this, i] { Graph1Click(static_cast<graph_command>(i)); });

    edit_bar.set_align(platform::align::top);
    edit_bar.on_change = [this] { cell_edited(book().col(), book().row(), edit_bar.text()); };
    sheet_tabs.set_align(platform::align::bottom);
    sheet_tabs.style = platform::combo_style::drop_down_list;
    sheet_tabs.on_select = [this] {
        const int i = sheet_tabs.item_index();
        if (i >= 0 && i < book().sheet_count()) book().select(i + 1);
        refresh_grid();
    };
    grid.set_align(platform::align::client);
    grid.options |= platform::grid_option::editing | platform::grid_option::sheet_ranges;
    grid.on_draw_cell = [this](platform::canvas& c, int col, int row, const platform::rect& r,
                               unsigned state) { draw_cell(c, col, row, r, state); };
    grid.on_select_cell = [this](int col, int row, bool& can_select) {
        can_select = col >= 1 && row >= 1 && row <= platform::spreadsheet_max_row &&
                     col <= platform::spreadsheet_max_col;
        if (!can_select) return;
        book().current().set_current(row, col);
        edit_bar.set_text(book().text());
    };
    grid.on_get_edit_text = [this](int col, int row, std::string& text) {
        if (col >= 1 && row >= 1) text = book().current().text(row, col);
    };
    grid.on_set_edit_text = [this](int col, int row, const std::string& text) {
        cell_edited(col, row, text);
    };

    // Other windows write into the workbook while it is hidden: show the sheet as it is now.
    on_show = [this] { refresh_grid(); };
    on_activate = [this] { refresh_grid(); };

    realign();
    refresh_grid();
}

Treport_window::~Treport_window()
{
    if (graphics_window && destroy_graphics_window_) destroy_graphics_window_(graphics_window);
    graphics_window = nullptr;
    // The controls' handlers refer to this window: remove the controls while it is whole.
    destroy_children();
}

Tcollector_main* Treport_window::open_graphics_window()
{
    const graphics_window_hook& hook = graphics_hook();
    if (!graphics_window && hook.create && hook.destroy) {
        graphics_window = hook.create(*this);
        destroy_graphics_window_ = hook.destroy;
    }
    return graphics_window;
}

void Treport_window::Graph1Click(graph_command command)
{
    const graphics_window_hook& hook = graphics_hook();
    if (!hook.run) return;
    Tcollector_main* window = command == graph_command::clear ? graphics_window : open_graphics_window();
    if (window) hook.run(*window, command);
}

void Treport_window::cell_edited(int col, int row, const std::string& text)
{
    if (col < 1 || row < 1) return;
    auto& s = book().current();
    // Typed numbers are numbers, as in any spreadsheet; everything else is text.
    if (const auto v = platform::parse_double(text))
        s.set_number(row, col, *v);
    else
        s.set_text(row, col, text);
    grid.invalidate();
}

namespace {

/// How a cell of the sheet is drawn: its text, its font and colour, and its number when it holds one.
struct cell_look
{
    std::string text;
    std::optional<double> number;
    platform::font_desc font;
    platform::color colour = 0;
};

/// The look of a cell without a font of its own, in the text colour of its state.
cell_look plain_look(platform::color state_colour)
{
    cell_look l;
    l.font.face = "Arial";
    l.font.height = 13;
    l.colour = state_colour;
    return l;
}

cell_look look_of(const platform::sheet& s, int row, int col, platform::color state_colour, bool selected)
{
    cell_look l = plain_look(state_colour);
    const platform::cell& cell = s.at(row, col);
    l.text = s.text(row, col);
    if (cell.type == platform::cell::kind::number) l.number = cell.number;
    if (cell.has_font()) {
        l.font.face = cell.font->face;
        l.font.height = std::max(6, static_cast<int>(std::lround(cell.font->size * 4.0 / 3.0)));
        l.font.weight = cell.font->bold ? 700 : 400;
        l.font.italic = cell.font->italic;
        l.font.underline = cell.font->underline;
        // On the highlight of a selected cell its own colour would not read (blue on blue).
        if (!selected) l.colour = cell.font->color;
    }
    return l;
}

/// A text runs on over the empty cells to its right, as far as this many columns.
constexpr int max_overflow_columns = 64;

} // namespace

void Treport_window::draw_cell(platform::canvas& c, int col, int row, const platform::rect& r, unsigned state)
{
    const bool selected = (state & platform::grid_state::selected) != 0;
    // The grid gives the text colour of the cell's state (highlight text in a selected range).
    const platform::color state_colour = c.text_color();
    const auto draw = [&](const cell_look& l, int x, const std::string& text) {
        c.set_font(l.font);
        c.set_text_color(l.colour);
        c.set_transparent_text(true);
        c.set_clip_rect(r);
        c.text_out(x, r.top + cell_padding, text);
        c.set_clip_rect(std::nullopt);
    };
    if (row == 0 && col == 0) return;
    if (row == 0 || col == 0) {
        const cell_look l = plain_look(state_colour);
        const std::string text = row == 0 ? platform::column_letters(col) : std::to_string(row);
        c.set_font(l.font);
        draw(l, row == 0 ? r.left + cell_padding : r.right - cell_padding - c.text_extent(text).width, text);
        return;
    }
    const auto& s = book().current();
    const cell_look l = look_of(s, row, col, state_colour, selected);
    if (l.number) {
        c.set_font(l.font);
        const int room = r.right - r.left - 2 * cell_padding;
        const std::string text = detail::fitted_number_text(
            *l.number, [&](std::string_view t) { return c.text_extent(t).width <= room; });
        if (!text.empty()) draw(l, r.right - cell_padding - c.text_extent(text).width, text);
        return;
    }
    if (!l.text.empty()) {
        draw(l, r.left + cell_padding, l.text);
        return;
    }
    // An empty cell shows the part of a text on its left that runs on into it, as spreadsheets do: the
    // nearest filled cell to the left, when it holds a text (numbers stay in their cells).
    if (row > s.last_row()) return;
    int left = r.left;
    for (int k = col - 1; k >= 1 && col - k <= max_overflow_columns; --k) {
        left -= grid.col_width(k);
        if (s.at(row, k).type == platform::cell::kind::empty) continue;
        cell_look from = look_of(s, row, k, state_colour, false);
        if (from.number || from.text.empty()) return;
        if (selected) from.colour = state_colour;
        c.set_font(from.font);
        const int x = left + cell_padding;
        if (x + c.text_extent(from.text).width > r.left) draw(from, x, from.text);
        return;
    }
}

void Treport_window::take_grid_selection()
{
    const platform::grid_rect g = grid.selection();
    if (g.left < 1 || g.top < 1) return;
    book().current().select_range({g.top, g.left, g.bottom, g.right});
}

void Treport_window::refresh_grid()
{
    std::vector<std::string> names = book().sheet_names();
    sheet_tabs.set_items(std::move(names));
    sheet_tabs.set_item_index(book().current_index() - 1);

    const auto& s = book().current();
    // Room to type beyond the used range, as far as the sheet reaches.
    grid.set_row_count(std::min(std::max(s.last_row(), s.row()) + 50, platform::spreadsheet_max_row) + 1);
    grid.set_col_count(std::min(std::max({s.last_col(), s.col(), 16}) + 10, platform::spreadsheet_max_col) +
                       1);
    grid.set_default_col_width(64);
    grid.set_col_width(0, 40);
    for (const auto& [col, width] : s.column_widths())
        if (col < grid.col_count()) grid.set_col_width(col, static_cast<int>(width * pixels_per_char) + 5);
    const platform::cell_range& sel = s.selection().front();
    grid.set_cell(s.col(), s.row());
    if (sel.row1 != sel.row2 || sel.col1 != sel.col2)
        grid.set_selection({sel.col1, sel.row1, sel.col2, sel.row2});
    edit_bar.set_text(book().text());
    grid.invalidate();
}

void Treport_window::set_show_edit_bar(bool on)
{
    show_edit_bar_ = on;
    edit_bar.set_visible(on);
    realign();
}

void Treport_window::Open1Click()
{
    open_dialog.title = "Open workbook";
    open_dialog.filter = "Workbook (*.xlsx)|*.xlsx|All files (*.*)|*.*";
    open_dialog.default_ext = "xlsx";
    open_dialog.file_must_exist = true;
    if (!open_dialog.execute()) return;
    open_file(open_dialog.file_name); // a file that cannot be read raises its error to the host
}

void Treport_window::SaveAs1Click()
{
    save_dialog.title = "Save Workbook";
    save_dialog.filter = "Workbook (*.xlsx)|*.xlsx";
    save_dialog.default_ext = "xlsx";
    save_dialog.overwrite_prompt = true;
    if (!save_dialog.execute()) return;
    save_file(save_dialog.file_name);
}

void Treport_window::ShowEditbar1Click()
{
    // The item starts unchecked while the bar is shown: the first use keeps the bar, the second hides it.
    ShowEditbar1.checked = !ShowEditbar1.checked;
    set_show_edit_bar(ShowEditbar1.checked);
}

void Treport_window::Copy1Click()
{
    take_grid_selection();
    platform::clipboard_set_text(book().copy_selection());
}

void Treport_window::Paste1Click()
{
    const auto text = platform::clipboard_text();
    if (!text) return;
    book().paste(*text);
    refresh_grid();
}

void Treport_window::Clear1Click()
{
    clear_sheet();
    refresh_grid();
}

void Treport_window::Autosizecells1Click()
{
    autosize_cells();
    refresh_grid();
}

} // namespace framework
