// Writing a spreadsheet as .xlsx: the parts' XML is generated here with every number in its shortest
// exact form, and each part is deflated once into the zip package. Sheet names that the format forbids
// (too long, reserved characters, duplicates) are written in a legal form, and the real name is kept in
// a custom document property "zento_sheet_<n>" that the reader restores.
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/spreadsheet.h"
#include "platform/spreadsheet_xlsx_impl.h"
#include "platform/text_codec.h"

namespace platform {

namespace {

constexpr std::size_t max_string_bytes = 32767; // the format's limit, in characters; bytes are safe
// Custom property texts are kept to this many bytes, as files written so far have them.
constexpr std::size_t max_property_bytes = 255;

[[noreturn]] void failed(const std::string& what)
{
    throw spreadsheet_error("Cannot write workbook: " + what);
}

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

// ---- XML text ----

constexpr char hex_digits[] = "0123456789ABCDEF";

/// Appends & < > as their entities; false (and nothing appended) for any other character.
bool append_markup_entity(std::string& out, char ch)
{
    switch (ch) {
    case '&':
        out += "&amp;";
        return true;
    case '<':
        out += "&lt;";
        return true;
    case '>':
        out += "&gt;";
        return true;
    default:
        return false;
    }
}

/// Appends a cell text as element content: markup characters as entities, and the control characters
/// XML cannot hold (all below U+0020 but tab and line feed; a carriage return would be read as a line
/// feed) as the format's _xHHHH_ escapes.
void append_cell_text(std::string& out, std::string_view s)
{
    for (const char ch : s) {
        if (append_markup_entity(out, ch)) continue;
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 && ch != '\t' && ch != '\n') {
            out += "_x00";
            out += hex_digits[u >> 4];
            out += hex_digits[u & 15];
            out += '_';
        } else {
            out += ch;
        }
    }
}

/// Appends a text as an attribute value or as the content of a property: markup characters and quotes
/// as entities, tab, line feed and carriage return as character references (which survive the
/// reader's normalisation of white space), other control characters, which XML cannot hold, as '_'.
void append_attribute(std::string& out, std::string_view s)
{
    for (const char ch : s) {
        if (append_markup_entity(out, ch)) continue;
        const auto u = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += u < 0x20 ? '_' : ch;
        }
    }
}

