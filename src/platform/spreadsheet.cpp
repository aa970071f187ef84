/*
 * Holds a workbook in memory as a list of sheets, each storing only the cells that have content or
 * a font. A sheet keeps its rows sorted by number and each row's cells sorted by column, so
 * lookups are binary searches and writing in file order is a plain append. Writes go through slot,
 * which finds or creates the cell, while reads go through find and fall back to one shared empty
 * cell. Loading and saving pass whole byte buffers to the .xlsx reader and writer, and file errors
 * come out as spreadsheet_error.
 */
#include "platform/spreadsheet.h"


#include <algorithm>
#include <charconv>

#include "platform/config_stream.h"
#include "platform/files.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace platform {

namespace {
// Returned by reference for positions without a cell, so it must outlive every sheet call and stay
// constant.
const cell empty_cell{};

// to_chars gives the shortest digits that read back as the same double, independent of the locale:
// 0.1 gives 0.1. It writes no terminating zero, hence the length from r.ptr; 64 bytes are ample
// for this form.
std::string number_text(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Accepts corners in any order and returns them as top left and bottom right: rows 5 to 2 become 2
// to 5. Both corners are checked after the swap, and a bad one throws before the caller has
// changed anything.
cell_range normalised(cell_range r)
{
    if (r.row1 > r.row2) std::swap(r.row1, r.row2);
    if (r.col1 > r.col2) std::swap(r.col1, r.col2);
    check_cell(r.row1, r.col1);
    check_cell(r.row2, r.col2);
    return r;
}
} // namespace

void check_cell(int row, int col)
{
    if (row < 1 || row > spreadsheet_max_row || col < 1 || col > spreadsheet_max_col)
        throw std::out_of_range("Cell out of range: row " + std::to_string(row) + ", column " +
                                std::to_string(col));
}

// Letters count without a zero, hence the col - 1 in each step. For 28, (28 - 1) % 26 = 1 gives B,
// then 27 / 26 = 1 leaves A in front: AB.
std::string column_letters(int col)
{
    if (col < 1 || col > spreadsheet_max_col) return {};
    std::string s;
    while (col > 0) {
        const int d = (col - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + d));
        col = (col - 1) / 26;
    }
    return s;
}

// ---- sheet ----

namespace {
template <class Rows> auto first_row_at_or_after(Rows& rows, int row)
{
    // Cells are mostly written in order: the last row is checked first.
    if (rows.empty() || rows.back().row < row) return rows.end();
    if (rows.back().row == row) return std::prev(rows.end());
    return std::lower_bound(rows.begin(), rows.end(), row, [](const auto& r, int n) { return r.row < n; });
}
template <class Cells> auto first_col_at_or_after(Cells& cells, int col)
{
    if (cells.empty() || cells.back().col < col) return cells.end();
    return std::lower_bound(cells.begin(), cells.end(), col, [](const auto& e, int n) { return e.col < n; });
}
} // namespace

std::vector<sheet::row_entry>::iterator sheet::row_from(int row)
{
    return first_row_at_or_after(rows_, row);
}

// The search returns the first entry at or after the position, so both row and column must be
// compared before the cell counts as found.
const cell* sheet::find(int row, int col) const
{
    const auto r = first_row_at_or_after(rows_, row);
    if (r == rows_.end() || r->row != row) return nullptr;
    const auto c = first_col_at_or_after(r->cells, col);
    return c == r->cells.end() || c->col != col ? nullptr : &c->value;
}

const cell& sheet::at(int row, int col) const
{
    const cell* c = find(row, col);
    return c ? *c : empty_cell;
}

std::string sheet::text(int row, int col) const
{
    const cell& c = at(row, col);
    switch (c.type) {
    case cell::kind::text:
        return c.text;
    case cell::kind::number:
        return number_text(c.number);
    default:
        return {};
    }
}

double sheet::number(int row, int col) const
{
    const cell& c = at(row, col);
    return c.type == cell::kind::number ? c.number : 0.0;
}

