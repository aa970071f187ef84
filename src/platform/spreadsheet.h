// The spreadsheet control of the workbook windows: named sheets of cells holding texts or numbers with
// a font, a current cell and a selection per sheet, saved as .xlsx.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// A spreadsheet that cannot be read or written (damaged file, full disk, no temporary file).
struct spreadsheet_error : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/// The largest row and column of a sheet (those of the .xlsx format).
inline constexpr int spreadsheet_max_row = 1048576;
inline constexpr int spreadsheet_max_col = 16384;

struct cell_font
{
    std::string face = "Arial";
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::uint32_t color = 0; ///< 32-bit colour value $00BBGGRR, 0 black

    bool operator==(const cell_font&) const = default;
};

struct cell
{
    enum class kind : std::uint8_t { empty = 0, text = 1, number = 2 };
    kind type = kind::empty;
    std::string text;  ///< for kind::text (UTF-8)
    double number = 0; ///< for kind::number
    /// The cell's own font, or none for the default font. Fonts are never changed in place, so cells
    /// of one font (a selection, a style read from a file) share it, and a sheet of many cells stays
    /// small.
    std::shared_ptr<const cell_font> font;

    bool has_font() const noexcept { return font != nullptr; }
};

/// A cell of a sheet with its position, as the sheet's cell list hands it out.
struct placed_cell
{
    std::pair<int, int> first; ///< (row, column)
    const cell& second;
};

/// A block of cells, 1-based and inclusive.
struct cell_range
{
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    bool operator==(const cell_range&) const = default;
};

class sheet
{
    struct column_entry
    {
        int col;
        cell value;
    };
    struct row_entry
    {
        int row;
        std::vector<column_entry> cells; ///< ordered by column
    };

  public:
    /// The sheet's non-empty or formatted cells, ordered by row, then column.
    class cell_list
    {
      public:
        class const_iterator
        {
          public:
            using value_type = placed_cell;
            using difference_type = std::ptrdiff_t;
            using iterator_category = std::forward_iterator_tag;
            const_iterator() = default;
            placed_cell operator*() const
            {
                const column_entry& e = row_->cells[col_];
                return {{row_->row, e.col}, e.value};
            }
            const_iterator& operator++()
            {
                if (++col_ == row_->cells.size()) {
                    ++row_;
                    col_ = 0;
                }
                return *this;
            }
            const_iterator operator++(int)
            {
                const_iterator old = *this;
                ++*this;
                return old;
            }
            bool operator==(const const_iterator& o) const { return row_ == o.row_ && col_ == o.col_; }

          private:
            friend class cell_list;
            const_iterator(const row_entry* row, std::size_t col) : row_(row), col_(col) {}
            const row_entry* row_ = nullptr;
            std::size_t col_ = 0;
        };
        const_iterator begin() const { return {rows_->data(), 0}; }
        const_iterator end() const { return {rows_->data() + rows_->size(), 0}; }
        std::size_t size() const noexcept { return count_; }
        bool empty() const noexcept { return count_ == 0; }

      private:
        friend class sheet;
        cell_list(const std::vector<row_entry>* rows, std::size_t count) : rows_(rows), count_(count) {}
        const std::vector<row_entry>* rows_;
        std::size_t count_;
    };

    explicit sheet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    /// The cell at (row, col); an empty cell when nothing was written there.
    const cell& at(int row, int col) const;
    /// Text of a cell as the grid shows it: the text, a number in its shortest exact form, or "".
    std::string text(int row, int col) const;
    /// Number of a cell; 0 for an empty or text cell.
    double number(int row, int col) const;
    /// Writes a text; an empty text empties the cell (its font stays).
    void set_text(int row, int col, std::string_view text);
    void set_number(int row, int col, double value);
    void set_font(int row, int col, const cell_font& font);
    /// Gives the cell a font that other cells may share.
    void set_font(int row, int col, std::shared_ptr<const cell_font> font);
    /// The cell's font, or the default font.
    cell_font font(int row, int col) const;

    /// Last row and column holding a text or number; 0 on an empty sheet.
    int last_row() const;
    int last_col() const;
    /// Empties the cells of the range (contents and fonts).
    void clear_range(const cell_range& range);
    void clear();

    /// Current (active) cell of this sheet, 1-based; moving it selects that cell alone.
    int row() const noexcept { return row_; }
    int col() const noexcept { return col_; }
    void set_current(int row, int col);
    void set_row(int row) { set_current(row, col_); }
    void set_col(int col) { set_current(row_, col); }

    /// Selected ranges; never empty (at least the current cell).
    const std::vector<cell_range>& selection() const noexcept { return selection_; }
    /// Selects one range and makes its first cell current.
    void select_range(const cell_range& range);
    /// Adds a further range to the selection (as Ctrl + drag does).
    void add_selection(const cell_range& range);

