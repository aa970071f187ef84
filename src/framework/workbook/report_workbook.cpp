/*
 * Carries out the sheet and cell operations on one spreadsheet, and stores it in and restores it
 * from a configuration stream. Most of them share one state, the current sheet of book_ and its
 * current cell: the calls that take a sheet name select that sheet and leave it selected, while
 * clearing, line output, fonts and column widths act on whichever sheet is current. Loading a
 * block or opening a file ends in book_replaced, the hook through which a derived class shows the
 * new content.
 */
#include "framework/workbook/report_workbook.h"

#include <algorithm>
#include <limits>

#include "framework/workbook/upper_case.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

namespace framework {

report_workbook::report_workbook()
{
    create_sheet("Object info");
}

bool report_workbook::select_sheet(std::string_view name)
{
    const std::string wanted = detail::upper_case(name);
    bool found = false;
    for (int i = 1; i <= book_.sheet_count(); ++i)
        if (detail::upper_case(book_.sheet_name(i)) == wanted) {
            book_.select(i);
            found = true;
        }
    return found;
}

void report_workbook::create_sheet(std::string_view name)
{
    book_.insert_sheet(1, std::string(name));
}

bool report_workbook::select_or_create_sheet(std::string_view name)
{
    if (select_sheet(name)) return true;
    create_sheet(name);
    return select_sheet(name);
}

void report_workbook::clear_sheet()
{
    auto& s = book_.current();
    // On a sheet without used cells the range would run from 1 to 0, so nothing is cleared.
    if (s.last_row() > 0 && s.last_col() > 0) s.clear_range({1, 1, s.last_row(), s.last_col()});
}

void report_workbook::line(std::string_view text)
{
    auto& s = book_.current();
    s.set_current(1, 1);
    int row = 2;
    // With rows 2 to 4 filled, the text goes to row 5. The search stops at the last possible row
    // without testing it, so on a full column that row is overwritten.
    while (row < platform::spreadsheet_max_row && !s.text(row, 1).empty())
        ++row;
    s.set_current(row, 1);
    s.set_text(row, 1, text);
}

void report_workbook::write_cell_text(std::string_view sheet_name, int row, int col, std::string_view text)
{
    select_or_create_sheet(sheet_name);
    auto& s = book_.current();
    s.set_current(row, col);
    s.set_text(row, col, text);
}

void report_workbook::write_cell_number(std::string_view sheet_name, int row, int col, double value)
{
    select_or_create_sheet(sheet_name);
    auto& s = book_.current();
    s.set_current(row, col);
    s.set_number(row, col, value);
}

std::string report_workbook::read_cell_text(std::string_view sheet_name, int row, int col)
{
    if (!select_sheet(sheet_name)) return {};
    auto& s = book_.current();
    s.set_current(row, col);
    return s.text(row, col);
}

double report_workbook::read_cell_number(std::string_view sheet_name, int row, int col)
{
    if (!select_sheet(sheet_name)) return 0.0;
    auto& s = book_.current();
    s.set_current(row, col);
    return s.number(row, col);
}

void report_workbook::set_cell_color(std::uint32_t color, double size, bool s1, bool s2, bool s3)
{
    auto& s = book_.current();
    platform::cell_font f = s.font(s.row(), s.col());
    f.size = size;
    f.bold = s2;
    f.italic = s1;
    f.underline = s3;
    f.color = color;
    // The current cell gets the font separately because the loop below is clipped to the used
    // range; this way it is formatted even outside that range.
    s.set_font(s.row(), s.col(), f);
    // The other selected cells, as far as they lie in the used range: a selection of whole rows or
    // columns must not create a million formatted cells.
    const int last_row = s.last_row(), last_col = s.last_col();
    // With a whole column selected and 20 used rows, only rows 1 to 20 are formatted.
    for (const auto& r : s.selection())
        for (int row = r.row1; row <= std::min(r.row2, last_row); ++row)
            for (int col = r.col1; col <= std::min(r.col2, last_col); ++col)
                s.set_font(row, col, f);
}

void report_workbook::autosize_cells()
{
    auto& s = book_.current();
    if (s.last_row() > 0 && s.last_col() > 0) s.autosize({1, 1, s.last_row(), s.last_col()});
}

void report_workbook::store_config(platform::config_stream& stream)
{
    const auto bytes = book_.save_bytes();
    // The length field is a signed 32-bit number, so a larger size is refused before anything is
    // written to the stream.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw platform::stream_error("Workbook too large for the configuration");
    stream.write_int32(static_cast<std::int32_t>(bytes.size()));
    stream.write_bytes(bytes);
}

void report_workbook::load_config(platform::config_stream& stream)
{
    const std::int32_t n = stream.read_int32();
    if (n < 0) throw platform::stream_error("Workbook block with a negative length");
    if (static_cast<std::size_t>(n) > stream.remaining())
        throw platform::stream_error("Configuration ends inside the workbook block");
    // The block is taken off the stream before it is parsed, so the stream stands behind it even
    // when load_bytes fails.
    const auto bytes = stream.read_bytes(static_cast<std::size_t>(n));
    try {
        book_.load_bytes(bytes);
    } catch (...) { // whatever stops the reading (a damaged file, memory), the rest still loads
        platform::message_box(unreadable_workbook_warning, "", platform::message_buttons::ok,
                              platform::message_kind::warning);
        return;
    }
    // Reached only after a successful load; a skipped block leaves the old book and needs no
    // notice.
    book_replaced();
}

void report_workbook::open_file(const std::string& path)
{
    book_.load_file(path);
    book_replaced();
}

void report_workbook::save_file(const std::string& path) const
{
    book_.save_file(path);
}

} // namespace framework
