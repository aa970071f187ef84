#include "platform/spreadsheet.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using platform::cell_range;
using platform::spreadsheet;

std::filesystem::path scratch_folder()
{
    auto dir = std::filesystem::path(ZENTO_BINARY_DIR) / "test_scratch" / "spreadsheet";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(spreadsheet_sheets, start_with_one_sheet_and_insert_keeps_the_current_sheet)
{
    spreadsheet book;
    ASSERT_EQ(book.sheet_count(), 1);
    EXPECT_EQ(book.sheet_name(1), "Sheet1");
    book.current().set_text(1, 1, "old");
    book.insert_sheet(1, "Object info");
    EXPECT_EQ(book.sheet_names(), (std::vector<std::string>{"Object info", "Sheet1"}));
    EXPECT_EQ(book.current_index(), 2);
    EXPECT_EQ(book.text(), "old");

    book.insert_sheets(3, 2);
    EXPECT_EQ(book.sheet_names(), (std::vector<std::string>{"Object info", "Sheet1", "Sheet2", "Sheet3"}));
    book.rename_sheet(3, "Results");
    EXPECT_TRUE(book.select("Results"));
    EXPECT_EQ(book.current_index(), 3);
    EXPECT_FALSE(book.select("results")); // the control's own lookup is exact
    EXPECT_TRUE(book.delete_sheet(1));
    EXPECT_EQ(book.current_index(), 2);
    EXPECT_EQ(book.current().name(), "Results");
    while (book.sheet_count() > 1)
        ASSERT_TRUE(book.delete_sheet(1));
    EXPECT_FALSE(book.delete_sheet(1));
    EXPECT_THROW(book.select(2), std::out_of_range);
}

TEST(spreadsheet_cells, texts_numbers_and_the_used_range)
{
    platform::sheet s("s");
    EXPECT_EQ(s.last_row(), 0);
    EXPECT_EQ(s.last_col(), 0);
    s.set_text(3, 2, "abc");
    s.set_number(5, 7, 2.5);
    s.set_number(4, 1, 1e-7);
    EXPECT_EQ(s.last_row(), 5);
    EXPECT_EQ(s.last_col(), 7);
    EXPECT_EQ(s.text(5, 7), "2.5");
    EXPECT_EQ(s.text(4, 1), "1e-07");
    EXPECT_DOUBLE_EQ(s.number(3, 2), 0.0); // a text reads as 0
    EXPECT_EQ(s.text(9, 9), "");
    s.set_text(5, 7, "");
    EXPECT_EQ(s.last_row(), 4);
    EXPECT_EQ(s.last_col(), 2);
    s.clear_range({1, 1, 4, 1});
    EXPECT_EQ(s.text(4, 1), "");
    EXPECT_EQ(s.text(3, 2), "abc");
    EXPECT_THROW(s.set_text(0, 1, "x"), std::out_of_range);
    EXPECT_THROW(s.set_current(1, platform::spreadsheet_max_col + 1), std::out_of_range);
}

TEST(spreadsheet_cells, a_font_on_an_empty_cell_does_not_extend_the_used_range)
{
    platform::sheet s("s");
    platform::cell_font f;
    f.bold = true;
    s.set_font(10, 10, f);
    EXPECT_EQ(s.last_row(), 0);
    EXPECT_TRUE(s.font(10, 10).bold);
    s.set_text(10, 10, "x");
    s.set_text(10, 10, "");
    EXPECT_TRUE(s.font(10, 10).bold);
}

/// The cells of a sheet in its order, "row,col=text" with a "*" for a font, then the used range.
std::string listing(const platform::sheet& s)
{
    std::string out;
    std::size_t n = 0;
    for (const auto& [pos, c] : s.cells()) {
        out += std::to_string(pos.first) + "," + std::to_string(pos.second) + "=" +
               s.text(pos.first, pos.second) + (c.has_font ? "*" : "") + " ";
        ++n;
    }
    EXPECT_EQ(n, s.cells().size());
    EXPECT_EQ(n == 0, s.cells().empty());
    return out + "| " + std::to_string(s.last_row()) + " " + std::to_string(s.last_col());
}

TEST(spreadsheet_cells, cells_stay_ordered_through_every_kind_of_change)
{
    constexpr int max_r = platform::spreadsheet_max_row, max_c = platform::spreadsheet_max_col;
    platform::cell_font bold;
    bold.bold = true;
    struct step
    {
        const char* what;
        void (*change)(platform::sheet&, const platform::cell_font&);
        const char* expected;
    };
    const step steps[] = {
        {"far cells out of order",
         [](platform::sheet& s, const platform::cell_font&) {
             s.set_number(max_r, max_c, 1);
             s.set_text(1, 1, "a");
             s.set_text(500000, 3, "m");
             s.set_text(1, max_c, "z");
             s.set_number(500000, 2, 2);
         },
         "1,1=a 1,16384=z 500000,2=2 500000,3=m 1048576,16384=1 | 1048576 16384"},
        {"overwrite a number by a text and a text by a number",
         [](platform::sheet& s, const platform::cell_font&) {
             s.set_text(500000, 2, "t");
             s.set_number(500000, 3, 3.5);
         },
         "1,1=a 1,16384=z 500000,2=t 500000,3=3.5 1048576,16384=1 | 1048576 16384"},
        {"emptying the last cell drops it and its row",
         [](platform::sheet& s, const platform::cell_font&) { s.set_text(max_r, max_c, ""); },
         "1,1=a 1,16384=z 500000,2=t 500000,3=3.5 | 500000 16384"},
        {"a font keeps an emptied cell, outside the used range",
         [](platform::sheet& s, const platform::cell_font& f) {
             s.set_font(1, max_c, f);
             s.set_text(1, max_c, "");
             s.set_font(700000, 5, f);
         },
         "1,1=a 1,16384=* 500000,2=t 500000,3=3.5 700000,5=* | 500000 3"},
        {"cells between others, in a row and between rows",
         [](platform::sheet& s, const platform::cell_font&) {
             s.set_text(1, 100, "b");
             s.set_number(2, 1, 4);
             s.set_text(600000, 1, "c");
         },
         "1,1=a 1,100=b 1,16384=* 2,1=4 500000,2=t 500000,3=3.5 600000,1=c 700000,5=* | 600000 100"},
        {"clearing part of a row and whole rows",
         [](platform::sheet& s, const platform::cell_font&) {
             s.clear_range({1, 150, 500000, 2}); // corners in either order
         },
         "1,1=a 1,16384=* 2,1=4 600000,1=c 700000,5=* | 600000 1"},
        {"clearing up to the last row and column",
         [](platform::sheet& s, const platform::cell_font&) { s.clear_range({500000, 3, max_r, max_c}); },
         "1,1=a 1,16384=* 2,1=4 600000,1=c | 600000 1"},
        {"pasting over cells and beyond them",
         [](platform::sheet& s, const platform::cell_font&) { s.paste_text(1, 1, "x\t5\r\n\t6\r\n7\r\n"); },
         "1,1=x 1,2=5 1,16384=* 2,2=6 3,1=7 600000,1=c | 600000 2"},
        {"pasting at the last row and column",
         [](platform::sheet& s, const platform::cell_font&) { s.paste_text(max_r, max_c, "e\tf\ng"); },
         "1,1=x 1,2=5 1,16384=* 2,2=6 3,1=7 600000,1=c 1048576,16384=e | 1048576 16384"},
        {"clearing the sheet", [](platform::sheet& s, const platform::cell_font&) { s.clear(); }, "| 0 0"},
        {"writing again after a clear",
         [](platform::sheet& s, const platform::cell_font&) {
             s.set_number(2, 2, 1);
             s.set_number(2, 1, 0.5);
         },
         "2,1=0.5 2,2=1 | 2 2"},
    };
    platform::sheet s("s");
    for (const step& st : steps) {
        st.change(s, bold);
        EXPECT_EQ(listing(s), st.expected) << st.what;
    }
    EXPECT_EQ(s.range_text({1, 1, 2, 3}), "\t\t\r\n0.5\t1\t\r\n");
    const platform::sheet copy = s;
    EXPECT_EQ(listing(copy), listing(s));
}

TEST(spreadsheet_clipboard, copy_and_paste_as_tab_separated_text)
{
    struct paste_case
    {
        const char* text;
        cell_range filled;
    };
    const paste_case cases[] = {
        {"1\t2.5\r\nx\t\r\n", {2, 3, 3, 4}},
        {"1\t2.5\nx\t\n", {2, 3, 3, 4}},
        {"1\t2.5\nx\t", {2, 3, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        spreadsheet book;
        book.current().set_current(2, 3);
        book.paste(c.text);
        const auto& s = book.current();
        EXPECT_EQ(s.selection().front(), c.filled);
        EXPECT_EQ(s.at(2, 3).type, platform::cell::kind::number);
        EXPECT_DOUBLE_EQ(s.number(2, 4), 2.5);
        EXPECT_EQ(s.at(3, 3).type, platform::cell::kind::text);
        EXPECT_EQ(s.text(3, 4), "");
        EXPECT_EQ(book.copy_selection(), "1\t2.5\r\nx\t\r\n");
    }
}

TEST(spreadsheet_columns, autosize_fits_the_longest_text)
{
    platform::sheet s("s");
    s.set_text(1, 1, "a");
    s.set_text(2, 1, "äöü12");
    s.set_number(1, 2, 123.25);
    s.set_column_width(3, 40);
    s.autosize({1, 1, 2, 3});
    EXPECT_DOUBLE_EQ(s.column_width(1), 6.0); // characters, not bytes
    EXPECT_DOUBLE_EQ(s.column_width(2), 7.0);
    EXPECT_DOUBLE_EQ(s.column_width(3), 0.0);
}

TEST(spreadsheet_columns, letters)
{
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {52, "AZ"},
                                                 {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
                                                 {0, ""},    {16385, ""}};
    for (const auto& [col, letters] : cases)
        EXPECT_EQ(platform::column_letters(col), letters) << col;
}

spreadsheet sample_book()
{
    spreadsheet book;
    book.rename_sheet(1, "Fit results");
    auto& s1 = book.current();
    s1.set_text(1, 1, "Fit results");
    s1.set_number(2, 2, -1.25e-3);
    s1.set_text(3, 1, "Ä ö € <&> \"quoted\"");
    platform::cell_font f;
    f.face = "Courier New";
    f.size = 14;
    f.bold = true;
    f.italic = true;
    f.color = 0xFF0000; // blue as $00BBGGRR
    s1.set_font(1, 1, f);
    s1.set_column_width(1, 22);
    auto& s2 = book.insert_sheet(2, "A sheet name far longer than thirty-one characters");
    s2.set_number(1000, 30, 42);
    s2.set_current(7, 3);
    book.insert_sheet(3, "fit results"); // the format wants names unique without regard to case
    book.insert_sheet(4, "Psi: [a/b]");
    book.select(2);
    return book;
}

void expect_sample(const spreadsheet& book)
{
    ASSERT_EQ(book.sheet_names(),
              (std::vector<std::string>{"Fit results", "A sheet name far longer than thirty-one characters",
                                        "fit results", "Psi: [a/b]"}));
    EXPECT_EQ(book.current_index(), 2);
    const auto& s1 = book.at(1);
    EXPECT_EQ(s1.text(1, 1), "Fit results");
    EXPECT_DOUBLE_EQ(s1.number(2, 2), -1.25e-3);
    EXPECT_EQ(s1.text(3, 1), "Ä ö € <&> \"quoted\"");
    const auto f = s1.font(1, 1);
    EXPECT_EQ(f.face, "Courier New");
    EXPECT_DOUBLE_EQ(f.size, 14);
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.italic);
    EXPECT_FALSE(f.underline);
    EXPECT_EQ(f.color, 0xFF0000u);
    EXPECT_FALSE(s1.at(2, 2).has_font);
    EXPECT_GT(s1.column_width(1), 20.0);
    const auto& s2 = book.at(2);
    EXPECT_DOUBLE_EQ(s2.number(1000, 30), 42);
    EXPECT_EQ(s2.last_row(), 1000);
    EXPECT_EQ(s2.row(), 7);
    EXPECT_EQ(s2.col(), 3);
    EXPECT_EQ(book.at(3).last_row(), 0);
}

TEST(spreadsheet_xlsx, round_trip_through_bytes_keeps_sheets_cells_and_fonts)
{
    const auto bytes = sample_book().save_bytes();
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 'P');
    EXPECT_EQ(bytes[1], 'K');
    spreadsheet back;
    back.load_bytes(bytes);
    expect_sample(back);
}

TEST(spreadsheet_xlsx, file_opens_as_a_zip_with_legal_sheet_names)
{
    const auto path = scratch_folder() / "sample.xlsx";
    sample_book().save_file(path.string());
    spreadsheet back;
    back.load_file(path.string());
    expect_sample(back);

    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
    const auto out = scratch_folder() / "sheets.txt";
    const std::string script = "import re, sys, zipfile\n"
                               "z = zipfile.ZipFile(sys.argv[1])\n"
                               "assert z.testzip() is None\n"
                               "wb = z.read('xl/workbook.xml').decode('utf-8')\n"
                               "names = re.findall(r'<sheet name=\"([^\"]*)\"', wb)\n"
                               "open(sys.argv[2], 'w').write('|'.join(names))\n";
    const auto script_path = scratch_folder() / "check.py";
    std::ofstream(script_path) << script;
    const std::string cmd =
        "python3 '" + script_path.string() + "' '" + path.string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string names;
    std::getline(std::ifstream(out), names);
    EXPECT_EQ(names, "Fit results|A sheet name far longer than th|fit results(2)|Psi_ _a_b_");
}

/// Writes a zip file of the given parts with libzip, as another spreadsheet program would lay it out.
void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, std::string>>& parts)
{
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, text] : parts) {
        zip_source_t* src = zip_source_buffer(za, text.data(), text.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

TEST(spreadsheet_xlsx, reads_inline_and_shared_strings_with_prefixed_names_and_implicit_positions)
{
    const std::string rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const std::string wb_rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/first.xml"/>)"
        R"(<Relationship Id="s2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/second.xml"/>)"
        R"(<Relationship Id="ss" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>)"
        R"(</Relationships>)";
    const std::string workbook =
        R"(<?xml version="1.0"?><x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<x:bookViews><x:workbookView activeTab="1"/></x:bookViews>)"
        R"(<x:sheets><x:sheet name="Input options" sheetId="7" r:id="s1"/><x:sheet name="Results" sheetId="3" r:id="s2"/></x:sheets></x:workbook>)";
    const std::string first =
        R"(<?xml version="1.0"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
        R"(<x:row><x:c t="inlineStr"><x:is><x:t>Spectrum</x:t></x:is></x:c><x:c><x:v>2.5E3</x:v></x:c></x:row>)"
        R"(<x:row r="4"><x:c r="C4" t="inlineStr"><x:is><x:r><x:t>Ps</x:t></x:r><x:r><x:t>i</x:t></x:r></x:is></x:c>)"
        R"(<x:c t="b"><x:v>1</x:v></x:c><x:c t="str"><x:f>A1</x:f><x:v>Spectrum</x:v></x:c></x:row>)"
        R"(</x:sheetData></x:worksheet>)";
    const std::string second =
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheetViews><sheetView><selection activeCell="B3" sqref="B3"/></sheetView></sheetViews><sheetData>)"
        R"(<row r="2"><c r="B2" t="s"><v>1</v></c><c r="A2" t="s"><v>0</v></c></row></sheetData></worksheet>)";
    const std::string strings =
        R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2">)"
        R"(<si><t>Sample</t></si><si><r><t>tab_x0009_</t></r><r><t>bed</t></r><rPh><t>ignored</t></rPh></si></sst>)";
    const auto path = scratch_folder() / "foreign.xlsx";
    write_zip(path, {{"_rels/.rels", rels},
                     {"xl/_rels/workbook.xml.rels", wb_rels},
                     {"xl/workbook.xml", workbook},
                     {"xl/worksheets/first.xml", first},
                     {"xl/worksheets/second.xml", second},
                     {"xl/strings.xml", strings}});
    spreadsheet book;
    book.load_file(path.string());
    ASSERT_EQ(book.sheet_names(), (std::vector<std::string>{"Input options", "Results"}));
    EXPECT_EQ(book.current_index(), 2);
    const auto& s1 = book.at(1);
    EXPECT_EQ(s1.text(1, 1), "Spectrum");
    EXPECT_DOUBLE_EQ(s1.number(1, 2), 2500);
    EXPECT_EQ(s1.text(4, 3), "Psi");
    EXPECT_DOUBLE_EQ(s1.number(4, 4), 1);
    EXPECT_EQ(s1.text(4, 5), "Spectrum");
    const auto& s2 = book.at(2);
    EXPECT_EQ(s2.text(2, 1), "Sample");
    EXPECT_EQ(s2.text(2, 2), "tab\tbed");
    EXPECT_EQ(s2.row(), 3);
    EXPECT_EQ(s2.col(), 2);
}

TEST(spreadsheet_xlsx, damaged_parts_are_refused)
{
    const std::string wb_rels =
        R"(<Relationships><Relationship Id="s1" Type="x/worksheet" Target="worksheets/s.xml"/></Relationships>)";
    const std::string workbook =
        R"(<workbook xmlns:r="r"><sheets><sheet name="A" r:id="s1"/></sheets></workbook>)";
    const std::string bad_sheets[] = {
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>5</v></c></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="0"><c><v>1</v></c></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="1"><c r="XFE1"><v>1</v></c></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="2"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)",
        R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row>)",
    };
    for (const auto& sheet_xml : bad_sheets) {
        SCOPED_TRACE(sheet_xml);
        const auto path = scratch_folder() / "damaged.xlsx";
        write_zip(path, {{"xl/_rels/workbook.xml.rels", wb_rels},
                         {"xl/workbook.xml", workbook},
                         {"xl/worksheets/s.xml", sheet_xml}});
        spreadsheet book;
        EXPECT_THROW(book.load_file(path.string()), platform::spreadsheet_error);
    }
}

