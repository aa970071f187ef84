// Reading .xlsx workbooks with libzip and pugixml: sheets in workbook order with their names, texts
// (shared and inline strings), numbers, fonts, column widths, active sheet and active cell.
#include <libdeflate.h>
#include <zip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>

#include "platform/spreadsheet.h"
#include "platform/spreadsheet_xlsx_impl.h"
#include "platform/strict_number.h"
#include "platform/xml_scanner.h"

namespace platform {

namespace {

// A part larger than this is refused rather than allocated.
constexpr zip_uint64_t max_part_size = 128u * 1024u * 1024u;

// The cells a workbook may hold, all sheets together. The format's sheets (1,048,576 rows by 16,384
// columns) are no bound on memory, and a few hundred kilobytes of compressed XML describe millions of
// cells. A stored cell takes about 160 bytes and its parsed XML some 300 more while its sheet is read,
// so a workbook of this budget stays below about half a gigabyte; a million cells hold the x and y
// columns of a spectrum of half a million points, far more than the reports, results and spectra the
// program writes.
constexpr std::size_t max_workbook_cells = 1'000'000;
// The markup (tags and attributes) all parts together may hold; each becomes a node of the parsed tree
// of 40 to 64 bytes. A sheet as this program writes it needs at most seven per cell.
constexpr std::size_t max_workbook_markup = 8 * max_workbook_cells;
// The bytes of text all cells together may hold: one shared string may stand in any number of cells.
constexpr std::size_t max_workbook_text = 256u * 1024u * 1024u;

[[noreturn]] void damaged(const std::string& what)
{
    throw spreadsheet_error("Unreadable workbook: " + what);
}

class zip_archive
{
  public:
    explicit zip_archive(std::span<const std::uint8_t> bytes) : size_(bytes.size())
    {
        zip_error_t err;
        zip_error_init(&err);
        zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
        if (!src) {
            zip_error_fini(&err);
            damaged("no zip data");
        }
        za_ = zip_open_from_source(src, ZIP_RDONLY, &err);
        if (!za_) {
            zip_source_free(src);
            const std::string msg = zip_error_strerror(&err);
            zip_error_fini(&err);
            damaged(msg);
        }
        zip_error_fini(&err);
    }
    ~zip_archive() { zip_discard(za_); }
    zip_archive(const zip_archive&) = delete;
    zip_archive& operator=(const zip_archive&) = delete;

    /// The bytes of a part, or nothing when the archive has no such part.
    std::optional<std::string> part(const std::string& name) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(za_, name.c_str(), 0, &st) != 0) return std::nullopt;
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > max_part_size) damaged(name + " too large");
        const zip_uint64_t known = ZIP_STAT_COMP_METHOD | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
        if ((st.valid & known) == known && st.comp_method == ZIP_CM_DEFLATE && st.encryption_method == ZIP_EM_NONE)
            return inflated(name, st);
        return entry(name, st.size, 0);
    }

  private:
    /// The `size` bytes of part `name` as libzip gives them with `flags`.
    std::string entry(const std::string& name, zip_uint64_t size, zip_flags_t flags) const
    {
        zip_file_t* f = zip_fopen(za_, name.c_str(), flags);
        if (!f) damaged("cannot open " + name);
        std::string out(static_cast<std::size_t>(size), '\0');
        zip_uint64_t done = 0;
        while (done < size) {
            const zip_int64_t n = zip_fread(f, out.data() + done, size - done);
            if (n <= 0) break;
            done += static_cast<zip_uint64_t>(n);
        }
        zip_fclose(f);
        if (done != size) damaged("cannot read " + name);
        return out;
    }

    /// A deflated part, inflated in one piece (its size is known) and checked against its CRC.
    std::string inflated(const std::string& name, const zip_stat_t& st) const
    {
        if (st.comp_size > size_) damaged("cannot read " + name); // more than the whole archive
        const std::string packed = entry(name, st.comp_size, ZIP_FL_COMPRESSED);
        if (!inflater_) inflater_.reset(libdeflate_alloc_decompressor());
        if (!inflater_) throw std::bad_alloc();
        std::string out(static_cast<std::size_t>(st.size), '\0');
        std::size_t size = 0;
        if (libdeflate_deflate_decompress(inflater_.get(), packed.data(), packed.size(), out.data(), out.size(), &size) !=
                LIBDEFLATE_SUCCESS ||
            size != out.size())
            damaged("cannot read " + name);
        if (libdeflate_crc32(0, out.data(), out.size()) != st.crc) damaged("cannot read " + name + " (checksum)");
        return out;
    }
    struct free_inflater
    {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    zip_t* za_ = nullptr;
    zip_uint64_t size_ = 0; ///< the archive's bytes
    mutable std::unique_ptr<libdeflate_decompressor, free_inflater> inflater_;
};

