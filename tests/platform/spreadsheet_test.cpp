/*
 * Exercises a spreadsheet model and its .xlsx reader and writer through what the calls return,
 * throw and leave on disk. The first tests work on a sheet or workbook in memory: positions, used
 * range, cell order, clipboard text and column widths. The xlsx tests go two ways: a workbook
 * built by calls is saved, loaded into a second one and compared, or write_zip packs hand-written
 * XML parts that load_file must read or refuse. Tests that need files share one scratch folder
 * under fixed names, so each writes its file before loading it. Several refusal tests first put
 * "kept" in a cell, to see that a failed load leaves the workbook as it was.
 */
#include "platform/spreadsheet.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace {

using platform::cell_range;
using platform::spreadsheet;

// Creates the folder on each call, which does nothing when it is already there, so a test can
// write into it without any setup. Nothing is removed afterwards: files from an earlier run stay
// and are written over.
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
    // Sheet positions count from 1, and inserting before the current sheet must move the current
    // index along with it. Here Sheet1 goes from 1 to 2, and text() still gives "old" because the
    // same sheet stays current.
    book.insert_sheet(1, "Object info");
    EXPECT_EQ(book.sheet_names(), (std::vector<std::string>{"Object info", "Sheet1"}));
    EXPECT_EQ(book.current_index(), 2);
    EXPECT_EQ(book.text(), "old");

    // Adds two sheets from position 3 on. The names continue after the ones in use, so they become
    // Sheet2 and Sheet3 although the book already has a sheet called "Object info".
    book.insert_sheets(3, 2);
    EXPECT_EQ(book.sheet_names(), (std::vector<std::string>{"Object info", "Sheet1", "Sheet2", "Sheet3"}));
    book.rename_sheet(3, "Results");
    EXPECT_TRUE(book.select("Results"));
    EXPECT_EQ(book.current_index(), 3);
    EXPECT_FALSE(book.select("results")); // the control's own lookup is exact
    // Deleting in front of the current sheet shifts the index down, from 3 to 2, and "Results"
    // stays current.
    EXPECT_TRUE(book.delete_sheet(1));
    EXPECT_EQ(book.current_index(), 2);
    EXPECT_EQ(book.current().name(), "Results");
    // The assertion inside the loop matters: if a delete failed, the count would not fall and the
    // loop would never end. It stops at one sheet, since a workbook refuses to lose its last one.
    while (book.sheet_count() > 1)
        ASSERT_TRUE(book.delete_sheet(1));
    EXPECT_FALSE(book.delete_sheet(1));
    // A number out of range throws, while an unknown name, as above, just gives false.
    EXPECT_THROW(book.select(2), std::out_of_range);
}

TEST(spreadsheet_cells, texts_numbers_and_the_used_range)
{
    platform::sheet s("s");
    EXPECT_EQ(s.last_row(), 0);
    EXPECT_EQ(s.last_col(), 0);
    s.set_text(3, 2, "abc");
    // The used range takes the largest row and the largest column separately. With cells at 3,2
    // and 5,7 and 4,1 it is 5 by 7.
    s.set_number(5, 7, 2.5);
    s.set_number(4, 1, 1e-7);
    EXPECT_EQ(s.last_row(), 5);
    EXPECT_EQ(s.last_col(), 7);
    EXPECT_EQ(s.text(5, 7), "2.5");
    EXPECT_EQ(s.text(4, 1), "1e-07");
    EXPECT_DOUBLE_EQ(s.number(3, 2), 0.0); // a text reads as 0
    EXPECT_EQ(s.text(9, 9), "");
    // Writing an empty text removes the cell, so the used range has to shrink. What remains is 3,2
    // and 4,1, which gives last row 4 and last column 2.
    s.set_text(5, 7, "");
    EXPECT_EQ(s.last_row(), 4);
    EXPECT_EQ(s.last_col(), 2);
    // The range is first row, first column, last row, last column: rows 1 to 4 of column 1. That
    // takes 4,1 away and leaves 3,2, which lies inside the rows but outside the column.
    s.clear_range({1, 1, 4, 1});
    EXPECT_EQ(s.text(4, 1), "");
    EXPECT_EQ(s.text(3, 2), "abc");
    // Rows and columns start at 1, so 0 is refused just like one past the last column.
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
    // Filling and emptying the cell must not take its font away, although emptying a cell without
    // a font drops it altogether.
    s.set_text(10, 10, "x");
    s.set_text(10, 10, "");
    EXPECT_TRUE(s.font(10, 10).bold);
}

/// The cells of a sheet in its order, "row,col=text" with a "*" for a font, then the used range.
std::string listing(const platform::sheet& s)
{
    std::string out;
    // Counted by hand so that the iteration can be checked against size() and empty(), which could
    // otherwise disagree with it unnoticed. The checks use EXPECT, as the ASSERT forms return
    // without a value and do not compile in a function that returns a string.
    std::size_t n = 0;
    for (const auto& [pos, c] : s.cells()) {
        out += std::to_string(pos.first) + "," + std::to_string(pos.second) + "=" +
               s.text(pos.first, pos.second) + (c.has_font() ? "*" : "") + " ";
        ++n;
    }
    EXPECT_EQ(n, s.cells().size());
    EXPECT_EQ(n == 0, s.cells().empty());
    return out + "| " + std::to_string(s.last_row()) + " " + std::to_string(s.last_col());
}