    /// Column width in characters; 0 means the default width.
    double column_width(int col) const;
    void set_column_width(int col, double width);
    const std::map<int, double>& column_widths() const noexcept { return widths_; }
    /// Sets the widths of the columns col1..col2 to fit the texts of rows row1..row2.
    void autosize(const cell_range& range);

    /// All non-empty or formatted cells, ordered by row, then column.
    cell_list cells() const noexcept { return {&rows_, count_}; }

    /// The cells of a range as tab-separated text, one line per row, lines ended by CR LF.
    std::string range_text(const cell_range& range) const;
    /// Pastes tab-separated text (CR LF or LF lines) with its first cell at (row, col); a field that
    /// is a plain decimal number becomes a number. Returns the range filled.
    cell_range paste_text(int row, int col, std::string_view text);

  private:
    cell& slot(int row, int col);
    const cell* find(int row, int col) const;
    void drop_if_bare(int row, int col);
    std::vector<row_entry>::iterator row_from(int row);

    std::string name_;
    // Rows holding cells, ordered by row, each with its cells ordered by column; no row is empty.
    std::vector<row_entry> rows_;
    std::size_t count_ = 0;
    std::map<int, double> widths_;
    int row_ = 1, col_ = 1;
    std::vector<cell_range> selection_{cell_range{}};
};

/// Throws std::out_of_range unless 1 <= row <= max row and 1 <= col <= max col.
void check_cell(int row, int col);

class spreadsheet
{
  public:
    /// A new spreadsheet holds one sheet, "Sheet1".
    spreadsheet();

    int sheet_count() const noexcept { return static_cast<int>(sheets_.size()); }
    std::vector<std::string> sheet_names() const;
    /// Name of sheet `index` (1-based).
    const std::string& sheet_name(int index) const;
    void rename_sheet(int index, std::string name);
    /// Inserts `count` new sheets before position `index` (1 .. count + 1); the current sheet stays the
    /// same sheet. New sheets are named "Sheet<n>" with the first n not in use.
    void insert_sheets(int index, int count = 1);
    /// Inserts a sheet with the given name at position `index` and returns it.
    sheet& insert_sheet(int index, std::string name);
    /// Deletes sheet `index`; the last remaining sheet cannot be deleted (returns false).
    bool delete_sheet(int index);

    /// Current sheet, 1-based.
    int current_index() const noexcept { return current_; }
    void select(int index);
    /// Selects the first sheet with that exact name; false when none.
    bool select(std::string_view name);
    sheet& current() { return *sheets_[static_cast<std::size_t>(current_ - 1)]; }
    const sheet& current() const { return *sheets_[static_cast<std::size_t>(current_ - 1)]; }
    sheet& at(int index);
    const sheet& at(int index) const;

    // Shortcuts on the current sheet, as the control offers them.
    int row() const { return current().row(); }
    int col() const { return current().col(); }
    void set_row(int row) { current().set_row(row); }
    void set_col(int col) { current().set_col(col); }
    std::string text() const { return current().text(row(), col()); }
    double number() const { return current().number(row(), col()); }
    void set_text(std::string_view text) { current().set_text(row(), col(), text); }
    void set_number(double value) { current().set_number(row(), col(), value); }
    int last_row() const { return current().last_row(); }
    int last_col() const { return current().last_col(); }

    /// The current sheet's selection as tab-separated text (its first range).
    std::string copy_selection() const;
    /// Pastes tab-separated text at the current cell of the current sheet.
    void paste(std::string_view text);

    /// Removes every sheet and starts again with one empty "Sheet1".
    void reset();

    /// Writes the workbook as .xlsx through a temporary file in the same folder that is renamed over
    /// `path` only when everything was written; throws spreadsheet_error, the old file kept.
    void save_file(const std::string& path) const;
    /// Replaces the content by an .xlsx file; throws spreadsheet_error and keeps the old content when
    /// the file cannot be read.
    void load_file(const std::string& path);
    /// The .xlsx bytes of the workbook.
    std::vector<std::uint8_t> save_bytes() const;
    /// Replaces the content by .xlsx bytes; throws spreadsheet_error and keeps the old content when
    /// the bytes are no readable workbook.
    void load_bytes(std::span<const std::uint8_t> bytes);

  private:
    std::string unused_sheet_name() const;

    std::vector<std::unique_ptr<sheet>> sheets_;
    int current_ = 1;
};

/// The column letters of a 1-based column number (1 A, 27 AA, 16384 XFD); "" outside 1..16384.
std::string column_letters(int col);

/// The .xlsx bytes of a spreadsheet; throws spreadsheet_error.
std::vector<std::uint8_t> write_xlsx(const spreadsheet& book);
/// Reads .xlsx bytes; throws spreadsheet_error for anything that is no readable workbook.
spreadsheet read_xlsx(std::span<const std::uint8_t> bytes);

} // namespace platform