/// Element names without a namespace prefix, as producers differ in prefixing.
bool is(const pugi::xml_node& n, const char* local)
{
    const char* name = n.name();
    const char* colon = std::strchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node child(const pugi::xml_node& n, const char* local)
{
    for (pugi::xml_node c : n.children())
        if (is(c, local)) return c;
    return {};
}

/// The attribute with a local name (r:id and the like).
pugi::xml_attribute attr(const pugi::xml_node& n, const char* local)
{
    for (pugi::xml_attribute a : n.attributes()) {
        const char* name = a.name();
        const char* colon = std::strchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0) return a;
    }
    return {};
}

[[noreturn]] void too_many_cells(const std::string& name)
{
    damaged("more than " + std::to_string(max_workbook_cells) + " cells (" + name + ")");
}

/// What the parts read so far have cost: the workbook is refused once either budget is spent.
struct read_budget
{
    std::size_t markup = 0;
    std::size_t cells = 0; ///< cells held by the sheets already read
    std::size_t text = 0;  ///< bytes of the texts of all cells read
};

void spend_text(read_budget& budget, std::size_t bytes, const std::string& name)
{
    budget.text += bytes;
    if (budget.text > max_workbook_text) damaged("more than 256 MB of cell texts (" + name + ")");
}

void put_text(sheet& sh, int row, int col, std::string_view text, read_budget& budget,
              const std::string& name)
{
    spend_text(budget, text.size(), name);
    sh.set_text(row, col, text);
}

/// Adds the part's tags and attributes to the budget; refuses the workbook once it is spent.
void count_markup(const std::string& bytes, const std::string& name, read_budget& budget)
{
    std::size_t n = 0;
    for (const char ch : bytes) // written so that the compiler counts many bytes at once
        n += static_cast<std::size_t>((ch == '<') | (ch == '='));
    budget.markup += n;
    if (budget.markup > max_workbook_markup) too_many_cells(name);
}

/// Parses the part in place: the document points into `bytes`, which must outlive it.
pugi::xml_document parse(std::string& bytes, const std::string& name, read_budget& budget)
{
    // Counted before parsing, so that a hostile part is refused before its tree is built.
    count_markup(bytes, name, budget);
    pugi::xml_document doc;
    // Texts of blanks only are texts too: keep a whitespace text that is an element's only content.
    if (!doc.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        damaged("bad XML in " + name);
    return doc;
}

void append_utf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// Undoes the format's _xHHHH_ escapes (control characters, and _x005F_ for a literal underscore).
std::string unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (detail::escape_at(s, i)) {
            unsigned cp = 0;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const char ch = s[k];
                cp = cp * 16 + static_cast<unsigned>(ch <= '9' ? ch - '0' : (ch | 0x20) - 'a' + 10);
            }
            append_utf8(out, cp);
            i += 6;
            continue;
        }
        out += s[i];
    }
    return out;
}

/// The text of a string item: its <t>, or the <t> of every run (phonetic runs left out).
std::string string_item(const pugi::xml_node& si)
{
    if (const auto t = child(si, "t")) return unescape(t.text().get());
    std::string out;
    for (pugi::xml_node r : si.children())
        if (is(r, "r"))
            if (const auto t = child(r, "t")) out += unescape(t.text().get());
    return out;
}