// The steps run one after another on the same sheet, so each expected text describes the outcome
// of that step and of those before it. Inserting, removing or reordering a step changes what the
// later ones must expect.
TEST(spreadsheet_cells, cells_stay_ordered_through_every_kind_of_change)
{
    constexpr int max_r = platform::spreadsheet_max_row, max_c = platform::spreadsheet_max_col;
    platform::cell_font bold;
    bold.bold = true;
    struct step
    {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture. That is why the font is passed
        // in as an argument; max_r and max_c can be used without a capture because they are
        // constants.
        void (*change)(platform::sheet&, const platform::cell_font&);
        const char* expected;
    };
    // The two paste steps show what pasting does to cells in its way. An empty field empties its
    // cell: the second line starts with a tab, so 2,1=4 disappears and 2,2 becomes 6. Fields past
    // the last row or column are dropped without an error: of "e\tf\ng" pasted into the very last
    // cell only the "e" arrives.
    const step steps[] = {
        {"far cells out of order",
         [](platform::sheet& s, const platform::cell_font&) {
             // The farthest cell is written first and the others in front of it, in mixed order.
             // The listing must still come out by row and then by column, whatever the order of
             // writing.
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
             // A font on a cell that never had a text creates an entry at 700000,5. It appears in
             // the listing, but the used range ends at row 500000 and column 3, where the last
             // filled cells are.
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
             // Covers rows 1 to 500000 and columns 2 to 150. It removes 1,100 and both cells of
             // row 500000, but spares 2,1 in column 1 and the font at 1,16384. Clearing also
             // removes cells that hold only a font, as the next step shows with 700000,5.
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
             // Column 2 goes in before column 1, to see that ordering still works on a sheet that
             // has been cleared.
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
    // Fields are separated by tabs and each row, the last included, ends in CR LF. Empty cells
    // still give a field, so the empty row 1 over three columns is two tabs and a line end.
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
    // The same block of two by two with CR LF, with LF, and without a final line end. A line end
    // after the last row must not count as another row, or the filled range would reach row 4.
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
        // Pasting starts at the current cell, 2,3, and selects the whole block it covered, up to
        // 3,4, even though the field for 3,4 was empty.
        EXPECT_EQ(s.selection().front(), c.filled);
        // Pasting decides the type by the field's content: "1" becomes a number and "x" a text.
        EXPECT_EQ(s.at(2, 3).type, platform::cell::kind::number);
        EXPECT_DOUBLE_EQ(s.number(2, 4), 2.5);
        EXPECT_EQ(s.at(3, 3).type, platform::cell::kind::text);
        EXPECT_EQ(s.text(3, 4), "");
        // Copying writes one form, CR LF after each row, whichever of the three forms was pasted.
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
    // The width is the length of the longest text in the column plus one. "äöü12" has 5
    // characters, giving 6, where its 8 bytes in UTF-8 would give 9; "123.25" gives 7. Column 3
    // has no text, so its width of 40 goes back to 0, the value a column without a width of its
    // own reports.
    s.autosize({1, 1, 2, 3});
    EXPECT_DOUBLE_EQ(s.column_width(1), 6.0); // characters, not bytes
    EXPECT_DOUBLE_EQ(s.column_width(2), 7.0);
    EXPECT_DOUBLE_EQ(s.column_width(3), 0.0);
}

TEST(spreadsheet_columns, letters)
{
    // The letters count in base 26 with digits from 1 to 26 and no zero, so the cases sit where a
    // letter is added or carries over. XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column.
    // Numbers outside 1 to 16384 give an empty text.
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {52, "AZ"},
                                                 {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
                                                 {0, ""},    {16385, ""}};
    for (const auto& [col, letters] : cases)
        EXPECT_EQ(platform::column_letters(col), letters) << col;
}

// Builds the workbook that expect_sample() checks, so the two have to be changed together. The
// sheet names are chosen to break the format's rules on length, uniqueness and characters, and the
// texts need escaping in XML.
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
    // One cell far from the origin, with nothing before it, so that the file must state its
    // position correctly for rows and columns that are left out.
    s2.set_number(1000, 30, 42);
    s2.set_current(7, 3);
    book.insert_sheet(3, "fit results"); // the format wants names unique without regard to case
    book.insert_sheet(4, "Psi: [a/b]");
    // Inserting sheets leaves the current one alone, so sheet 2 has to be selected here. The check
    // for index 2 would otherwise not tell a restored value from the default 1.
    book.select(2);
    return book;
}

// The counterpart of sample_book(), for a workbook that has gone through a file. The ASSERT on the
// names returns from this function only; the calling test goes on, with its failure recorded.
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
    // The font was set on cell 1,1 alone; a plain cell must not come back with one.
    EXPECT_FALSE(s1.at(2, 2).has_font());
    // Only a lower bound, because saving converts the width to the units of the format: 22 comes
    // back as 22.7109375.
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
    // Has to be an ASSERT, since the next lines index into the bytes.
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

    // Python checks the file independently of the reader under test. The round trip has already
    // been checked at this point, so skipping loses only the second half.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
    const auto out = scratch_folder() / "sheets.txt";
    // testzip() returns None when the checksums of the entries match their data. The script then
    // takes the name of each sheet element from the workbook part and writes them in order, joined
    // by bars, into the file given as second argument.
    const std::string script = "import re, sys, zipfile\n"
                               "z = zipfile.ZipFile(sys.argv[1])\n"
                               "assert z.testzip() is None\n"
                               "wb = z.read('xl/workbook.xml').decode('utf-8')\n"
                               "names = re.findall(r'<sheet name=\"([^\"]*)\"', wb)\n"
                               "open(sys.argv[2], 'w').write('|'.join(names))\n";
    const auto script_path = scratch_folder() / "check.py";
    std::ofstream(script_path) << script;
    // Each path is put in single quotes so that the shell keeps a folder name with blanks in one
    // piece.
    const std::string cmd =
        "python3 '" + script_path.string() + "' '" + path.string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string names;
    std::getline(std::ifstream(out), names);
    // The names as other programs see them. The long one is cut to 31 characters; "fit results"
    // gets "(2)" because it equals the first name apart from case; the colon, brackets and slash
    // become underscores. The full names that expect_sample() found must therefore come from
    // another place in the file.
    EXPECT_EQ(names, "Fit results|A sheet name far longer than th|fit results(2)|Psi_ _a_b_");
}

/// Writes a zip file of the given parts with libzip, as another spreadsheet program would lay it out.
void write_zip(const std::filesystem::path& path,
               const std::vector<std::pair<std::string, std::string>>& parts)
{
    int err = 0;
    // Truncating makes the archive start empty even when an earlier run, or an earlier pass of a
    // loop, left a file of that name.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, text] : parts) {
        // With 0 as the last argument libzip neither copies nor frees the buffer, and it reads it
        // only in zip_close(). The texts must stay alive and unchanged until then, which holds
        // here because the loop binds references to the caller's parts rather than copies.
        zip_source_t* src = zip_source_buffer(za, text.data(), text.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    // The file is actually written here, so errors in reading the sources or in writing to disk
    // show up in this result and not earlier.
    ASSERT_EQ(zip_close(za), 0);
}

TEST(spreadsheet_xlsx, reads_inline_and_shared_strings_with_prefixed_names_and_implicit_positions)
{
    const std::string rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    // One target is relative to the folder of the workbook part and the other starts at the root
    // of the archive; both forms must resolve. The shared strings are in "strings.xml", so they
    // can only be found through the type of their relationship and not by the usual file name.
    const std::string wb_rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/first.xml"/>)"
        R"(<Relationship Id="s2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/second.xml"/>)"
        R"(<Relationship Id="ss" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>)"
        R"(</Relationships>)";
    // activeTab counts from 0, so 1 means the second sheet, index 2 here. The sheetId values 7 and
    // 3 neither match the positions nor rise, as the order of the elements decides and r:id leads
    // to the part.
    const std::string workbook =
        R"(<?xml version="1.0"?><x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<x:bookViews><x:workbookView activeTab="1"/></x:bookViews>)"
        R"(<x:sheets><x:sheet name="Input options" sheetId="7" r:id="s1"/><x:sheet name="Results" sheetId="3" r:id="s2"/></x:sheets></x:workbook>)";
    // The first row and its cells have no position and so start at 1,1. After C4 two cells again
    // leave theirs out and become D4 and E4. C4 has its text in two runs that join to "Psi", D4 is
    // a boolean read as the number 1, and E4 is a formula of which the stored result counts.
    const std::string first =
        R"(<?xml version="1.0"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
        R"(<x:row><x:c t="inlineStr"><x:is><x:t>Spectrum</x:t></x:is></x:c><x:c><x:v>2.5E3</x:v></x:c></x:row>)"
        R"(<x:row r="4"><x:c r="C4" t="inlineStr"><x:is><x:r><x:t>Ps</x:t></x:r><x:r><x:t>i</x:t></x:r></x:is></x:c>)"
        R"(<x:c t="b"><x:v>1</x:v></x:c><x:c t="str"><x:f>A1</x:f><x:v>Spectrum</x:v></x:c></x:row>)"
        R"(</x:sheetData></x:worksheet>)";
    // B2 stands before A2, so a reader must go by the references and not by the order of cells.
    // The two indexes into the shared strings count from 0.
    const std::string second =
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheetViews><sheetView><selection activeCell="B3" sqref="B3"/></sheetView></sheetViews><sheetData>)"
        R"(<row r="2"><c r="B2" t="s"><v>1</v></c><c r="A2" t="s"><v>0</v></c></row></sheetData></worksheet>)";
    // "_x0009_" is the format's way to write a tab, and it has to be decoded inside a run. The
    // text under rPh is a reading aid and is no part of the string.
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
    // The frame around the sheets leaves out namespaces and the root relationships. A later test
    // loads a sheet through the same kind of frame, so a refusal here is due to the sheet part.
    const std::string wb_rels =
        R"(<Relationships><Relationship Id="s1" Type="x/worksheet" Target="worksheets/s.xml"/></Relationships>)";
    const std::string workbook =
        R"(<workbook xmlns:r="r"><sheets><sheet name="A" r:id="s1"/></sheets></workbook>)";
    // In order: a shared string index with no strings to point to, a row 0, column XFE, which is
    // 16385 and so one past the last, a cell that names row 1 while standing in row 2, and
    // elements that are never closed.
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
    // No bytes at all, bytes that are no zip, and the first half of a real archive. A zip keeps
    // its directory at the end, so the half still starts with valid headers but has lost its list
    // of entries.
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

/// The offset of the entry `name` in a zip: its local header (signature 0x04034b50) or its central
/// directory record (0x02014b50).
std::size_t zip_record(const std::vector<std::uint8_t>& zip, std::uint8_t kind, const std::string& name)
{
    // The name follows the fixed part of the record, which is 30 bytes long in a local header and
    // 46 in the directory. The third byte of the signature is the kind, 3 or 1, and the fourth is
    // one more. Since the loop condition covers the name as well, the comparisons stay inside the
    // buffer. An entry that is not found gives npos.
    const std::size_t name_at = kind == 3 ? 30 : 46;
    for (std::size_t i = 0; i + name_at + name.size() <= zip.size(); ++i)
        if (zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == kind && zip[i + 3] == kind + 1 &&
            std::memcmp(&zip[i + name_at], name.data(), name.size()) == 0)
            return i;
    return std::string::npos;
}

TEST(spreadsheet_xlsx, a_sheet_part_is_read_only_as_its_checksum_says_deflated_or_stored)
{
    const std::string sheet = "xl/worksheets/sheet1.xml";
    const auto deflated = sample_book().save_bytes();
    // The format stores size and checksum twice, in front of the data and in the directory, so the
    // damage below needs both places.
    const std::size_t local = zip_record(deflated, 3, sheet), central = zip_record(deflated, 1, sheet);
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    // The low byte of the compression method. The damage to the data only means what its label
    // says when the part is deflated.
    ASSERT_EQ(deflated[local + 8], 8); // deflated
    // The data follows the fixed 30 bytes, the name and an extra field, whose lengths are 16-bit
    // values with the low byte first. The name here has 24 characters, so without an extra field
    // the data would start 54 bytes after the header.
    const std::size_t data = local + 30 + deflated[local + 26] + 256u * deflated[local + 27] +
                             deflated[local + 28] + 256u * deflated[local + 29];
    struct change
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    // The checksum is at offset 16 in the directory record and 14 in the local header, the
    // compressed size at 20 and 18. Changing both copies alike makes the headers agree with each
    // other, so the error has to be found against the data. Setting the top byte of the size to
    // 0x40 claims at least 1 GiB.
    const change damages[] = {
        {"a byte of the deflated data", [&](auto& b) { b[data + 5] ^= 0x5a; }},
        {"the checksum in the directory", [&](auto& b) { b[central + 16] ^= 1; }},
        {"the checksum in both headers", [&](auto& b) { b[central + 16] ^= 1, b[local + 14] ^= 1; }},
        {"the end of the deflated data", [&](auto& b) { b[central + 20] -= 4, b[local + 18] -= 4; }},
        {"a compressed size beyond the archive", [&](auto& b) { b[central + 23] = b[local + 21] = 0x40; }},
    };
    for (const change& c : damages) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each pass, or the changes would add up and a later case would test the
        // earlier ones again.
        auto bytes = deflated;
        c.apply(bytes);
        spreadsheet book;
        book.current().set_text(1, 1, "kept");
        EXPECT_THROW(book.load_bytes(bytes), platform::spreadsheet_error);
        EXPECT_EQ(book.text(), "kept");
    }
    // The same parts stored without compression read as before.
    const auto path = scratch_folder() / "stored.xlsx";
    {
        // The stream is a temporary and closes at the end of this statement. The file must be
        // complete on disk before zip_open() reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(deflated.data()),
                                                    static_cast<std::streamsize>(deflated.size()));
        int err = 0;
        zip_t* za = zip_open(path.c_str(), 0, &err);
        ASSERT_NE(za, nullptr);
        // Only marks the entries; zip_close() does the rewriting. The result has the same parts
        // without compression, which takes the reader down its other path for the data.
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
            ASSERT_EQ(zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0), 0);
        ASSERT_EQ(zip_close(za), 0);
    }
    spreadsheet back;
    back.load_file(path.string());
    expect_sample(back);
}