// Finds or creates the cell and keeps count_ in step. The reference holds only until cells or rows
// are next added or removed, as either may move the entries. A cell created here is bare, so the
// caller must give it content or a font, or call drop_if_bare.
cell& sheet::slot(int row, int col)
{
    check_cell(row, col);
    auto r = row_from(row);
    if (r == rows_.end() || r->row != row) {
        // A new row is likely as wide as the one before it.
        const std::size_t width = r == rows_.begin() ? 0 : std::prev(r)->cells.size();
        // insert may move the rows, so the iterator is taken anew from its result.
        r = rows_.insert(r, row_entry{row, {}});
        r->cells.reserve(width);
    }
    auto& cells = r->cells;
    if (cells.empty() || cells.back().col < col) { // appending, as a file is read
        ++count_;
        return cells.emplace_back(column_entry{col, {}}).value;
    }
    // Never the end here, because the last column is at least col; the entry can be compared
    // without a further test.
    auto c = first_col_at_or_after(cells, col);
    if (c->col != col) {
        c = cells.insert(c, column_entry{col, {}});
        ++count_;
    }
    return c->value;
}

// Removes a cell with neither content nor font, and its row once that is empty. The iterator of
// cell_list reads the first cell of each row it reaches, so an empty row would break it.
void sheet::drop_if_bare(int row, int col)
{
    const auto r = row_from(row);
    if (r == rows_.end() || r->row != row) return;
    const auto c = first_col_at_or_after(r->cells, col);
    if (c == r->cells.end() || c->col != col || c->value.type != cell::kind::empty || c->value.has_font()) return;
    r->cells.erase(c);
    --count_;
    if (r->cells.empty()) rows_.erase(r);
}

void sheet::set_text(int row, int col, std::string_view text)
{
    cell& c = slot(row, col);
    c.type = text.empty() ? cell::kind::empty : cell::kind::text;
    c.text = std::string(text);
    c.number = 0;
    // An empty text may have left a bare cell, perhaps one that slot has just created. After this
    // call c may refer to a removed cell and must not be used.
    drop_if_bare(row, col);
}

void sheet::set_number(int row, int col, double value)
{
    cell& c = slot(row, col);
    c.type = cell::kind::number;
    c.text.clear();
    c.number = value;
}

void sheet::set_font(int row, int col, const cell_font& font)
{
    set_font(row, col, std::make_shared<const cell_font>(font));
}

// Stores the pointer itself, so that many cells can share one font. A null pointer is refused
// before slot runs, so no bare cell is left behind.
void sheet::set_font(int row, int col, std::shared_ptr<const cell_font> font)
{
    if (!font) throw std::invalid_argument("A cell font must be given");
    slot(row, col).font = std::move(font);
}

cell_font sheet::font(int row, int col) const
{
    const cell& c = at(row, col);
    return c.font ? *c.font : cell_font{};
}

int sheet::last_row() const
{
    // Rows are ordered: the last row with a cell of content decides.
    for (auto r = rows_.rbegin(); r != rows_.rend(); ++r)
        for (const column_entry& e : r->cells)
            if (e.value.type != cell::kind::empty) return r->row;
    return 0;
}

// Cells that only have a font do not count. Columns are ordered, so the first cell with content
// from the right settles its row.
int sheet::last_col() const
{
    int last = 0;
    for (const row_entry& r : rows_)
        for (auto e = r.cells.rbegin(); e != r.cells.rend(); ++e)
            if (e->value.type != cell::kind::empty) {
                last = std::max(last, e->col);
                break;
            }
    return last;
}

void sheet::clear_range(const cell_range& range)
{
    const cell_range r = normalised(range);
    auto row = row_from(r.row1);
    while (row != rows_.end() && row->row <= r.row2) {
        auto& cells = row->cells;
        const auto lo = first_col_at_or_after(cells, r.col1);
        // One past the last column, so that hi ends the half-open span that is erased and counted.
        const auto hi = first_col_at_or_after(cells, r.col2 + 1);
        count_ -= static_cast<std::size_t>(hi - lo);
        cells.erase(lo, hi);
        // Moves on by the iterator erase returns, as the old one is no longer valid, and keeps the
        // rule that no row is empty.
        row = cells.empty() ? rows_.erase(row) : row + 1;
    }
}