/// "B12" to (12, 2); nothing for a reference that is malformed or outside the sheet.
std::optional<std::pair<int, int>> cell_ref(std::string_view ref)
{
    std::size_t i = 0;
    long col = 0, row = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && col <= spreadsheet_max_col)
        col = col * 26 + (ref[i++] - 'A' + 1);
    if (i == 0) return std::nullopt;
    const std::size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && row <= spreadsheet_max_row)
        row = row * 10 + (ref[i++] - '0');
    if (i == digits || i != ref.size()) return std::nullopt;
    if (row < 1 || row > spreadsheet_max_row || col < 1 || col > spreadsheet_max_col) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(row), static_cast<int>(col)};
}

std::string resolve_target(const std::string& base_folder, const std::string& target)
{
    if (!target.empty() && target.front() == '/') return target.substr(1);
    return base_folder + target;
}

struct relationships
{
    std::map<std::string, std::string> by_id;
    std::map<std::string, std::string> by_type_suffix; // "/officeDocument" -> target
};

relationships read_rels(const zip_archive& zip, const std::string& name, const std::string& base_folder,
                        read_budget& budget)
{
    relationships rels;
    auto bytes = zip.part(name);
    if (!bytes) return rels;
    const auto doc = parse(*bytes, name, budget);
    for (pugi::xml_node r : child(doc, "Relationships").children()) {
        if (!is(r, "Relationship")) continue;
        const std::string target = resolve_target(base_folder, r.attribute("Target").value());
        rels.by_id[r.attribute("Id").value()] = target;
        const std::string type = r.attribute("Type").value();
        const auto slash = type.rfind('/');
        if (slash != std::string::npos) rels.by_type_suffix[type.substr(slash)] = target;
    }
    return rels;
}

