#include "platform/spreadsheet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "platform/config_stream.h"
#include "platform/files.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace platform {

namespace {
const cell empty_cell{};

std::string number_text(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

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

const cell& sheet::at(int row, int col) const
{
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? empty_cell : it->second;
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

cell& sheet::slot(int row, int col)
{
    check_cell(row, col);
    return cells_[{row, col}];
}

void sheet::drop_if_bare(int row, int col)
{
    const auto it = cells_.find({row, col});
    if (it != cells_.end() && it->second.type == cell::kind::empty && !it->second.has_font) cells_.erase(it);
}

void sheet::set_text(int row, int col, std::string_view text)
{
    cell& c = slot(row, col);
    c.type = text.empty() ? cell::kind::empty : cell::kind::text;
    c.text = std::string(text);
    c.number = 0;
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
    cell& c = slot(row, col);
    c.has_font = true;
    c.font = font;
}

cell_font sheet::font(int row, int col) const
{
    const cell& c = at(row, col);
    return c.has_font ? c.font : cell_font{};
}

int sheet::last_row() const
{
    // The map is ordered by row: the last cell with content decides.
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if (it->second.type != cell::kind::empty) return it->first.first;
    return 0;
}

int sheet::last_col() const
{
    int last = 0;
    for (const auto& [pos, c] : cells_)
        if (c.type != cell::kind::empty) last = std::max(last, pos.second);
    return last;
}

void sheet::clear_range(const cell_range& range)
{
    const cell_range r = normalised(range);
    for (auto it = cells_.lower_bound({r.row1, r.col1}); it != cells_.end() && it->first.first <= r.row2;) {
        if (it->first.second >= r.col1 && it->first.second <= r.col2)
            it = cells_.erase(it);
        else
            ++it;
    }
}

void sheet::clear()
{
    cells_.clear();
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

void sheet::add_selection(const cell_range& range)
{
    selection_.push_back(normalised(range));
}

double sheet::column_width(int col) const
{
    const auto it = widths_.find(col);
    return it == widths_.end() ? 0.0 : it->second;
}

void sheet::set_column_width(int col, double width)
{
    check_cell(1, col);
    if (width > 0)
        widths_[col] = std::min(width, 255.0);
    else
        widths_.erase(col);
}

void sheet::autosize(const cell_range& range)
{
    const cell_range r = normalised(range);
    std::map<int, std::size_t> longest;
    for (auto it = cells_.lower_bound({r.row1, r.col1}); it != cells_.end() && it->first.first <= r.row2;
         ++it) {
        const int c = it->first.second;
        if (c < r.col1 || c > r.col2 || it->second.type == cell::kind::empty) continue;
        auto& l = longest[c];
        l = std::max(l, utf8_length(text(it->first.first, c)));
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

std::string spreadsheet::unused_sheet_name() const
{
    for (int n = 1;; ++n) {
        const std::string name = "Sheet" + std::to_string(n);
        if (std::none_of(sheets_.begin(), sheets_.end(), [&](const auto& s) { return s->name() == name; }))
            return name;
    }
}

sheet& spreadsheet::insert_sheet(int index, std::string name)
{
    if (index < 1 || index > sheet_count() + 1) throw std::out_of_range("Sheet index out of range");
    sheets_.insert(sheets_.begin() + (index - 1), std::make_unique<sheet>(std::move(name)));
    if (current_ >= index) ++current_;
    return *sheets_[static_cast<std::size_t>(index - 1)];
}

void spreadsheet::insert_sheets(int index, int count)
{
    for (int i = 0; i < count; ++i)
        insert_sheet(index + i, unused_sheet_name());
}

bool spreadsheet::delete_sheet(int index)
{
    if (index < 1 || index > sheet_count() || sheet_count() == 1) return false;
    sheets_.erase(sheets_.begin() + (index - 1));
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
    const auto made = platform::make_temp_file("zen", ".xlsx");
    if (!made) throw spreadsheet_error("Cannot create a temporary file for the workbook");
    const std::string tmp = *made;
    try {
        write_xlsx(*this, tmp);
        auto bytes = read_whole_file(tmp);
        std::remove(tmp.c_str());
        return bytes;
    } catch (...) {
        std::remove(tmp.c_str());
        throw;
    }
}

void spreadsheet::load_bytes(std::span<const std::uint8_t> bytes)
{
    *this = read_xlsx(bytes);
}

} // namespace platform