void append_int(std::string& out, long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

/// The shortest text that reads back as exactly `v`.
void append_number(std::string& out, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void append_ref(std::string& out, int row, int col)
{
    out += column_letters(col);
    append_int(out, row);
}

void append_range(std::string& out, const cell_range& r)
{
    append_ref(out, r.row1, r.col1);
    if (r.row2 != r.row1 || r.col2 != r.col1) {
        out += ':';
        append_ref(out, r.row2, r.col2);
    }
}

constexpr const char* xml_head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* package_rel_ns = "http://schemas.openxmlformats.org/package/2006/relationships";

// ---- styles and strings ----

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

/// The cell styles in the order of first use; style 0 is the default font, style n uses font n.
class style_table
{
  public:
    /// The style of the cell, 0 for a cell without a font of its own.
    std::size_t style_of(const cell& c)
    {
        if (!c.font) return 0;
        const cell_font& f = *c.font;
        font_key key{f.face, f.size, f.bold, f.italic, f.underline, f.strikeout, f.color};
        const auto [it, fresh] = index_.emplace(std::move(key), fonts_.size() + 1);
        if (fresh) fonts_.push_back(f);
        return it->second;
    }

    std::string xml() const
    {
        std::string out = xml_head;
        out += "<styleSheet xmlns=\"";
        out += main_ns;
        out += "\"><fonts count=\"";
        append_int(out, static_cast<long long>(fonts_.size() + 1));
        out += "\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>";
        for (const cell_font& f : fonts_) {
            out += "<font>";
            if (f.bold) out += "<b/>";
            if (f.italic) out += "<i/>";
            if (f.strikeout) out += "<strike/>";
            if (f.underline) out += "<u/>";
            out += "<sz val=\"";
            append_number(out, f.size > 0 ? f.size : 11.0);
            // $00BBGGRR as the format's AARRGGBB.
            const std::uint32_t rgb = ((f.color & 0xFF) << 16) | (f.color & 0xFF00) | ((f.color >> 16) & 0xFF);
            out += "\"/><color rgb=\"FF";
            for (int shift = 20; shift >= 0; shift -= 4)
                out += hex_digits[(rgb >> shift) & 15];
            out += "\"/><name val=\"";
            append_attribute(out, f.face.empty() ? std::string_view("Calibri") : std::string_view(f.face));
            out += "\"/><family val=\"2\"/></font>";
        }
        out += "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
               "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
               "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
               "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
               "</cellStyleXfs><cellXfs count=\"";
        append_int(out, static_cast<long long>(fonts_.size() + 1));
        out += "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
        for (std::size_t i = 1; i <= fonts_.size(); ++i) {
            out += "<xf numFmtId=\"0\" fontId=\"";
            append_int(out, static_cast<long long>(i));
            out += "\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>";
        }
        out += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
               "</cellStyles></styleSheet>";
        return out;
    }

  private:
    std::map<font_key, std::size_t> index_;
    std::vector<cell_font> fonts_;
};

/// The shared strings in the order of first use, each stored once.
class string_table
{
  public:
    std::size_t index_of(std::string text)
    {
        ++uses_;
        const auto [it, fresh] = index_.emplace(std::move(text), order_.size());
        if (fresh) order_.push_back(&it->first);
        return it->second;
    }
    bool empty() const noexcept { return order_.empty(); }

    std::string xml() const
    {
        std::string out = xml_head;
        out += "<sst xmlns=\"";
        out += main_ns;
        out += "\" count=\"";
        append_int(out, static_cast<long long>(uses_));
        out += "\" uniqueCount=\"";
        append_int(out, static_cast<long long>(order_.size()));
        out += "\">";
        for (const std::string* s : order_) {
            const bool blank_edge = !s->empty() && (std::isspace(static_cast<unsigned char>(s->front())) ||
                                                    std::isspace(static_cast<unsigned char>(s->back())));
            out += blank_edge ? "<si><t xml:space=\"preserve\">" : "<si><t>";
            append_cell_text(out, *s);
            out += "</t></si>";
        }
        out += "</sst>";
        return out;
    }

  private:
    std::unordered_map<std::string, std::size_t> index_; // nodes keep their keys in place
    std::vector<const std::string*> order_;
    std::size_t uses_ = 0;
};

// ---- parts ----

/// The column widths of the format: characters of the default font's digit width (7 pixels) plus 5
/// pixels of padding, in steps of 1/256 character.
double stored_width(double width)
{
    constexpr double digit = 7, padding = 5;
    const double pixels =
        width < 1 ? std::trunc(width * (digit + padding) + 0.5) : std::trunc(width * digit + 0.5) + padding;
    return std::trunc(pixels / digit * 256.0) / 256.0;
}

std::string sheet_xml(const sheet& sh, bool active, style_table& styles, string_table& strings)
{
    std::string data;
    data.reserve(sh.cells().size() * 40 + 64);
    int row = 0;
    cell_range used{spreadsheet_max_row, spreadsheet_max_col, 1, 1};
    std::string letters;
    int letters_col = 0;
    for (const auto& [pos, c] : sh.cells()) {
        if (c.type == cell::kind::empty && !c.font) continue;
        if (pos.first != row) {
            if (row != 0) data += "</row>";
            row = pos.first;
            data += "<row r=\"";
            append_int(data, row);
            data += "\">";
        }
        used.row1 = std::min(used.row1, pos.first);
        used.row2 = std::max(used.row2, pos.first);
        used.col1 = std::min(used.col1, pos.second);
        used.col2 = std::max(used.col2, pos.second);
        if (letters_col != pos.second) {
            letters = column_letters(pos.second);
            letters_col = pos.second;
        }
        data += "<c r=\"";
        data += letters;
        append_int(data, row);
        data += '"';
        if (const std::size_t style = styles.style_of(c)) {
            data += " s=\"";
            append_int(data, static_cast<long long>(style));
            data += '"';
        }
        switch (c.type) {
        case cell::kind::number:
            if (std::isfinite(c.number)) {
                data += "><v>";
                append_number(data, c.number);
                data += "</v></c>";
                break;
            }
            // The format has no infinities or NaNs: the grid's text of them is kept.
            data += " t=\"s\"><v>";
            append_int(data, static_cast<long long>(strings.index_of(sh.text(pos.first, pos.second))));
            data += "</v></c>";
            break;
        case cell::kind::text:
            data += " t=\"s\"><v>";
            append_int(data, static_cast<long long>(strings.index_of(stored_text(c.text, max_string_bytes))));
            data += "</v></c>";
            break;
        case cell::kind::empty:
            data += "/>";
            break;
        }
    }
    if (row != 0) data += "</row>";

    std::string out = xml_head;
    out.reserve(out.size() + data.size() + 1024);
    out += "<worksheet xmlns=\"";
    out += main_ns;
    out += "\" xmlns:r=\"";
    out += rel_ns;
    out += "\"><dimension ref=\"";
    append_range(out, row == 0 ? cell_range{} : used);
    out += "\"/><sheetViews><sheetView";
    if (active) out += " tabSelected=\"1\"";
    out += " workbookViewId=\"0\"";
    const cell_range& sel = sh.selection().front();
    if (sel == cell_range{}) {
        out += "/>";
    } else {
        out += "><selection activeCell=\"";
        append_ref(out, sel.row1, sel.col1);
        out += "\" sqref=\"";
        append_range(out, sel);
        out += "\"/></sheetView>";
    }
    out += "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!sh.column_widths().empty()) {
        out += "<cols>";
        for (const auto& [col, width] : sh.column_widths()) {
            out += "<col min=\"";
            append_int(out, col);
            out += "\" max=\"";
            append_int(out, col);
            out += "\" width=\"";
            append_number(out, stored_width(width));
            out += "\" customWidth=\"1\"/>";
        }
        out += "</cols>";
    }
    if (data.empty()) {
        out += "<sheetData/>";
    } else {
        out += "<sheetData>";
        out += data;
        out += "</sheetData>";
    }
    out += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
           "</worksheet>";
    return out;
}

std::string relationship(int id, const char* type_ns, const char* type, const std::string& target)
{
    std::string out = "<Relationship Id=\"rId";
    append_int(out, id);
    out += "\" Type=\"";
    out += type_ns;
    out += '/';
    out += type;
    out += "\" Target=\"";
    out += target;
    out += "\"/>";
    return out;
}

std::string override_type(const std::string& part, const char* type)
{
    return "<Override PartName=\"/" + part + "\" ContentType=\"application/vnd.openxmlformats-" + type + "\"/>";
}

// ---- the zip package ----

void put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

/// A zip archive written in one pass: each part deflated once, with its sizes and checksum in its
/// local header, then the central directory.
class zip_writer
{
  public:
    void add(const std::string& name, std::string_view data)
    {
        constexpr std::uint32_t limit = std::numeric_limits<std::uint32_t>::max();
        if (data.size() >= limit || out_.size() >= limit) failed(name + " too large");
        entry e{name, static_cast<std::uint32_t>(out_.size()), 0, 0, static_cast<std::uint32_t>(data.size())};
        e.crc = static_cast<std::uint32_t>(
            crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()), data.size()));
        const std::string packed = deflated(name, data);
        if (packed.size() >= limit) failed(name + " too large");
        e.packed = static_cast<std::uint32_t>(packed.size());
        put32(out_, 0x04034b50);
        header_fields(e);
        out_ += name;
        out_ += packed;
        entries_.push_back(std::move(e));
    }

    std::vector<std::uint8_t> finish()
    {
        const std::size_t directory = out_.size();
        for (const entry& e : entries_) {
            put32(out_, 0x02014b50);
            put16(out_, 20); // made by: version 2.0
            header_fields(e);
            put16(out_, 0); // comment length
            put16(out_, 0); // disk
            put16(out_, 0); // internal attributes
            put32(out_, 0); // external attributes
            put32(out_, e.offset);
            out_ += e.name;
        }
        if (out_.size() >= std::numeric_limits<std::uint32_t>::max() || entries_.size() > 0xFFFF)
            failed("package too large");
        const std::size_t directory_size = out_.size() - directory;
        put32(out_, 0x06054b50);
        put16(out_, 0);
        put16(out_, 0);
        put16(out_, static_cast<unsigned>(entries_.size()));
        put16(out_, static_cast<unsigned>(entries_.size()));
        put32(out_, static_cast<std::uint32_t>(directory_size));
        put32(out_, static_cast<std::uint32_t>(directory));
        put16(out_, 0);
        return std::vector<std::uint8_t>(out_.begin(), out_.end());
    }

  private:
    struct entry
    {
        std::string name;
        std::uint32_t offset, crc, packed, size;
    };

    /// The fields a local header and a directory entry share, from "version needed" to the extra
    /// field's length.
    void header_fields(const entry& e)
    {
        put16(out_, 20); // version needed: deflate
        put16(out_, 0);  // flags
        put16(out_, 8);  // deflate
        put16(out_, 0);  // time 00:00
        put16(out_, (0 << 9) | (1 << 5) | 1); // date 1980-01-01
        put32(out_, e.crc);
        put32(out_, e.packed);
        put32(out_, e.size);
        put16(out_, static_cast<unsigned>(e.name.size()));
        put16(out_, 0); // extra field length
    }

    static std::string deflated(const std::string& name, std::string_view data)
    {
        z_stream z{};
        // Raw deflate (no zlib wrapper), as zip stores it. The fastest level packs sheet XML about a
        // fifth larger than the default level does, in a quarter of the time.
        if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            failed("cannot compress " + name);
        std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = static_cast<uInt>(data.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        const int done = deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        if (done != Z_STREAM_END) failed("cannot compress " + name);
        return out;
    }

    std::string out_;
    std::vector<entry> entries_;
};

} // namespace