TEST(spreadsheet_xlsx, long_texts_are_cut_and_a_failed_save_leaves_no_file)
{
    const auto path = scratch_folder() / "keep.xlsx";
    spreadsheet book;
    book.current().set_text(1, 1, std::string(40000, 'x')); // longer than a cell may be: cut, not refused
    book.save_file(path.string());
    spreadsheet back;
    back.load_file(path.string());
    // 32767 characters is the most a cell may hold in this format, so the rest of the 40000 is
    // gone after the round trip.
    EXPECT_EQ(back.text().size(), 32767u);

    // scratch_folder() does not make this inner folder, so the file cannot be created. Saving must
    // report that and not create the folder by itself.
    const auto missing = scratch_folder() / "no_such_folder" / "x.xlsx";
    EXPECT_THROW(book.save_file(missing.string()), platform::spreadsheet_error);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(spreadsheet_xlsx, texts_and_numbers_come_back_exactly)
{
    // Texts of blanks alone are easily dropped by XML readers. "_x0041_" looks like an escape for
    // "A" and must come back as typed, which means the writer has to escape it. The others come
    // close to an escape: too few digits, a capital X, or no closing underscore.
    const std::string texts[] = {"   ",   " ",       "_x0041_",   "a_x005F_b",
                                 "_x00_", "_X0041_", "tab\there", "_x0041"};
    // The ends of the range of double, the smallest subnormal, negative zero, and values such as
    // 0.1 + 0.2 that come back the same only with 17 significant digits.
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
        // Compares the bits, because == holds negative zero and zero to be equal and would miss a
        // lost sign.
        EXPECT_EQ(std::memcmp(&c.number, &numbers[i], sizeof(double)), 0)
            << c.number << " for " << numbers[i];
    }
    EXPECT_EQ(back.at(2).number(3, 3), 0.1 + 0.2);
}