TEST(spreadsheet_xlsx, unreadable_bytes_throw_and_keep_the_content)
{
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'},
        [] {
            auto b = sample_book().save_bytes();
            b.resize(b.size() / 2);
            return b;
        }(),
    };
    for (const auto& bytes : damaged) {
        spreadsheet book;
        book.current().set_text(1, 1, "kept");
        EXPECT_THROW(book.load_bytes(bytes), platform::spreadsheet_error);
        EXPECT_EQ(book.text(), "kept");
    }
}

TEST(spreadsheet_xlsx, long_texts_are_cut_and_a_failed_save_leaves_no_file)
{
    const auto path = scratch_folder() / "keep.xlsx";
    spreadsheet book;
    book.current().set_text(1, 1, std::string(40000, 'x')); // longer than a cell may be: cut, not refused
    book.save_file(path.string());
    spreadsheet back;
    back.load_file(path.string());
    EXPECT_EQ(back.text().size(), 32767u);

    const auto missing = scratch_folder() / "no_such_folder" / "x.xlsx";
    EXPECT_THROW(book.save_file(missing.string()), platform::spreadsheet_error);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(spreadsheet_xlsx, texts_and_numbers_come_back_exactly)
{
    const std::string texts[] = {"   ",   " ",       "_x0041_",   "a_x005F_b",
                                 "_x00_", "_X0041_", "tab\there", "_x0041"};
    const double numbers[] = {
        -DBL_MAX,           DBL_MAX, 0.1 + 0.2,     1.0 / 3.0, DBL_MIN, 4.9406564584124654e-324,
        9007199254740993.0, -0.0,    123456789.125, 1e22};
    spreadsheet book;
    auto& s = book.current();
    for (std::size_t i = 0; i < std::size(texts); ++i)
        s.set_text(static_cast<int>(i) + 1, 1, texts[i]);
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        s.set_number(static_cast<int>(i) + 1, 2, numbers[i]);
    book.insert_sheet(2, "More").set_number(3, 3, 0.1 + 0.2); // a second sheet's numbers too
    spreadsheet back;
    back.load_bytes(book.save_bytes());
    const auto& b = back.at(1);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(b.at(static_cast<int>(i) + 1, 1).type, platform::cell::kind::text) << texts[i];
        EXPECT_EQ(b.text(static_cast<int>(i) + 1, 1), texts[i]);
    }
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const auto& c = b.at(static_cast<int>(i) + 1, 2);
        EXPECT_EQ(c.type, platform::cell::kind::number) << numbers[i];
        EXPECT_EQ(std::memcmp(&c.number, &numbers[i], sizeof(double)), 0)
            << c.number << " for " << numbers[i];
    }
    EXPECT_EQ(back.at(2).number(3, 3), 0.1 + 0.2);
}

