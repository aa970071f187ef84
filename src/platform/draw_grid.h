// A drawn grid: cells painted by a callback, fixed title rows and columns, a selection and an in-cell
// editor whose text comes from and goes to callbacks. Columns and rows are 0-based; the fixed ones first.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/control.h"

namespace platform {

/// A rectangle of cells, inclusive on all sides.
struct grid_rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const grid_rect&, const grid_rect&) = default;
};

namespace grid_state {
constexpr unsigned selected = 1;
constexpr unsigned focused = 2;
constexpr unsigned fixed = 4;
} // namespace grid_state

namespace grid_option {
constexpr unsigned fixed_vert_line = 1u << 0;
constexpr unsigned fixed_horz_line = 1u << 1;
constexpr unsigned vert_line = 1u << 2;
constexpr unsigned horz_line = 1u << 3;
constexpr unsigned range_select = 1u << 4;
constexpr unsigned draw_focus_selected = 1u << 5;
constexpr unsigned row_sizing = 1u << 6;
constexpr unsigned col_sizing = 1u << 7;
constexpr unsigned editing = 1u << 8;
constexpr unsigned tabs = 1u << 9;
constexpr unsigned row_select = 1u << 10;
constexpr unsigned always_show_editor = 1u << 11;
constexpr unsigned thumb_tracking = 1u << 12;
/// Ranges are selected also while cells can be edited, as in a spreadsheet; otherwise a grid with
/// editing selects single cells, whatever range_select says.
constexpr unsigned sheet_ranges = 1u << 13;
constexpr unsigned defaults = fixed_vert_line | fixed_horz_line | vert_line | horz_line | range_select;
} // namespace grid_option

class draw_grid : public control
{
  public:
    explicit draw_grid(std::string name = {});
    control_kind kind() const override { return control_kind::draw_grid; }

    // Shape. Counts are kept at least 1 (rows and columns) and fixed counts below the counts.
    int col_count() const { return col_count_; }
    int row_count() const { return row_count_; }
    void set_col_count(int n);
    void set_row_count(int n);
    int fixed_cols() const { return fixed_cols_; }
    int fixed_rows() const { return fixed_rows_; }
    void set_fixed_cols(int n);
    void set_fixed_rows(int n);
    int default_col_width() const { return default_col_width_; }
    int default_row_height() const { return default_row_height_; }
    /// Sets the width of every column.
    void set_default_col_width(int w);
    /// Sets the height of every row.
    void set_default_row_height(int h);
    /// Widths and heights are kept between 0 and this many pixels.
    static constexpr int max_cell_size = 32767;
    int col_width(int col) const;
    void set_col_width(int col, int w);
    int row_height(int row) const;
    void set_row_height(int row, int h);
    int grid_line_width = 1;
    /// Fill each cell with its background before on_draw_cell (fixed cells button face, highlighted
    /// cells the highlight colour) and frame the focused cell after it. Whatever this says, the canvas
    /// comes to on_draw_cell with the cell's text colour: highlight text for a highlighted cell.
    bool default_drawing = true;
    unsigned options = grid_option::defaults;
    bool has_option(unsigned o) const { return (options & o) != 0; }

    // Selection: the current cell and the selected rectangle (the current cell alone unless a range was
    // selected). The current cell is kept among the non-fixed cells.
    int col() const { return col_; }
    int row() const { return row_; }
    /// Makes (col, row) the current cell and the selection; out-of-range values are clamped.
    void set_col(int c);
    void set_row(int r);
    void set_cell(int c, int r);
    grid_rect selection() const { return selection_; }
    /// Selects a rectangle (clamped); its top-left becomes the current cell.
    void set_selection(grid_rect s);
    bool is_selected(int c, int r) const;
    /// The first scrolling row and column shown. Setting them fires on_top_left_changed when they move,
    /// as scrolling does; moving the current cell into view does not.
    int top_row() const { return top_row_; }
    void set_top_row(int r);
    int left_col() const { return left_col_; }
    void set_left_col(int c);
    /// The number of non-fixed rows that fit wholly into the control's height below the top row.
    int visible_row_count() const;
    int visible_col_count() const;

