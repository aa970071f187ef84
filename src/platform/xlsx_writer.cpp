// Writing a spreadsheet as .xlsx with libxlsxwriter. Sheet names that the format forbids (too long,
// reserved characters, duplicates) are written in a legal form, and the real name is kept in a custom
// document property "zento_sheet_<n>" that the reader restores. The library writes numbers with 16
// significant digits, which changes some doubles and turns -DBL_MAX into a number the reader cannot
// take; the number cells of the written sheets are therefore given their shortest exact form afterwards.
#include <xlsxwriter.h>
#include <zip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "platform/spreadsheet.h"
#include "platform/spreadsheet_xlsx_impl.h"
#include "platform/text_codec.h"

namespace platform {

namespace {

constexpr std::size_t max_string_bytes = 32767; // the format's limit, in characters; bytes are safe

std::string cut_utf8(std::string_view s, std::size_t max_chars)
{
    std::size_t chars = 0, i = 0;
    while (i < s.size() && chars < max_chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++chars;
    }
    return std::string(s.substr(0, i));
}

/// The text as the format stores it, cut to at most `max_chars` characters: an underscore that would
/// read as an escape is escaped itself (_x005F_); an escape is never cut.
std::string stored_text(std::string_view s, std::size_t max_chars)
{
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t end = i + 1;
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
            ++end;
        const bool escape = detail::escape_at(s, i);
        if (chars + (escape ? 7 : 1) > max_chars) break;
        if (escape) {
            out += "_x005F";
            chars += 6;
        }
        out.append(s, i, end - i);
        ++chars;
        i = end;
    }
    return out;
}

std::string upper_ascii(std::string s)
{
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

/// A name the format accepts, not yet in `used` (compared without regard to case).
std::string legal_sheet_name(const std::string& name, std::set<std::string>& used)
{
    std::string s;
    for (char ch : name)
        s += std::string_view("[]:*?/\\").find(ch) == std::string_view::npos ? ch : '_';
    if (!s.empty() && s.front() == '\'') s.front() = '_';
    if (!s.empty() && s.back() == '\'') s.back() = '_';
    if (s.empty()) s = "Sheet";
    s = cut_utf8(s, 31);
    std::string candidate = s;
    for (int n = 2; used.count(upper_ascii(candidate)); ++n) {
        std::string suffix = "(";
        suffix += std::to_string(n);
        suffix += ')';
        candidate = cut_utf8(s, 31 - suffix.size());
        candidate += suffix;
    }
    used.insert(upper_ascii(candidate));
    return candidate;
}

/// $00BBGGRR to the library's 0xRRGGBB; black needs the library's own constant.
lxw_color_t to_lxw_color(std::uint32_t c)
{
    const std::uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

struct font_key
{
    std::string face;
    double size;
    bool b, i, u, s;
    std::uint32_t color;
    bool operator<(const font_key& o) const
    {
        return std::tie(face, size, b, i, u, s, color) <
               std::tie(o.face, o.size, o.b, o.i, o.u, o.s, o.color);
    }
};

struct workbook_closer
{
    lxw_workbook* wb;
    ~workbook_closer()
    {
        if (wb) workbook_close(wb);
    }
};

void check(lxw_error e, const std::string& path)
{
    if (e != LXW_NO_ERROR) throw spreadsheet_error("Cannot write workbook " + path + ": " + lxw_strerror(e));
}

bool has_finite_numbers(const sheet& sh)
{
    return std::any_of(sh.cells().begin(), sh.cells().end(), [](const auto& entry) {
        return entry.second.type == cell::kind::number && std::isfinite(entry.second.number);
    });
}

struct string_sink : pugi::xml_writer
{
    std::string bytes;
    void write(const void* data, std::size_t size) override
    {
        bytes.append(static_cast<const char*>(data), size);
    }
};

/// The sheet's part with every number cell's value in its shortest exact form. The library writes the
/// cells in the order of the grid, so the number cells of the part and of the sheet pair up in turn.
std::string exact_numbers(const std::string& xml, const sheet& sh, const std::string& path)
{
    const auto failed = [&] { return spreadsheet_error("Cannot write workbook " + path + ": numbers"); };
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(),
                         pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single))
        throw failed();
    auto next = sh.cells().begin();
    const auto end = sh.cells().end();
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            if (c.attribute("t") || !c.child("v")) continue;
            while (next != end &&
                   !((*next).second.type == cell::kind::number && std::isfinite((*next).second.number)))
                ++next;
            if (next == end) throw failed();
            const auto [pos, value] = *next++;
            if (column_letters(pos.second) + std::to_string(pos.first) != c.attribute("r").value())
                throw failed();
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, value.number);
            c.child("v").text().set(std::string(buf, r.ptr).c_str());
        }
    string_sink sink;
    doc.save(sink, "", pugi::format_raw | pugi::format_no_declaration);
    return std::move(sink.bytes);
}