/// A workbook whose sheets all point at the part `sheet_xml`, with the shared strings `strings`.
void write_shared_part_book(const std::filesystem::path& path, int sheets, const std::string& sheet_xml,
                            const std::string& strings = {})
{
    std::string rels =
        R"(<Relationships><Relationship Id="p" Type="x/worksheet" Target="worksheets/s.xml"/>)";
    if (!strings.empty()) rels += R"(<Relationship Id="t" Type="x/sharedStrings" Target="strings.xml"/>)";
    rels += "</Relationships>";
    std::string workbook = R"(<workbook xmlns:r="r"><sheets>)";
    for (int i = 1; i <= sheets; ++i)
        workbook += "<sheet name=\"S" + std::to_string(i) + "\" r:id=\"p\"/>";
    workbook += "</sheets></workbook>";
    std::vector<std::pair<std::string, std::string>> parts = {{"xl/_rels/workbook.xml.rels", rels},
                                                              {"xl/workbook.xml", workbook},
                                                              {"xl/worksheets/s.xml", sheet_xml}};
    if (!strings.empty()) parts.emplace_back("xl/strings.xml", strings);
    write_zip(path, parts);
}

/// A sheet of `cells` copies of one cell, 10,000 to a row.
std::string sheet_of_cells(std::size_t cells, const std::string& cell_xml)
{
    std::string xml = "<worksheet><sheetData><row>";
    xml.reserve(xml.size() + cells * cell_xml.size() + cells / 1000 + 40);
    for (std::size_t i = 0; i < cells; ++i) {
        if (i > 0 && i % 10000 == 0) xml += "</row><row>";
        xml += cell_xml;
    }
    return xml + "</row></sheetData></worksheet>";
}