    // Geometry in client pixels of the control.
    /// The rectangle of a cell as drawn now (empty when scrolled out of view).
    rect cell_rect(int c, int r) const;
    /// The cell under a point; false (and -1, -1) when the point is outside the cells.
    bool mouse_to_cell(point p, int& c, int& r) const;

    // Events.
    /// Draws one cell on the canvas: column, row, the cell's rectangle and its grid_state bits.
    std::function<void(canvas&, int col, int row, const rect&, unsigned state)> on_draw_cell;
    /// Asked before a cell becomes current; set can_select to false to refuse.
    std::function<void(int col, int row, bool& can_select)> on_select_cell;
    /// The text the in-cell editor starts with.
    std::function<void(int col, int row, std::string& text)> on_get_edit_text;
    /// The in-cell editor's text changed.
    std::function<void(int col, int row, const std::string& text)> on_set_edit_text;
    std::function<void()> on_top_left_changed;

    /// One column or row on screen: its index, where it starts in pixels and its width or height.
    struct shown_line
    {
        int index = 0;
        int start = 0;
        int size = 0;
    };
    /// The columns and rows that reach into the control now, fixed ones first, each in index order:
    /// the cell (c, r) is shown when both are listed, at cell_rect(c, r). Costs the shown lines only.
    struct shown_cells
    {
        std::vector<shown_line> cols;
        std::vector<shown_line> rows;
    };
    shown_cells visible_cells() const;

    /// Paints every visible cell through on_draw_cell (fixed cells first), through dispatch. During the
    /// call drawing_canvas() is the canvas.
    void paint(canvas& c);
    /// The same with the visible cells already measured (the backend measures once per repaint).
    void paint(canvas& c, const shown_cells& shown);
    canvas* drawing_canvas() const { return canvas_; }

    // The in-cell editor.
    bool editor_mode() const { return editing_; }
    const std::string& editor_text() const { return editor_text_; }
    /// Opens the editor on the current cell (when the editing option is set): the text is asked from
    /// on_get_edit_text. Returns whether the editor is open.
    bool show_editor();
    /// The user changed the editor's text: keeps it and calls on_set_edit_text.
    void set_editor_text(std::string text);
    void hide_editor();

    /// User selection of a cell: asks on_select_cell, moves the current cell (closing the editor),
    /// scrolls it into view. Returns whether it moved.
    bool select_cell_by_user(int c, int r);
    /// Whether the user selects ranges (Shift with a click or a cursor key, a drag with the button held).
    bool selects_ranges() const;
    /// User extension of the selection from the current cell to (c, r), which becomes the corner that
    /// moves; the current cell stays. A grid that selects no ranges moves its current cell instead.
    /// Returns whether the selection changed.
    bool extend_selection_by_user(int c, int r);
    /// The corner of the selection that the user moves when extending it (the current cell when one
    /// cell is selected).
    int selection_end_col() const { return end_col_; }
    int selection_end_row() const { return end_row_; }

  private:
    void clamp_current();
    int col_count_ = 5;
    int row_count_ = 5;
    int fixed_cols_ = 1;
    int fixed_rows_ = 1;
    int default_col_width_ = 64;
    int default_row_height_ = 24;
    std::vector<int> col_widths_;
    std::vector<int> row_heights_;
    int col_ = 1;
    int row_ = 1;
    grid_rect selection_{1, 1, 1, 1};
    int end_col_ = 1;
    int end_row_ = 1;
    int top_row_ = 1;
    int left_col_ = 1;
    bool editing_ = false;
    std::string editor_text_;
    canvas* canvas_ = nullptr;
};

} // namespace platform