void sheet::clear()
{
    rows_.clear();
    count_ = 0;
}

void sheet::set_current(int row, int col)
{
    check_cell(row, col);
    row_ = row;
    col_ = col;
    selection_.assign(1, cell_range{row, col, row, col});
}

void sheet::select_range(const cell_range& range)
{
    const cell_range r = normalised(range);
    row_ = r.row1;
    col_ = r.col1;
    selection_.assign(1, r);
}

// The current cell stays where it is, and the earlier ranges keep their places; copy_selection
// uses the first of them.
void sheet::add_selection(const cell_range& range)
{
    selection_.push_back(normalised(range));
}

double sheet::column_width(int col) const
{
    const auto it = widths_.find(col);
    return it == widths_.end() ? 0.0 : it->second;
}

// Widths above 255 are cut to 255. Zero or less removes the entry, which column_width then reports
// as 0, the default.
void sheet::set_column_width(int col, double width)
{
    check_cell(1, col);
    if (width > 0)
        widths_[col] = std::min(width, 255.0);
    else
        widths_.erase(col);
}

// Only stored cells are visited, so a range over many empty rows costs little. Lengths count
// characters, not bytes, and one is added as margin: 12.5 gives 4 + 1 = 5. Columns without content
// in these rows go back to the default width.
void sheet::autosize(const cell_range& range)
{
    const cell_range r = normalised(range);
    std::map<int, std::size_t> longest;
    for (auto row = first_row_at_or_after(rows_, r.row1); row != rows_.end() && row->row <= r.row2; ++row)
        for (const column_entry& e : row->cells) {
            if (e.col < r.col1 || e.col > r.col2 || e.value.type == cell::kind::empty) continue;
            auto& l = longest[e.col];
            l = std::max(l, utf8_length(text(row->row, e.col)));
        }
    for (int c = r.col1; c <= r.col2; ++c) {
        const auto it = longest.find(c);
        if (it == longest.end())
            widths_.erase(c);
        else
            set_column_width(c, static_cast<double>(it->second) + 1.0);
    }
}

std::string sheet::range_text(const cell_range& range) const
{
    const cell_range r = normalised(range);
    std::string out;
    // Goes by position, not by stored cells, so empty cells still get their tabs and the columns
    // stay aligned.
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int col = r.col1; col <= r.col2; ++col) {
            if (col > r.col1) out += '\t';
            out += text(row, col);
        }
        out += "\r\n";
    }
    return out;
}

cell_range sheet::paste_text(int row, int col, std::string_view text)
{
    check_cell(row, col);
    cell_range filled{row, col, row, col};
    // One final line end closes the last line; left in place, it would count as a further, empty
    // line and empty a cell below the block.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    int r = row;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (r > spreadsheet_max_row) break;
        int c = col;
        std::size_t f = 0;
        // The <= lets an empty line, or the empty field after a final tab, still count as a field.
        // The last field sets f to line.size() + 1, which ends the loop.
        while (f <= line.size() && c <= spreadsheet_max_col) {
            std::size_t tab = line.find('\t', f);
            if (tab == std::string_view::npos) tab = line.size();
            const std::string_view field = line.substr(f, tab - f);
            if (const auto v = parse_double(field))
                set_number(r, c, *v);
            else
                set_text(r, c, field);
            filled.col2 = std::max(filled.col2, c);
            ++c;
            f = tab + 1;
        }
        filled.row2 = r;
        ++r;
        pos = end + 1;
    }
    return filled;
}

// ---- spreadsheet ----

spreadsheet::spreadsheet()
{
    reset();
}

void spreadsheet::reset()
{
    sheets_.clear();
    sheets_.push_back(std::make_unique<sheet>("Sheet1"));
    current_ = 1;
}

std::vector<std::string> spreadsheet::sheet_names() const
{
    std::vector<std::string> names;
    for (const auto& s : sheets_)
        names.push_back(s->name());
    return names;
}