void write_exact_numbers(const spreadsheet& book, const std::string& path)
{
    std::deque<std::string> parts; // the new parts' bytes, read by the archive when it is closed
    int err = 0;
    zip_t* za = zip_open(path.c_str(), 0, &err);
    if (!za) throw spreadsheet_error("Cannot write workbook " + path + ": cannot reopen it");
    try {
        for (int i = 1; i <= book.sheet_count(); ++i) {
            if (!has_finite_numbers(book.at(i))) continue;
            // The library's name of the i-th sheet's part.
            const std::string name = "xl/worksheets/sheet" + std::to_string(i) + ".xml";
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat(za, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
                !(st.valid & ZIP_STAT_INDEX))
                throw spreadsheet_error("Cannot write workbook " + path + ": no " + name);
            std::string xml(static_cast<std::size_t>(st.size), '\0');
            zip_file_t* f = zip_fopen_index(za, st.index, 0);
            const zip_int64_t n = f ? zip_fread(f, xml.data(), st.size) : -1;
            if (f) zip_fclose(f);
            if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
                throw spreadsheet_error("Cannot write workbook " + path + ": cannot read " + name);
            const std::string& bytes = parts.emplace_back(exact_numbers(xml, book.at(i), path));
            zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
            if (!src || zip_file_replace(za, st.index, src, 0) != 0) {
                if (src) zip_source_free(src);
                throw spreadsheet_error("Cannot write workbook " + path + ": cannot replace " + name);
            }
        }
    } catch (...) {
        zip_discard(za);
        throw;
    }
    if (zip_close(za) != 0) {
        zip_discard(za);
        throw spreadsheet_error("Cannot write workbook " + path + ": cannot rewrite it");
    }
}

} // namespace

void write_xlsx(const spreadsheet& book, const std::string& path)
{
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) throw spreadsheet_error("Cannot create workbook " + path);
    workbook_closer closer{wb};

    std::map<font_key, lxw_format*> formats;
    auto format_of = [&](const cell& c) -> lxw_format* {
        if (!c.has_font) return nullptr;
        const cell_font& f = c.font;
        const font_key key{f.face, f.size, f.bold, f.italic, f.underline, f.strikeout, f.color};
        auto& fmt = formats[key];
        if (!fmt) {
            fmt = workbook_add_format(wb);
            if (!fmt) throw spreadsheet_error("Cannot write workbook " + path + ": out of memory");
            if (!f.face.empty()) format_set_font_name(fmt, f.face.c_str());
            if (f.size > 0) format_set_font_size(fmt, f.size);
            if (f.bold) format_set_bold(fmt);
            if (f.italic) format_set_italic(fmt);
            if (f.underline) format_set_underline(fmt, LXW_UNDERLINE_SINGLE);
            if (f.strikeout) format_set_font_strikeout(fmt);
            format_set_font_color(fmt, to_lxw_color(f.color));
        }
        return fmt;
    };

    std::set<std::string> used;
    for (int i = 1; i <= book.sheet_count(); ++i) {
        const sheet& sh = book.at(i);
        const std::string legal = legal_sheet_name(sh.name(), used);
        lxw_worksheet* ws = workbook_add_worksheet(wb, legal.c_str());
        if (!ws) throw spreadsheet_error("Cannot write workbook " + path + ": sheet " + legal);
        if (legal != sh.name() && !sh.name().empty()) {
            // The library takes property texts of up to 255 bytes.
            std::string real = sh.name();
            while (real.size() > 255)
                real = cut_utf8(real, utf8_length(real) - 1);
            const std::string prop = detail::sheet_name_property + std::to_string(i);
            check(workbook_set_custom_property_string(wb, prop.c_str(), real.c_str()), path);
        }
        for (const auto& [pos, c] : sh.cells()) {
            const auto r = static_cast<lxw_row_t>(pos.first - 1);
            const auto col = static_cast<lxw_col_t>(pos.second - 1);
            lxw_format* fmt = format_of(c);
            switch (c.type) {
            case cell::kind::text:
                check(worksheet_write_string(ws, r, col, stored_text(c.text, max_string_bytes).c_str(), fmt),
                      path);
                break;
            case cell::kind::number:
                if (std::isfinite(c.number))
                    check(worksheet_write_number(ws, r, col, c.number, fmt), path);
                else // the format has no infinities or NaNs: keep the grid's text of them
                    check(worksheet_write_string(ws, r, col, sh.text(pos.first, pos.second).c_str(), fmt),
                          path);
                break;
            case cell::kind::empty:
                if (fmt) check(worksheet_write_blank(ws, r, col, fmt), path);
                break;
            }
        }
        for (const auto& [col, width] : sh.column_widths())
            check(worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1),
                                       width, nullptr),
                  path);
        const cell_range& sel = sh.selection().front();
        worksheet_set_selection(ws, static_cast<lxw_row_t>(sel.row1 - 1),
                                static_cast<lxw_col_t>(sel.col1 - 1), static_cast<lxw_row_t>(sel.row2 - 1),
                                static_cast<lxw_col_t>(sel.col2 - 1));
        if (i == book.current_index()) worksheet_activate(ws);
    }
    closer.wb = nullptr;
    check(workbook_close(wb), path);
    write_exact_numbers(book, path);
}

} // namespace platform