std::uint32_t color_value(const pugi::xml_node& color)
{
    const std::string rgb = color.attribute("rgb").value(); // AARRGGBB
    if (rgb.size() != 8) return 0;
    const unsigned long v = std::strtoul(rgb.c_str() + 2, nullptr, 16);
    return static_cast<std::uint32_t>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

bool flag(const pugi::xml_node& n, const char* local)
{
    const auto f = child(n, local);
    if (!f) return false;
    const std::string v = f.attribute("val").value();
    return v != "0" && v != "false" && v != "none";
}

/// For every cell style: its font, or nothing when it uses the default font 0.
std::vector<std::shared_ptr<const cell_font>> read_styles(const zip_archive& zip, const std::string& name,
                                                         read_budget& budget)
{
    std::vector<std::shared_ptr<const cell_font>> styles;
    auto bytes = zip.part(name);
    if (!bytes) return styles;
    const auto doc = parse(*bytes, name, budget);
    const auto sheet_styles = child(doc, "styleSheet");
    std::vector<std::shared_ptr<const cell_font>> fonts; // shared by the styles and their cells
    for (pugi::xml_node f : child(sheet_styles, "fonts").children()) {
        if (!is(f, "font")) continue;
        cell_font font;
        if (const auto n = child(f, "name")) font.face = n.attribute("val").value();
        if (const auto sz = child(f, "sz"))
            if (const auto v = parse_double(sz.attribute("val").value()); v && *v > 0 && *v < 1000)
                font.size = *v;
        font.bold = flag(f, "b");
        font.italic = flag(f, "i");
        font.underline = flag(f, "u");
        font.strikeout = flag(f, "strike");
        if (const auto c = child(f, "color")) font.color = color_value(c);
        fonts.push_back(std::make_shared<const cell_font>(std::move(font)));
    }
    for (pugi::xml_node xf : child(sheet_styles, "cellXfs").children()) {
        if (!is(xf, "xf")) continue;
        const unsigned id = xf.attribute("fontId").as_uint(0);
        if (id > 0 && id < fonts.size())
            styles.push_back(fonts[id]);
        else
            styles.push_back(nullptr);
    }
    return styles;
}

std::string_view local_name(std::string_view qualified)
{
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

/// An attribute's number as the XML library reads it: blanks, a sign and decimal digits from the start,
/// 0 when there are none; `missing` without the attribute.
long long leading_integer(std::optional<std::string_view> value, long long missing)
{
    if (!value) return missing;
    std::size_t i = 0;
    const std::string_view v = *value;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t' || v[i] == '\n' || v[i] == '\r'))
        ++i;
    const bool negative = i < v.size() && v[i] == '-';
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        n = n > (1LL << 58) ? n : n * 10 + (v[i] - '0'); // saturates far beyond any row or column
    return negative ? -n : n;
}

bool true_attribute(std::optional<std::string_view> value)
{
    return value && !value->empty() && std::string_view("1tTyY").find(value->front()) != std::string_view::npos;
}

/// Reads a worksheet part as it passes through the scanner: its cells (the first sheetData), column
/// widths (the first cols) and the active cell (the first selection of the first sheetView).
void read_sheet(const zip_archive& zip, const std::string& name, sheet& sh,
                const std::vector<std::string>& strings, const std::vector<std::shared_ptr<const cell_font>>& styles,
                read_budget& budget)
{
    auto bytes = zip.part(name);
    if (!bytes) damaged("missing " + name);
    count_markup(*bytes, name, budget);

    enum class kind { worksheet, sheet_data, row, cell, value, inline_string, inline_t, run, run_t, cols,
                      views, view, other };
    std::vector<kind> open;
    bool seen_worksheet = false, seen_data = false, seen_cols = false, seen_views = false, seen_view = false,
         seen_selection = false;

    int row = 0, col = 0;
    // The cell being read.
    std::string type, value, inline_t, runs;
    bool has_value = false, has_inline = false, has_inline_t = false, value_taken = false, run_t_seen = false,
         inline_t_taken = false, run_t_taken = false;
    unsigned style = 0;

    const auto finish_cell = [&] {
        if (type == "s") {
            if (!has_value) return;
            const auto idx = parse_int(value);
            if (!idx || *idx < 0 || static_cast<std::uint64_t>(*idx) >= strings.size())
                damaged("shared string index out of range in " + name);
            put_text(sh, row, col, strings[static_cast<std::size_t>(*idx)], budget, name);
        } else if (type == "inlineStr") {
            if (has_inline) put_text(sh, row, col, unescape(has_inline_t ? inline_t : runs), budget, name);
        } else if (type == "str" || type == "e" || type == "d") {
            if (has_value) put_text(sh, row, col, unescape(value), budget, name);
        } else if (has_value) { // "n", "b" or none
            if (const auto num = parse_double(value))
                sh.set_number(row, col, *num);
            else
                put_text(sh, row, col, value, budget, name);
        }
        if (style < styles.size() && styles[style]) sh.set_font(row, col, styles[style]);
        if (budget.cells + sh.cells().size() > max_workbook_cells) too_many_cells(name);
    };

    // A cell starts: its position, type and style from its attributes.
    const auto start_cell = [&](auto&& attribute) {
        if (const auto ref = attribute("r")) {
            const auto pos = cell_ref(*ref);
            if (!pos || pos->first != row) damaged("bad cell reference in " + name);
            col = pos->second;
        } else {
            ++col;
        }
        if (col > spreadsheet_max_col) damaged("column out of range in " + name);
        type.assign(attribute("t").value_or(std::string_view()));
        style = static_cast<unsigned>(std::max(0LL, leading_integer(attribute("s"), 0)));
        value.clear();
        inline_t.clear();
        runs.clear();
        has_value = has_inline = has_inline_t = false;
    };

    const auto opened = [&](detail::xml_scanner& xml) -> kind {
        const std::string_view n = xml.local_name();
        const kind parent = open.empty() ? kind::other : open.back();
        if (open.empty()) {
            if (n != "worksheet" || seen_worksheet) return kind::other;
            seen_worksheet = true;
            return kind::worksheet;
        }
        switch (parent) {
        case kind::worksheet:
            if (n == "sheetData" && !seen_data) return seen_data = true, kind::sheet_data;
            if (n == "cols" && !seen_cols) return seen_cols = true, kind::cols;
            if (n == "sheetViews" && !seen_views) return seen_views = true, kind::views;
            return kind::other;
        case kind::sheet_data: {
            if (n != "row") return kind::other;
            const long long rn = leading_integer(xml.attribute("r"), row + 1);
            if (rn < 1 || rn > spreadsheet_max_row) damaged("row number out of range in " + name);
            row = static_cast<int>(rn);
            col = 0;
            return kind::row;
        }
        case kind::row: {
            if (n != "c") return kind::other;
            start_cell([&](std::string_view a) { return xml.attribute(a); });
            return kind::cell;
        }
        case kind::cell:
            if (n == "v" && !has_value) return has_value = true, value_taken = false, kind::value;
            if (n == "is" && !has_inline) return has_inline = true, kind::inline_string;
            return kind::other;
        case kind::inline_string:
            if (n == "t" && !has_inline_t) return has_inline_t = true, inline_t_taken = false, kind::inline_t;
            if (n == "r") return run_t_seen = false, kind::run;
            return kind::other;
        case kind::run:
            if (n == "t" && !run_t_seen) return run_t_seen = true, run_t_taken = false, kind::run_t;
            return kind::other;
        case kind::cols: {
            if (n != "col" || !true_attribute(xml.attribute("customWidth"))) return kind::other;
            const long long lo = leading_integer(xml.attribute("min"), 0),
                            hi = leading_integer(xml.attribute("max"), 0);
            const auto width = xml.attribute("width");
            const double w = width ? std::strtod(std::string(*width).c_str(), nullptr) : 0.0;
            if (lo < 1 || hi < lo || hi > spreadsheet_max_col || !(w > 0)) return kind::other;
            for (long long k = lo; k <= hi; ++k)
                sh.set_column_width(static_cast<int>(k), w);
            return kind::other;
        }
        case kind::views:
            if (n == "sheetView" && !seen_view) return seen_view = true, kind::view;
            return kind::other;
        case kind::view:
            if (n == "selection" && !seen_selection) {
                seen_selection = true;
                if (const auto active = xml.attribute("activeCell"))
                    if (const auto pos = cell_ref(*active)) sh.set_current(pos->first, pos->second);
            }
            return kind::other;
        default:
            return kind::other;
        }
    };

    try {
        detail::xml_scanner xml(*bytes);
        detail::xml_scanner::leaf leaf;
        for (;;) {
            // Most cells are a leaf: <c r=".." s=".." t=".."><v>..</v></c>, taken at once.
            if (!open.empty() && open.back() == kind::row && xml.take_leaf(leaf)) {
                if (local_name(leaf.name) != "c") continue; // an element this reader skips
                start_cell([&](std::string_view a) -> std::optional<std::string_view> {
                    for (std::size_t k = 0; k < leaf.attribute_count; ++k)
                        if (leaf.attributes[k].first == a) return leaf.attributes[k].second;
                    return std::nullopt;
                });
                if (!leaf.child.empty() && local_name(leaf.child) == "v") {
                    has_value = true;
                    value.assign(leaf.text);
                }
                finish_cell();
                continue;
            }
            const auto token = xml.next();
            if (token == detail::xml_scanner::token::done) break;
            switch (token) {
            case detail::xml_scanner::token::start:
                open.push_back(opened(xml));
                break;
            case detail::xml_scanner::token::end:
                if (open.back() == kind::cell) finish_cell();
                open.pop_back();
                break;
            case detail::xml_scanner::token::text:
                // An element's text is its first piece of character data.
                if (open.back() == kind::value && !value_taken) {
                    value.assign(xml.text());
                    value_taken = true;
                } else if (open.back() == kind::inline_t && !inline_t_taken) {
                    inline_t.assign(xml.text());
                    inline_t_taken = true;
                } else if (open.back() == kind::run_t && !run_t_taken) {
                    runs.append(xml.text());
                    run_t_taken = true;
                }
                break;
            default:
                break;
            }
        }
    } catch (const detail::xml_error&) {
        damaged("bad XML in " + name);
    }
    budget.cells += sh.cells().size();
}

} // namespace

spreadsheet read_xlsx(std::span<const std::uint8_t> bytes)
{
    const zip_archive zip(bytes);
    read_budget budget;

    const auto root = read_rels(zip, "_rels/.rels", "", budget);
    std::string workbook_name = "xl/workbook.xml";
    if (const auto it = root.by_type_suffix.find("/officeDocument"); it != root.by_type_suffix.end())
        workbook_name = it->second;
    const std::string folder = workbook_name.substr(0, workbook_name.rfind('/') + 1);
    const std::string file = workbook_name.substr(folder.size());
    const auto rels = read_rels(zip, folder + "_rels/" + file + ".rels", folder, budget);

    auto wb_bytes = zip.part(workbook_name);
    if (!wb_bytes) damaged("no workbook part");
    const auto wb = parse(*wb_bytes, workbook_name, budget);
    const auto workbook = child(wb, "workbook");

    std::vector<std::string> strings;
    const auto ss_it = rels.by_type_suffix.find("/sharedStrings");
    const std::string ss_name =
        ss_it != rels.by_type_suffix.end() ? ss_it->second : folder + "sharedStrings.xml";
    if (auto ss = zip.part(ss_name)) {
        const auto doc = parse(*ss, ss_name, budget);
        for (pugi::xml_node si : child(doc, "sst").children())
            if (is(si, "si")) strings.push_back(string_item(si));
    }
    const auto st_it = rels.by_type_suffix.find("/styles");
    const auto styles =
        read_styles(zip, st_it != rels.by_type_suffix.end() ? st_it->second : folder + "styles.xml", budget);

    std::map<int, std::string> real_names;
    if (auto custom = zip.part("docProps/custom.xml")) {
        const auto doc = parse(*custom, "docProps/custom.xml", budget);
        const std::string prefix = detail::sheet_name_property;
        for (pugi::xml_node p : child(doc, "Properties").children()) {
            const std::string pname = p.attribute("name").value();
            if (pname.rfind(prefix, 0) != 0) continue;
            const auto n = parse_int(std::string_view(pname).substr(prefix.size()));
            if (n && *n >= 1 && *n <= 65535) real_names[static_cast<int>(*n)] = p.first_child().text().get();
        }
    }

    spreadsheet book;
    int count = 0;
    // Sheets may point at one part: it is parsed and its markup counted once, and the further sheets
    // take copies of the first one's cells, which count as cells held like any others.
    std::map<std::string, int> sheet_of_part;
    for (pugi::xml_node s : child(workbook, "sheets").children()) {
        if (!is(s, "sheet")) continue;
        const auto id = attr(s, "id");
        const auto target = rels.by_id.find(id.value());
        if (target == rels.by_id.end()) damaged("sheet without part");
        ++count;
        const auto real = real_names.find(count);
        std::string name = real != real_names.end() ? real->second : s.attribute("name").value();
        sheet& sh = count == 1 ? book.at(1) : book.insert_sheet(count, name);
        const auto [first, fresh] = sheet_of_part.emplace(target->second, count);
        if (fresh) {
            read_sheet(zip, target->second, sh, strings, styles, budget);
        } else {
            const sheet& original = book.at(first->second);
            budget.cells += original.cells().size();
            if (budget.cells > max_workbook_cells) too_many_cells(target->second);
            for (const auto& kept : original.cells())
                spend_text(budget, kept.second.text.size(), target->second);
            sh = original;
        }
        sh.set_name(std::move(name));
    }
    if (count == 0) damaged("no sheets");
    const int active = child(child(workbook, "bookViews"), "workbookView").attribute("activeTab").as_int(0);
    if (active >= 0 && active < count) book.select(active + 1);
    return book;
}

} // namespace platform