/// Every difference between two workbooks' sheets, names, cells (numbers to the bit), fonts and
/// current cells, as text; "" when they agree.
std::string differences(const spreadsheet& a, const spreadsheet& b)
{
    std::string out;
    // Returns at once, since lists of names that differ may have different lengths, and b.at(i)
    // below relies on b having as many sheets as a.
    if (a.sheet_names() != b.sheet_names()) return "sheet names differ";
    if (a.current_index() != b.current_index()) out += "current sheet differs; ";
    for (int i = 1; i <= a.sheet_count(); ++i) {
        const auto& sa = a.at(i);
        const auto& sb = b.at(i);
        const std::string where = "sheet " + std::to_string(i) + " ";
        // The loop below walks only the cells of a. A cell that exists in b alone shows up just
        // through this count.
        if (sa.cells().size() != sb.cells().size())
            out += where + std::to_string(sa.cells().size()) + " cells, " + std::to_string(sb.cells().size()) +
                   " back; ";
        for (const auto& [pos, c] : sa.cells()) {
            const auto& d = sb.at(pos.first, pos.second);
            const std::string cell = where + platform::column_letters(pos.second) + std::to_string(pos.first);
            if (c.type != d.type || c.text != d.text || std::memcmp(&c.number, &d.number, sizeof(double)) != 0)
                out += cell + " '" + sa.text(pos.first, pos.second) + "' came back as '" +
                       sb.text(pos.first, pos.second) + "'; ";
            // The fonts are dereferenced only after both sides are known to have one: the first
            // test has settled that they are alike, and the second that a has it.
            if (c.has_font() != d.has_font() || (c.has_font() && *c.font != *d.font)) out += cell + " font differs; ";
        }
        if (sa.row() != sb.row() || sa.col() != sb.col()) out += where + "current cell differs; ";
    }
    return out;
}

