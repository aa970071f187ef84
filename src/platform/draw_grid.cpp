/*
 * Keeps the shape, selection, scroll position and editor state of a cell grid, maps between cells
 * and pixels, and paints the visible cells through handlers. Methods that change the counts, the
 * position or the selection end in clamp_current, which pulls the indices back among the non-fixed
 * cells, and then call changed. The pixel methods share one layout: the fixed lines first, then
 * those from left_col_ or top_row_ on, each followed by grid_line_width. The by_user methods check
 * the range before they move the current cell or the selection, and close the editor first.
 */
#include "platform/draw_grid.h"

#include <algorithm>
#include <limits>

#include "platform/desktop.h"
#include "platform/host.h"

namespace platform {

namespace {
// Widths and heights come from files too: kept within what a window can show, so that the sums of the
// layout never overflow.
int cell_size(int v)
{
    return std::clamp(v, 0, draw_grid::max_cell_size);
}
} // namespace

draw_grid::draw_grid(std::string control_name) : control(std::move(control_name))
{
    set_bounds(0, 0, 320, 120);
    // The size vectors must have as many entries as the counts say, since the layout code indexes
    // them by column and row.
    col_widths_.assign(static_cast<std::size_t>(col_count_), default_col_width_);
    row_heights_.assign(static_cast<std::size_t>(row_count_), default_row_height_);
}

void draw_grid::set_col_count(int n)
{
    n = std::max(1, n);
    col_count_ = n;
    col_widths_.resize(static_cast<std::size_t>(n), default_col_width_);
    // At least one column stays non-fixed: a grid cut down to one column gets no fixed columns.
    if (fixed_cols_ >= n) fixed_cols_ = n - 1;
    clamp_current();
    changed();
}

void draw_grid::set_row_count(int n)
{
    n = std::max(1, n);
    row_count_ = n;
    row_heights_.resize(static_cast<std::size_t>(n), default_row_height_);
    if (fixed_rows_ >= n) fixed_rows_ = n - 1;
    clamp_current();
    changed();
}

void draw_grid::set_fixed_cols(int n)
{
    // The upper limit leaves one non-fixed column: with 5 columns, a request for 9 gives 4.
    fixed_cols_ = std::clamp(n, 0, col_count_ - 1);
    // The scrolling part starts right after the fixed columns again, as a new grid's does.
    left_col_ = fixed_cols_;
    clamp_current();
    changed();
}

void draw_grid::set_fixed_rows(int n)
{
    fixed_rows_ = std::clamp(n, 0, row_count_ - 1);
    top_row_ = fixed_rows_;
    clamp_current();
    changed();
}

void draw_grid::set_default_col_width(int w)
{
    default_col_width_ = cell_size(w);
    // Widths set for single columns are overwritten too; columns added later also start with this
    // width.
    std::fill(col_widths_.begin(), col_widths_.end(), default_col_width_);
    changed();
}

void draw_grid::set_default_row_height(int h)
{
    default_row_height_ = cell_size(h);
    std::fill(row_heights_.begin(), row_heights_.end(), default_row_height_);
    changed();
}

int draw_grid::col_width(int c) const
{
    // An index outside the grid has width 0 rather than being an error.
    return c >= 0 && c < col_count_ ? col_widths_[static_cast<std::size_t>(c)] : 0;
}

void draw_grid::set_col_width(int c, int w)
{
    if (c < 0 || c >= col_count_) return;
    col_widths_[static_cast<std::size_t>(c)] = cell_size(w);
    changed();
}

int draw_grid::row_height(int r) const
{
    return r >= 0 && r < row_count_ ? row_heights_[static_cast<std::size_t>(r)] : 0;
}

void draw_grid::set_row_height(int r, int h)
{
    if (r < 0 || r >= row_count_) return;
    row_heights_[static_cast<std::size_t>(r)] = cell_size(h);
    changed();
}

void draw_grid::clamp_current()
{
    // With 5 columns and 1 fixed, the current column stays within 1 to 4. The inner min keeps the
    // lower bound from passing the upper one, which std::clamp requires.
    col_ = std::clamp(col_, std::min(fixed_cols_, col_count_ - 1), col_count_ - 1);
    row_ = std::clamp(row_, std::min(fixed_rows_, row_count_ - 1), row_count_ - 1);
    auto clamp_c = [&](int v) {
        return std::clamp(v, std::min(fixed_cols_, col_count_ - 1), col_count_ - 1);
    };
    auto clamp_r = [&](int v) {
        return std::clamp(v, std::min(fixed_rows_, row_count_ - 1), row_count_ - 1);
    };
    // The corners are clamped one by one, so a range that reached past a shrunken grid is cut to
    // what is left.
    selection_ = {clamp_c(selection_.left), clamp_r(selection_.top), clamp_c(selection_.right),
                  clamp_r(selection_.bottom)};
    end_col_ = clamp_c(end_col_);
    end_row_ = clamp_r(end_row_);
    top_row_ = clamp_r(top_row_);
    left_col_ = clamp_c(left_col_);
}

void draw_grid::set_col(int c)
{
    set_cell(c, row_);
}
void draw_grid::set_row(int r)
{
    set_cell(col_, r);
}

void draw_grid::set_cell(int c, int r)
{
    col_ = c;
    row_ = r;
    // Clamped before the selection is built, so that the selection and its moving corner take the
    // corrected cell.
    clamp_current();
    selection_ = {col_, row_, col_, row_};
    end_col_ = col_;
    end_row_ = row_;
    // Keep the current cell in view, as the grid does when it moves.
    if (row_ >= fixed_rows_) {
        if (row_ < top_row_) top_row_ = row_;
        // Counted from the possibly new top row. At least 1, so that in a control too low for a
        // whole row the current row itself becomes the top one.
        const int visible = std::max(1, visible_row_count());
        // With top row 1 and 3 rows visible, moving to row 6 makes row 4 the top, and rows 4 to 6
        // show.
        if (row_ >= top_row_ + visible) top_row_ = row_ - visible + 1;
    }
    if (col_ >= fixed_cols_) {
        if (col_ < left_col_) left_col_ = col_;
        const int visible = std::max(1, visible_col_count());
        if (col_ >= left_col_ + visible) left_col_ = col_ - visible + 1;
    }
    clamp_current();
    changed();
}

void draw_grid::set_selection(grid_rect s)
{
    if (s.left > s.right) std::swap(s.left, s.right);
    if (s.top > s.bottom) std::swap(s.top, s.bottom);
    // set_cell reduces the selection to a single cell, so the ordered rectangle is kept and
    // written back after it.
    const grid_rect keep = s;
    set_cell(keep.left, keep.top);
    selection_ = keep;
    // The bottom right becomes the moving corner, opposite the current cell at the top left.
    end_col_ = keep.right;
    end_row_ = keep.bottom;
    // Only the top left went through set_cell; the other corner may still lie outside the grid.
    clamp_current();
    changed();
}

bool draw_grid::is_selected(int c, int r) const
{
    return c >= selection_.left && c <= selection_.right && r >= selection_.top && r <= selection_.bottom;
}

void draw_grid::set_top_row(int r)
{
    const int old = top_row_;
    top_row_ = r;
    clamp_current();
    // Compared after clamping: a request that ends on the same row neither repaints nor fires the
    // event.
    if (old != top_row_) {
        changed();
        if (on_top_left_changed) dispatch(on_top_left_changed);
    }
}

void draw_grid::set_left_col(int c)
{
    const int old = left_col_;
    left_col_ = c;
    clamp_current();
    if (old != left_col_) {
        changed();
        if (on_top_left_changed) dispatch(on_top_left_changed);
    }
}

int draw_grid::visible_row_count() const
{
    int y = 0;
    for (int r = 0; r < fixed_rows_; ++r)
        y += row_height(r) + grid_line_width;
    int n = 0;
    for (int r = top_row_; r < row_count_; ++r) {
        y += row_height(r) + grid_line_width;
        // A row counts only if its grid line fits as well. With the default height of 120, rows of
        // 24 and lines of 1, y is 25 after the fixed row, then 50, 75, 100 and 125, so three rows
        // count.
        if (y > height()) break;
        ++n;
    }
    return n;
}

int draw_grid::visible_col_count() const
{
    int x = 0;
    for (int c = 0; c < fixed_cols_; ++c)
        x += col_width(c) + grid_line_width;
    int n = 0;
    for (int c = left_col_; c < col_count_; ++c) {
        x += col_width(c) + grid_line_width;
        if (x > width()) break;
        ++n;
    }
    return n;
}

namespace {
// The start of a line or column in pixels, or -1 when it is scrolled out of view.
int offset_of(int index, int fixed, int first, const std::vector<int>& sizes, int line)
{
    if (index >= static_cast<int>(sizes.size()) || index < 0) return -1;
    // A line between the fixed ones and the first scrolled one has no place on screen.
    if (index >= fixed && index < first) return -1;
    long long pos = 0;
    for (int i = 0; i < std::min(index, fixed); ++i)
        pos += sizes[static_cast<std::size_t>(i)] + line;
    // Lines scrolled away add nothing. With 1 fixed column, first column 3, widths of 64 and lines
    // of 1, column 4 starts at 65 + 65 = 130.
    if (index >= fixed)
        for (int i = first; i < index; ++i)
            pos += sizes[static_cast<std::size_t>(i)] + line;
    // Far beyond any window: the cell is not shown.
    return static_cast<int>(std::min<long long>(pos, std::numeric_limits<int>::max() / 2));
}
} // namespace

rect draw_grid::cell_rect(int c, int r) const
{
    const int x = offset_of(c, fixed_cols_, left_col_, col_widths_, grid_line_width);
    const int y = offset_of(r, fixed_rows_, top_row_, row_heights_, grid_line_width);
    // The offset is -1 for hidden lines and for indices outside the grid. A cell that starts
    // inside the control but runs past its edge keeps its full size.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
    return {x, y, x + col_width(c), y + row_height(r)};
}

bool draw_grid::mouse_to_cell(point p, int& c, int& r) const
{
    // Set first, so that every false return leaves -1 in both.
    c = r = -1;
    if (p.x < 0 || p.y < 0 || p.x >= width() || p.y >= height()) return false;
    auto find = [&](int pos, int fixed, int first, int count, auto size_of) {
        long long at = 0;
        for (int i = 0; i < count && at <= pos; ++i) {
            // Skipped without advancing the position, just as the layout leaves out scrolled
            // lines.
            if (i >= fixed && i < first) continue;
            // The grid line belongs to the cell before it: with columns of 64 and lines of 1, x =
            // 64 is still the first column and x = 65 the next one shown.
            const long long next = at + size_of(i) + grid_line_width;
            if (pos >= at && pos < next) return i;
            at = next;
        }
        return -1;
    };
    const int cc = find(p.x, fixed_cols_, left_col_, col_count_, [&](int i) { return col_width(i); });
    const int rr = find(p.y, fixed_rows_, top_row_, row_count_, [&](int i) { return row_height(i); });
    if (cc < 0 || rr < 0) return false;
    c = cc;
    r = rr;
    return true;
}

namespace {
void draw_focus_frame(canvas& cv, const rect& cell)
{
    // The pen and brush are put back at the end, so the frame doesn't change what the next cell's
    // handler finds on the canvas.
    const pen_desc pen_before = cv.pen();
    const brush_desc brush_before = cv.brush();
    cv.set_pen({pen_style::dot, 1, system_color_value(system_color::window_text)});
    cv.set_brush({brush_style::hollow, colors::white});
    cv.rectangle({cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1});
    cv.set_pen(pen_before);
    cv.set_brush(brush_before);
}
} // namespace

namespace {
// The fixed lines, then the scrolling ones from `first`, as long as they start inside `extent`. Sums in
// 64 bits: the line width is not bounded.
std::vector<draw_grid::shown_line> shown_lines(int fixed, int first, int count, int extent, int line,
                                               const std::vector<int>& sizes)
{
    std::vector<draw_grid::shown_line> out;
    long long pos = 0;
    auto take = [&](int i) {
        // Only the start must lie inside, so a line cut by the edge is listed, though
        // visible_col_count leaves it out. With the default width of 320, columns start at 0, 65,
        // 130, 195 and 260, and all five are listed.
        if (pos >= extent) return false;
        const int size = sizes[static_cast<std::size_t>(i)];
        out.push_back({i, static_cast<int>(pos), size});
        pos += size + line;
        return true;
    };
    // When the fixed lines alone fill the extent, the scrolling ones are not reached.
    for (int i = 0; i < std::min(fixed, count); ++i)
        if (!take(i)) return out;
    // Starting no earlier than the fixed count keeps a fixed line from being listed twice.
    for (int i = std::max(first, fixed); i < count; ++i)
        if (!take(i)) break;
    return out;
}
} // namespace

draw_grid::shown_cells draw_grid::visible_cells() const
{
    return {shown_lines(fixed_cols_, left_col_, col_count_, width(), grid_line_width, col_widths_),
            shown_lines(fixed_rows_, top_row_, row_count_, height(), grid_line_width, row_heights_)};
}

void draw_grid::paint(canvas& cv)
{
    paint(cv, visible_cells());
}

void draw_grid::paint(canvas& cv, const shown_cells& shown)
{
    // Restored at the end, so a paint started inside another one gives the outer canvas back.
    canvas* const before = canvas_;
    canvas_ = &cv;
    const color face = system_color_value(system_color::button_face);
    const color back = colour == default_color ? system_color_value(system_color::window) : colour;
    const color highlight = system_color_value(system_color::highlight);
    const color text = system_color_value(system_color::window_text);
    const color highlight_text = system_color_value(system_color::highlight_text);
    for (int pass = 0; pass < 2; ++pass) {
        for (const shown_line& row : shown.rows) {
            for (const shown_line& col : shown.cols) {
                const int c = col.index;
                const int r = row.index;
                const bool fixed = c < fixed_cols_ || r < fixed_rows_;
                // Pass 0 takes the fixed cells and pass 1 the others.
                if (fixed != (pass == 0)) continue;
                const rect cell{col.start, row.start, col.start + col.size, row.start + row.size};
                // Cells of a column or row of size 0 are not drawn and their handler is not
                // called.
                if (cell.empty()) continue;
                unsigned state = fixed ? grid_state::fixed : 0u;
                if (!fixed && is_selected(c, r)) state |= grid_state::selected;
                // The current cell counts as focused only while the control itself has the focus.
                if (!fixed && c == col_ && r == row_ && focused()) state |= grid_state::focused;
                // Every selected cell, the focused one too, gets the highlight colours: the cell handlers
                // write over them (or invert the cell and write again) in the text colour given here, so a
                // focused cell in the normal colours would come out black on black. The focused cell gets
                // the focus frame besides.
                const bool highlighted = (state & grid_state::selected) != 0;
                cv.set_text_color(highlighted ? highlight_text : text);
                if (default_drawing) cv.fill_rect(cell, fixed ? face : highlighted ? highlight : back);
                if (on_draw_cell) dispatch([&] { on_draw_cell(cv, c, r, cell, state); });
                // Drawn after the handler, so that the handler's painting doesn't cover it. With
                // row_select no single cell is framed.
                if (default_drawing && (state & grid_state::focused) && !has_option(grid_option::row_select))
                    draw_focus_frame(cv, cell);
            }
        }
    }
    canvas_ = before;
}

bool draw_grid::show_editor()
{
    if (!has_option(grid_option::editing)) return false;
    if (col_ < fixed_cols_ || row_ < fixed_rows_) return false;
    // Stays empty when there is no handler, so the editor then opens without text.
    std::string text;
    if (on_get_edit_text) dispatch([&] { on_get_edit_text(col_, row_, text); });
    editor_text_ = std::move(text);
    editing_ = true;
    changed();
    return true;
}

void draw_grid::set_editor_text(std::string text)
{
    // Text that arrives while the editor is closed is dropped, so no cell is written by mistake.
    if (!editing_) return;
    editor_text_ = std::move(text);
    if (on_set_edit_text) dispatch([&] { on_set_edit_text(col_, row_, editor_text_); });
}

void draw_grid::hide_editor()
{
    // Closing sends no text: each change has already gone out through set_editor_text. The last
    // text stays readable in editor_text.
    if (!editing_) return;
    editing_ = false;
    changed();
}

bool draw_grid::select_cell_by_user(int c, int r)
{
    if (c < fixed_cols_ || c >= col_count_ || r < fixed_rows_ || r >= row_count_) return false;
    bool can_select = true;
    // A false result from dispatch counts as a refusal, and the current cell stays.
    if (on_select_cell && !dispatch([&] { on_select_cell(c, r, can_select); })) return false;
    if (!can_select) return false;
    // Closed before the move, because set_editor_text reports for the current cell and an open
    // editor would write into the new one.
    hide_editor();
    set_cell(c, r);
    return true;
}

bool draw_grid::selects_ranges() const
{
    // range_select alone is enough in a grid without editing; with editing, sheet_ranges is needed
    // as well.
    return has_option(grid_option::range_select) &&
           (!has_option(grid_option::editing) || has_option(grid_option::sheet_ranges));
}

bool draw_grid::extend_selection_by_user(int c, int r)
{
    // Staying on the current cell is no change, so on_select_cell is not asked for it.
    if (!selects_ranges()) return (c != col_ || r != row_) && select_cell_by_user(c, r);
    if (c < fixed_cols_ || c >= col_count_ || r < fixed_rows_ || r >= row_count_) return false;
    // A drag that stays within one cell stops here, without closing the editor or repainting.
    if (c == end_col_ && r == end_row_) return false;
    hide_editor();
    end_col_ = c;
    end_row_ = r;
    // The current cell is the anchor and the new corner may lie on any side of it: from column 3,
    // row 3 to column 1, row 5 the range is columns 1 to 3, rows 3 to 5.
    selection_ = {std::min(col_, c), std::min(row_, r), std::max(col_, c), std::max(row_, r)};
    // The moving corner comes into view as the current cell does when it moves.
    if (r < top_row_) top_row_ = r;
    // Counted after top_row_ may have moved up, since the number of rows that fit depends on where
    // the view starts.
    if (const int visible = std::max(1, visible_row_count()); r >= top_row_ + visible)
        top_row_ = r - visible + 1;
    if (c < left_col_) left_col_ = c;
    if (const int visible = std::max(1, visible_col_count()); c >= left_col_ + visible)
        left_col_ = c - visible + 1;
    clamp_current();
    changed();
    return true;
}

} // namespace platform