sheet& spreadsheet::at(int index)
{
    if (index < 1 || index > sheet_count()) throw std::out_of_range("Sheet index out of range");
    return *sheets_[static_cast<std::size_t>(index - 1)];
}
const sheet& spreadsheet::at(int index) const
{
    if (index < 1 || index > sheet_count()) throw std::out_of_range("Sheet index out of range");
    return *sheets_[static_cast<std::size_t>(index - 1)];
}

const std::string& spreadsheet::sheet_name(int index) const
{
    return at(index).name();
}
void spreadsheet::rename_sheet(int index, std::string name)
{
    at(index).set_name(std::move(name));
}

// Ends at the latest one past the number of sheets, since each sheet can take only one of the
// names tried.
std::string spreadsheet::unused_sheet_name() const
{
    for (int n = 1;; ++n) {
        const std::string name = "Sheet" + std::to_string(n);
        if (std::none_of(sheets_.begin(), sheets_.end(), [&](const auto& s) { return s->name() == name; }))
            return name;
    }
}

// Sheets are held by pointer, so references to other sheets stay valid when the list shifts. A
// current sheet at or after the position moves up by one: with 2 current, inserting at 2 makes it
// 3.
sheet& spreadsheet::insert_sheet(int index, std::string name)
{
    if (index < 1 || index > sheet_count() + 1) throw std::out_of_range("Sheet index out of range");
    sheets_.insert(sheets_.begin() + (index - 1), std::make_unique<sheet>(std::move(name)));
    if (current_ >= index) ++current_;
    return *sheets_[static_cast<std::size_t>(index - 1)];
}

void spreadsheet::insert_sheets(int index, int count)
{
    // The name is chosen anew in each round, after the previous sheet is in the list, so the new
    // names differ.
    for (int i = 0; i < count; ++i)
        insert_sheet(index + i, unused_sheet_name());
}

bool spreadsheet::delete_sheet(int index)
{
    if (index < 1 || index > sheet_count() || sheet_count() == 1) return false;
    sheets_.erase(sheets_.begin() + (index - 1));
    // Deleting before the current sheet moves its index down with it. Deleting the current sheet
    // makes its successor current, or its predecessor if it was last: of 3 sheets with 3 current,
    // deleting 3 leaves 2.
    if (current_ > index || current_ > sheet_count()) --current_;
    return true;
}

void spreadsheet::select(int index)
{
    if (index < 1 || index > sheet_count()) throw std::out_of_range("Sheet index out of range");
    current_ = index;
}

bool spreadsheet::select(std::string_view name)
{
    for (int i = 1; i <= sheet_count(); ++i)
        if (sheet_name(i) == name) {
            current_ = i;
            return true;
        }
    return false;
}

std::string spreadsheet::copy_selection() const
{
    return current().range_text(current().selection().front());
}

// Selects the block just filled; its first cell is the one pasted at, so the current cell does not
// move.
void spreadsheet::paste(std::string_view text)
{
    sheet& s = current();
    const int r = s.row(), c = s.col();
    const cell_range filled = s.paste_text(r, c, text);
    s.select_range(filled);
}

// ---- files ----

namespace {
/// The whole file through the one checked open for reading.
std::vector<std::uint8_t> read_whole_file(const std::string& path)
{
    try {
        return read_file_bytes(path);
    } catch (const stream_error& e) {
        throw spreadsheet_error(e.what());
    }
}
} // namespace

void spreadsheet::save_file(const std::string& path) const
{
    // The bytes are complete before the file is touched, so a failure while building them leaves
    // it alone.
    const std::vector<std::uint8_t> bytes = save_bytes();
    try {
        write_file_atomically(path, bytes);
    } catch (const stream_error& e) {
        throw spreadsheet_error(e.what());
    }
}

void spreadsheet::load_file(const std::string& path)
{
    const auto bytes = read_whole_file(path);
    load_bytes(bytes);
}

std::vector<std::uint8_t> spreadsheet::save_bytes() const
{
    return write_xlsx(*this);
}

// read_xlsx builds a separate workbook first, so if it throws, this one is unchanged. On success
// the old sheets are destroyed, and references to them must not be used any more.
void spreadsheet::load_bytes(std::span<const std::uint8_t> bytes)
{
    *this = read_xlsx(bytes);
}

} // namespace platform