TEST(spreadsheet_xlsx, a_shared_part_is_read_once_and_gives_every_sheet_its_cells)
{
    const auto path = scratch_folder() / "shared.xlsx";
    write_shared_part_book(
        path, 3, R"(<worksheet><sheetData><row r="2"><c r="B2"><v>7</v></c></row></sheetData></worksheet>)");
    spreadsheet book;
    book.load_file(path.string());
    ASSERT_EQ(book.sheet_names(), (std::vector<std::string>{"S1", "S2", "S3"}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(book.at(i).number(2, 2), 7) << i;
}

TEST(spreadsheet_xlsx, workbooks_beyond_the_cell_budget_are_refused_with_a_message)
{
    const std::string long_text(32000, 'x');
    const struct
    {
        const char* name;
        int sheets;
        std::string sheet_xml, strings;
    } cases[] = {
        // Markup for more than 8 million nodes: refused before it is parsed.
        {"a sheet of 2.1 million cells", 1, sheet_of_cells(2'100'000, "<c><v>1</v></c>"), ""},
        // 400,001 cells, within the budget on their own, shown on three sheets.
        {"one part on three sheets", 3, sheet_of_cells(400'001, "<c><v>1</v></c>"), ""},
        // One shared string of 32,000 bytes in 9,000 cells.
        {"one long string in many cells", 1, sheet_of_cells(9000, R"(<c t="s"><v>0</v></c>)"),
         "<sst><si><t>" + long_text + "</t></si></sst>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = scratch_folder() / "hostile.xlsx";
        write_shared_part_book(path, c.sheets, c.sheet_xml, c.strings);
        spreadsheet book;
        book.current().set_text(1, 1, "kept");
        try {
            book.load_file(path.string());
            ADD_FAILURE() << "read";
        } catch (const platform::spreadsheet_error& e) {
            EXPECT_NE(std::string(e.what()).find("Unreadable workbook: more than"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(book.sheet_count(), 1);
        EXPECT_EQ(book.text(), "kept");
    }
}

} // namespace