TEST(spreadsheet_xlsx, workbooks_come_back_cell_for_cell)
{
    const struct
    {
        const char* name;
        spreadsheet (*make)();
    } cases[] = {
        {"numbers that need all their digits",
         [] {
             spreadsheet book;
             const double v[] = {0.1,          1.0 / 3.0, 2.0 / 3.0,  -1e-300,     6.02214076e23, 1.7976931348623157e308,
                                 5e-324,       -0.0,      1e15 + 0.3, 123456789012345678.0, 0.30000000000000004,
                                 -2.5e-7,      1e100,     65535.99999999999, 9.999999999999999e22};
             // Spreads the values over three columns: the fifth, with i = 4, goes to row 5, column
             // 2.
             for (std::size_t i = 0; i < std::size(v); ++i)
                 book.current().set_number(static_cast<int>(i) + 1, static_cast<int>(i % 3) + 1, v[i]);
             return book;
         }},
        {"texts with markup characters, quotes, control characters and non-ASCII",
         [] {
             spreadsheet book;
             // XML readers turn CR LF and a lone CR into LF, and most control characters are not
             // allowed in XML at all. Both therefore survive only if the writer escapes them.
             // "]]>" and "&#65;" must stay plain text and not be taken for markup.
             const char* t[] = {"<tag attr=\"v\">&amp;</tag>", "a & b < c > d", "'single' \"double\"",
                                "Ångström µm² ±5 % — ∞ 日本 🙂", "line\r\nbreak\rcr", "bell\x07 esc\x1b unit\x1f",
                                "\ttab first", "last blank ", "]]> <![CDATA[x]]>", "&#65; &lt; _x0041_ _x005F_"};
             for (std::size_t i = 0; i < std::size(t); ++i)
                 book.current().set_text(static_cast<int>(i) + 1, 2, t[i]);
             return book;
         }},
        {"empty cells that keep a font, between and beside filled ones",
         [] {
             spreadsheet book;
             platform::cell_font f;
             f.italic = true;
             auto& s = book.current();
             s.set_font(1, 1, f);
             s.set_number(1, 3, 7);
             s.set_font(2, 2, f);
             s.set_text(3, 1, "x");
             s.set_text(3, 1, ""); // emptied: the font stays
             s.set_font(3, 1, f);
             // The last filled cell is 1,3, so a writer that stopped at the used range would lose
             // this font.
             s.set_font(500, 700, f);
             return book;
         }},
        {"fonts shared by many cells and fonts of their own",
         [] {
             spreadsheet book;
             platform::cell_font courier;
             courier.face = "Courier New";
             courier.size = 10.5;
             courier.underline = true;
             courier.strikeout = true;
             courier.color = 0x00336699;
             platform::cell_font bold;
             bold.bold = true;
             auto& s = book.current();
             for (int r = 1; r <= 50; ++r) {
                 s.set_number(r, 1, r);
                 // Odd rows get one font and even rows the other, so neighbouring cells keep
                 // switching between two fonts, and a mix-up in the font table would show. The
                 // text at 7,2 later gets a third.
                 s.set_font(r, 1, r % 2 ? courier : bold);
                 s.set_text(r, 2, "same text"); // one shared string for all
             }
             platform::cell_font own = bold;
             own.size = 22;
             s.set_font(7, 2, own);
             return book;
         }},
        {"many sheets, the current one in the middle",
         [] {
             spreadsheet book;
             book.insert_sheets(2, 39);
             for (int i = 1; i <= 40; ++i) {
                 book.at(i).set_number(i, i, i * 1.5);
                 book.at(i).set_text(1, 1, "sheet " + std::to_string(i));
                 // Each sheet has its own current cell, from row 2 on sheet 1 to row 41 on sheet
                 // 40, so positions swapped between sheets would be noticed.
                 book.at(i).set_current(i + 1, 2);
             }
             book.rename_sheet(17, "Results & <notes>");
             // The workbook itself accepts the same name twice although the file format does not,
             // and both sheets must come back with the name unchanged.
             book.rename_sheet(18, "Results & <notes>");
             book.select(23);
             return book;
         }},
        {"a long sheet with mixed rows",
         [] {
             spreadsheet book;
             auto& s = book.current();
             // Rows hold one, two or three cells: row 77 is divisible by both 7 and 11 and has all
             // three, the last in the last column. The cell written after the loop leaves a gap of
             // more than a million rows.
             for (int r = 1; r <= 30000; ++r) {
                 s.set_number(r, 1, r * 0.001);
                 if (r % 7 == 0) s.set_text(r, 2, "row " + std::to_string(r));
                 if (r % 11 == 0) s.set_number(r, 16384, -r / 3.0);
             }
             s.set_number(1048576, 1, 1);
             return book;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const spreadsheet book = c.make();
        spreadsheet back;
        back.load_bytes(book.save_bytes());
        EXPECT_EQ(differences(book, back), "");
    }
}

// Widths need a test of their own, as they change on saving and differences() does not compare
// them. For 22 characters: 22 * 7 + 5 = 159 pixels, divided by 7 is 22.714, and cut down to 1/256
// steps gives 5814 / 256 = 22.7109375. Below one character the padding shrinks too: 0.5 * 12 / 7 =
// 0.857, which gives 219 / 256 = 0.85546875.
TEST(spreadsheet_xlsx, column_widths_are_stored_in_the_formats_units)
{
    // Characters of 7 pixels plus 5 pixels of padding, in 1/256 steps.
    const struct
    {
        double set, back;
    } cases[] = {{22, 22.7109375}, {10, 10.7109375}, {1, 1.7109375}, {0.5, 0.85546875}, {255, 255} /* the widest a column may be */};
    spreadsheet book;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        book.current().set_column_width(static_cast<int>(i) + 1, cases[i].set);
    spreadsheet back;
    back.load_bytes(book.save_bytes());
    // Exact comparison is right here, since multiples of 1/256 have an exact form in binary.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(back.current().column_width(static_cast<int>(i) + 1), cases[i].back) << cases[i].set;
    EXPECT_EQ(back.current().column_width(std::size(cases) + 1), 0.0);
}

// The format has no numbers for these values. They come back as text cells that show what the
// number cells showed, so the type changes but the visible text does not.
TEST(spreadsheet_xlsx, infinities_and_nans_keep_their_text)
{
    spreadsheet book;
    book.current().set_number(1, 1, std::numeric_limits<double>::infinity());
    book.current().set_number(2, 1, -std::numeric_limits<double>::infinity());
    book.current().set_number(3, 1, std::numeric_limits<double>::quiet_NaN());
    spreadsheet back;
    back.load_bytes(book.save_bytes());
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(back.current().at(r, 1).type, platform::cell::kind::text) << r;
        EXPECT_EQ(back.current().text(r, 1), book.current().text(r, 1)) << r;
    }
}

/// A workbook of one sheet whose part is `sheet_xml` (and shared strings "zero", "one").
void write_one_sheet_book(const std::filesystem::path& path, const std::string& sheet_xml)
{
    // A minimal frame: no root relationships, no namespaces, and types of which only the last part
    // is the usual one. The tests that use it load successfully, so the reader must keep accepting
    // this much.
    const std::string rels =
        R"(<Relationships><Relationship Id="p" Type="x/worksheet" Target="worksheets/s.xml"/>)"
        R"(<Relationship Id="t" Type="x/sharedStrings" Target="strings.xml"/></Relationships>)";
    write_zip(path, {{"xl/_rels/workbook.xml.rels", rels},
                     {"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="A" r:id="p"/></sheets></workbook>)"},
                     {"xl/worksheets/s.xml", sheet_xml},
                     {"xl/strings.xml", "<sst><si><t>zero</t></si><si><t>one</t></si></sst>"}});
}

TEST(spreadsheet_xlsx, sheet_parts_are_read_whatever_the_writers_layout)
{
    // a1 and b1 are the expected texts of the first two cells, and "" means that no cell may be
    // read there. So the cell inside "other" and the element "d" must leave B1 empty, even though
    // both carry the reference B1. Line ends inside a text become LF, and character references
    // count in values too: "&#49;2" is 12.
    const struct
    {
        const char* name;
        std::string xml;
        const char* a1;
        const char* b1;
    } cases[] = {
        {"declaration, comments, blanks and line breaks between elements",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- made by hand -->\n<worksheet>\n  <sheetData>\n"
         "    <row r=\"1\">\n      <c r=\"A1\"><v>1.5</v></c><!-- a note -->\n      <c r=\"B1\" t=\"s\"><v>1</v></c>\n"
         "    </row>\n  </sheetData>\n</worksheet>\n",
         "1.5", "one"},
        {"single quotes and blanks around the equals sign",
         "<worksheet><sheetData><row r = '1'><c r='A1' t = 's'><v>0</v></c><c\tr=\"B1\"\n><v>2</v></c></row>"
         "</sheetData></worksheet>",
         "zero", "2"},
        {"references in inline strings, CDATA, line ends",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&lt;&#x20AC;&#8364;&amp;&quot;&apos;&gt;</t></is></c>"
         "<c r=\"B1\" t=\"inlineStr\"><is><t><![CDATA[<raw & text>]]></t></is></c></row></sheetData></worksheet>",
         "<€€&\"'>", "<raw & text>"},
        {"runs and line ends in an inline string",
         "<worksheet><sheetData><row><c t=\"inlineStr\"><is><r><rPr><b/></rPr><t>a\r\nb</t></r><r><t xml:space=\"preserve\"> c</t></r>"
         "<rPh><t>no</t></rPh></is></c><c t=\"str\"><f>A1</f><v>x_x0009_y</v></c></row></sheetData></worksheet>",
         "a\nb c", "x\ty"},
        {"self-closing elements, prefixes and elements this reader skips",
         "<x:worksheet xmlns:x=\"m\"><x:sheetPr/><x:dimension ref=\"A1:B1\"/><x:sheetData><x:row r=\"1\" spans=\"1:2\">"
         "<x:c r=\"A1\" s=\"0\"/><x:c r=\"B1\"><x:f>1+1</x:f><x:v>2</x:v><x:extLst/></x:c></x:row><x:row r=\"2\"/>"
         "</x:sheetData><x:pageMargins left=\"0.7\"/></x:worksheet>",
         "", "2"},
        {"a document type and a cell nested where no cell belongs",
         "<!DOCTYPE worksheet [<!ENTITY e \"x\">]><worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>3</v></c>"
         "<other><c r=\"B1\"><v>4</v></c></other></row></sheetData></worksheet>",
         "3", ""},
        {"a reference in a value and an element beside the cells shaped like one",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>&#49;2</v></c><d r=\"B1\"><v>6</v></d>"
         "<c r=\"C1\"><v>7</v></c></row></sheetData></worksheet>",
         "12", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = scratch_folder() / "layout.xlsx";
        write_one_sheet_book(path, c.xml);
        spreadsheet book;
        ASSERT_NO_THROW(book.load_file(path.string()));
        EXPECT_EQ(book.current().text(1, 1), c.a1);
        EXPECT_EQ(book.current().text(1, 2), c.b1);
    }
}

TEST(spreadsheet_xlsx, sheet_parts_that_are_no_well_formed_xml_are_refused)
{
    // Tags closed in the wrong order, a quote left open, an attribute without quotes, text or a
    // second root after the end, an open comment, an end inside a tag, and parts with no element
    // at all.
    const std::string cases[] = {
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row></c></sheetData></worksheet>",
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1><v>1</v></c></row></sheetData></worksheet>",
        "<worksheet><sheetData><row r=1><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>",
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>trailing",
        "<worksheet></worksheet><worksheet></worksheet>",
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData><!-- open",
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"",
        "",
        "plain text",
    };
    for (const auto& xml : cases) {
        SCOPED_TRACE(xml);
        const auto path = scratch_folder() / "broken.xlsx";
        write_one_sheet_book(path, xml);
        spreadsheet book;
        book.current().set_text(1, 1, "kept");
        // Written out instead of EXPECT_THROW because the message matters as well: it must name
        // the part that is broken. ADD_FAILURE is reached only when the load does not throw.
        try {
            book.load_file(path.string());
            ADD_FAILURE() << "read";
        } catch (const platform::spreadsheet_error& e) {
            EXPECT_NE(std::string(e.what()).find("bad XML in xl/worksheets/s.xml"), std::string::npos) << e.what();
        }
        EXPECT_EQ(book.text(), "kept");
    }
}

TEST(spreadsheet_xlsx, a_sheet_part_cut_anywhere_is_refused)
{
    // Combines the kinds of syntax the reader has to get through, so that the cuts fall inside
    // each of them. It must end with the closing bracket of the root element: with a line end
    // after it, the longest cut would be a complete document and would load.
    const std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY e \"x\">]><!-- c --><worksheet><cols><col min='1' max='2' "
        "width=\"9\" customWidth=\"1\"/></cols><sheetViews><sheetView><selection activeCell=\"B2\"/></sheetView>"
        "</sheetViews><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>a&amp;&#x41;</t></r></is></c>"
        "<c r=\"B1\" t=\"s\"><v>1</v></c><c><v><![CDATA[2]]></v></c></row></sheetData></worksheet>";
    // Runs over the proper beginnings only, from the empty text to the one short by a single
    // character. The whole text is loaded after the loop, which shows that the cutting alone
    // caused the refusals.
    for (std::size_t cut = 0; cut < xml.size(); ++cut) {
        SCOPED_TRACE(cut);
        const auto path = scratch_folder() / "cut.xlsx";
        write_one_sheet_book(path, xml.substr(0, cut));
        spreadsheet book;
        EXPECT_THROW(book.load_file(path.string()), platform::spreadsheet_error);
    }
    const auto path = scratch_folder() / "whole.xlsx";
    write_one_sheet_book(path, xml);
    spreadsheet book;
    book.load_file(path.string());
    EXPECT_EQ(book.current().text(1, 1), "a&A");
    EXPECT_EQ(book.current().text(1, 2), "one");
    EXPECT_EQ(book.current().number(1, 3), 2);
    EXPECT_EQ(book.current().row(), 2);
    // One col element covers columns 1 to 2, so column 2 gets the width as well. A width from a
    // file is taken as it stands, without the conversion made on saving.
    EXPECT_EQ(book.current().column_width(2), 9);
}

/// A workbook whose sheets all point at the part `sheet_xml`, with the shared strings `strings`.
void write_shared_part_book(const std::filesystem::path& path, int sheets, const std::string& sheet_xml,
                            const std::string& strings = {})
{
    std::string rels =
        R"(<Relationships><Relationship Id="p" Type="x/worksheet" Target="worksheets/s.xml"/>)";
    // Without strings both the relationship and the part are left out, so the workbook never
    // refers to a part that is not in the archive.
    if (!strings.empty()) rels += R"(<Relationship Id="t" Type="x/sharedStrings" Target="strings.xml"/>)";
    rels += "</Relationships>";
    std::string workbook = R"(<workbook xmlns:r="r"><sheets>)";
    // The sheets differ in name only; each points to the relationship "p" and so to the same part.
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
        // The cells carry no reference, so the row has to change before the column limit of 16384.
        // With 400,001 cells this gives 40 full rows and one with a single cell.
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
    // Each file is small on disk for what it expands to. The second case comes to 3 * 400,001 =
    // 1,200,003 cells, so the limit has to count across sheets and not for each part. The third
    // has few cells but 9,000 * 32,000 = 288 million bytes of text once the string is put into
    // each of them.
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
            // The common start of the messages for the different limits. It tells a refusal for
            // size from one for broken XML, which would pass a bare check for the exception type.
            EXPECT_NE(std::string(e.what()).find("Unreadable workbook: more than"), std::string::npos)
                << e.what();
        }
        // The case with three sheets must not leave some of them behind: the workbook still has
        // its one sheet and the text in it.
        EXPECT_EQ(book.sheet_count(), 1);
        EXPECT_EQ(book.text(), "kept");
    }
}

} // namespace