std::vector<std::uint8_t> write_xlsx(const spreadsheet& book)
{
    style_table styles;
    string_table strings;
    zip_writer zip;

    std::set<std::string> used;
    std::vector<std::string> names;
    std::vector<std::pair<int, std::string>> real_names;
    for (int i = 1; i <= book.sheet_count(); ++i) {
        const sheet& sh = book.at(i);
        names.push_back(legal_sheet_name(sh.name(), used));
        if (names.back() != sh.name() && !sh.name().empty()) {
            std::string real = sh.name();
            while (real.size() > max_property_bytes)
                real = cut_utf8(real, utf8_length(real) - 1);
            real_names.emplace_back(i, std::move(real));
        }
    }

    // [Content_Types].xml, the package's relationships and the workbook come first, as readers expect.
    std::string types = xml_head;
    types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    types += override_type("xl/workbook.xml", "officedocument.spreadsheetml.sheet.main+xml");
    for (int i = 1; i <= book.sheet_count(); ++i)
        types += override_type("xl/worksheets/sheet" + std::to_string(i) + ".xml",
                               "officedocument.spreadsheetml.worksheet+xml");
    types += override_type("xl/styles.xml", "officedocument.spreadsheetml.styles+xml");
    types += override_type("xl/sharedStrings.xml", "officedocument.spreadsheetml.sharedStrings+xml");
    if (!real_names.empty()) types += override_type("docProps/custom.xml", "officedocument.custom-properties+xml");
    types += "</Types>";
    zip.add("[Content_Types].xml", types);

    std::string root = xml_head;
    root += "<Relationships xmlns=\"";
    root += package_rel_ns;
    root += "\">";
    root += relationship(1, rel_ns, "officeDocument", "xl/workbook.xml");
    if (!real_names.empty()) root += relationship(2, rel_ns, "custom-properties", "docProps/custom.xml");
    root += "</Relationships>";
    zip.add("_rels/.rels", root);

    std::string rels = xml_head;
    rels += "<Relationships xmlns=\"";
    rels += package_rel_ns;
    rels += "\">";
    for (int i = 1; i <= book.sheet_count(); ++i)
        rels += relationship(i, rel_ns, "worksheet", "worksheets/sheet" + std::to_string(i) + ".xml");
    rels += relationship(book.sheet_count() + 1, rel_ns, "styles", "styles.xml");
    rels += relationship(book.sheet_count() + 2, rel_ns, "sharedStrings", "sharedStrings.xml");
    rels += "</Relationships>";
    zip.add("xl/_rels/workbook.xml.rels", rels);

    std::string wb = xml_head;
    wb += "<workbook xmlns=\"";
    wb += main_ns;
    wb += "\" xmlns:r=\"";
    wb += rel_ns;
    wb += "\"><bookViews><workbookView";
    if (book.current_index() > 1) {
        wb += " activeTab=\"";
        append_int(wb, book.current_index() - 1);
        wb += '"';
    }
    wb += "/></bookViews><sheets>";
    for (int i = 1; i <= book.sheet_count(); ++i) {
        wb += "<sheet name=\"";
        append_attribute(wb, names[static_cast<std::size_t>(i - 1)]);
        wb += "\" sheetId=\"";
        append_int(wb, i);
        wb += "\" r:id=\"rId";
        append_int(wb, i);
        wb += "\"/>";
    }
    wb += "</sheets></workbook>";
    zip.add("xl/workbook.xml", wb);

    for (int i = 1; i <= book.sheet_count(); ++i)
        zip.add("xl/worksheets/sheet" + std::to_string(i) + ".xml",
                sheet_xml(book.at(i), i == book.current_index(), styles, strings));
    zip.add("xl/styles.xml", styles.xml());
    zip.add("xl/sharedStrings.xml", strings.xml());

    if (!real_names.empty()) {
        std::string custom = xml_head;
        custom += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
                  "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">";
        int pid = 2; // the format's first property id
        for (const auto& [index, real] : real_names) {
            custom += "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"";
            append_int(custom, pid++);
            custom += "\" name=\"";
            custom += detail::sheet_name_property;
            append_int(custom, index);
            custom += "\"><vt:lpwstr>";
            append_attribute(custom, real);
            custom += "</vt:lpwstr></property>";
        }
        custom += "</Properties>";
        zip.add("docProps/custom.xml", custom);
    }
    return zip.finish();
}

} // namespace platform
