// The collector's workbook exchange: the six layouts from small sheets with their names, parameters,
// sort and legend mode; damaged blocks; the unit cell; the exports read back by the parameter imports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/collector/collector_main.h"
#include "framework/objects/object_fixture.h"
#include "framework/plot/drawing_state.h"
#include "platform/user_input.h"

namespace {

using namespace framework;

// A test writes a block into the current sheet, puts the current cell on its top left corner and
// runs an import of Tcollector_main, which starts reading there. Results are then taken from the
// collector's own spectrum or from its spectra list.
class collector_workbook : public zento_test::drawing_test
{
  protected:
    platform::sheet& sheet() { return workbook_window.book().current(); }
    /// Fills the sheet from (row, col): numbers as numbers, other texts as texts, "" left empty.
    void fill(int row, int col, const std::vector<std::vector<std::string>>& rows)
    {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::string& t = rows[r][c];
                // Needed before the conversion: strtod on "" leaves end at the terminating zero,
                // so the cell would get the number 0 instead of staying empty.
                if (t.empty()) continue;
                char* end = nullptr;
                const double v = std::strtod(t.c_str(), &end);
                const int rr = row + static_cast<int>(r), cc = col + static_cast<int>(c);
                // The whole text must be consumed to count as a number; "nm", "_" and "oops" stop
                // earlier and are stored as texts.
                if (end && *end == 0)
                    sheet().set_number(rr, cc, v);
                else
                    sheet().set_text(rr, cc, t);
            }
    }
    /// The same block lying in rows instead of columns.
    static std::vector<std::vector<std::string>> transposed(const std::vector<std::vector<std::string>>& rows)
    {
        std::vector<std::vector<std::string>> out;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                // The result grows as cells arrive, and places missing from a shorter row stay "",
                // which fill() leaves empty. {{"1", "10"}, {"2", "20"}} becomes {{"1", "2"},
                // {"10", "20"}}.
                if (out.size() <= c) out.resize(c + 1);
                if (out[c].size() <= r) out[c].resize(r + 1);
                out[c][r] = rows[r][c];
            }
        return out;
    }
};

struct record_expectation
{
    std::string name;
    float parameter;
    std::vector<float> values;
};

struct layout_case
{
    const char* menu_item;
    bool rows; ///< the block lies in rows (left to right)
    std::vector<std::vector<std::string>> block; ///< as columns: one inner vector a sheet row
    std::vector<record_expectation> records;     ///< in list order
    // Expected after the import. The mode is set to 1 beforehand, so a 2 shows that the import
    // switched it, here with the downwards parameter layout.
    std::int32_t legend_mode;
};

TEST_F(collector_workbook, the_six_layouts_give_their_spectra)
{
    const std::vector<std::vector<std::string>> xy = {{"1", "10"}, {"2", "20"}, {"3", "30"}};
    const std::vector<std::vector<std::string>> xyy = {{"1", "10", "5"}, {"2", "20", "6"}, {"3", "30", "7"}};
    // The top row has "_" in the corner and one parameter above each y column; the x values start
    // a row lower.
    const std::vector<std::vector<std::string>> pxyy = {
        {"_", "20", "10"}, {"1", "10", "5"}, {"2", "20", "6"}, {"3", "30", "7"}, {"4", "40", "8"}};
    const layout_case cases[] = {
        {"Workbook/Import xy downwards", false, xy, {{"no name", 0, {10, 20, 30}}}, 1},
        {"Workbook/Import xy from left to right", true, xy, {{"no name", 0, {10, 20, 30}}}, 1},
        // New records go in front of the selected first row: the columns end up in reverse order.
        {"Workbook/Import x y1 y2 ... downwards", false, xyy,
         {{"no name", 0, {5, 6, 7}}, {"no name", 0, {10, 20, 30}}}, 1},
        {"Workbook/Import x y1 y2 ... from left to right", true, xyy,
         {{"no name", 0, {5, 6, 7}}, {"no name", 0, {10, 20, 30}}}, 1},
        // The parameter layouts sort by parameter: column 2 (10) before column 1 (20).
        {"Workbook/Import _ p1 p2 ... x y1 y2 ... downwards", false, pxyy,
         {{"Column 2", 10, {5, 6, 7, 8}}, {"Column 1", 20, {10, 20, 30, 40}}}, 2},
        {"Workbook/Import _ p1 p2 ... x y1 y2 ... from left to right", true, pxyy,
         {{"Row 2", 10, {5, 6, 7, 8}}, {"Row 1", 20, {10, 20, 30, 40}}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu_item);
        // The cases share one sheet, and cells left from a longer block would be read as part of
        // the next one.
        sheet().clear();
        // With the block at row 3, column 2, the first y column of a downwards block lies in sheet
        // column 3 but is still called "Column 1": the names count inside the block.
        fill(3, 2, c.rows ? transposed(c.block) : c.block);
        sheet().set_current(3, 2);
        Tcollector_main w;
        w.legend.mode = 1;
        ASSERT_TRUE(platform::click_menu(w, c.menu_item));
        EXPECT_TRUE(message_texts().empty());
        ASSERT_EQ(w.spectra_list->item_count(), static_cast<int>(c.records.size()));
        for (std::size_t k = 0; k < c.records.size(); ++k) {
            const Tspectrum_object& s = *w.spectra_list->spectrum(static_cast<int>(k));
            EXPECT_EQ(s.parameter, c.records[k].parameter) << k;
            EXPECT_EQ(s.values, c.records[k].values) << k;
            EXPECT_EQ(s.xmin, 1) << k;
            EXPECT_EQ(s.xmax, static_cast<float>(c.records[k].values.size())) << k;
            EXPECT_TRUE(s.active);
            EXPECT_EQ(s.name, c.records[k].name) << k;
        }
        EXPECT_EQ(w.legend.mode, c.legend_mode);
        // Being back at the start cell lets a further import follow without setting the cell
        // again, which the next test relies on.
        if (c.records.size() > 1) {
            EXPECT_EQ(sheet().row(), 3) << "back at the start cell";
            EXPECT_EQ(sheet().col(), 2);
        }
    }
}

TEST_F(collector_workbook, columns_are_named_by_their_number_and_files_say_workbook)
{
    fill(1, 1, {{"1", "10", "5"}, {"2", "20", "6"}, {"3", "30", "7"}});
    sheet().set_current(1, 1);
    Tcollector_main w;
    w.Importxy1y21Click();
    ASSERT_EQ(w.spectra_list->item_count(), 2);
    EXPECT_EQ(w.spectra_list->spectrum(0)->file_name, "Column 2");
    EXPECT_EQ(w.spectra_list->spectrum(1)->file_name, "Column 1");
    // No set_current here: the import above has returned to cell 1, 1, so this one reads the same
    // x with the first y column. Its record goes in front, at index 0.
    w.Import2Click();
    EXPECT_EQ(w.spectra_list->spectrum(0)->file_name, "Workbook");
}

TEST_F(collector_workbook, the_parameter_block_goes_out_and_comes_back)
{
    fill(1, 1, {{"_", "10", "20"}, {"100", "1", "5"}, {"200", "2", "6"}, {"300", "3", "7"}, {"400", "4", "8"}});
    sheet().set_current(1, 1);
    Tcollector_main w;
    w.Importp1p2xy1y21Click();
    ASSERT_EQ(w.spectra_list->item_count(), 2);
    // The parameters 10 and 20 already ascend, so sorting puts column 1 first; insertion in front
    // without sorting would put column 2 first.
    EXPECT_EQ(w.spectra_list->spectrum(0)->name, "Column 1");
    EXPECT_EQ(w.spectra_list->spectrum(1)->name, "Column 2");
    EXPECT_EQ(w.legend.mode, 2);
    EXPECT_EQ(w.no_points, 4);
    EXPECT_EQ(w.spectral_unit, spectral_units::none) << "no unit cell below the x values";

    // Out at an empty cell: the collector's grid as x, the parameters above the columns.
    sheet().set_current(10, 1);
    ASSERT_TRUE(platform::click_menu(w, "Workbook/Export _ p1 p2 ... x y1 y2 ... downwards"));
    EXPECT_TRUE(sheet().text(10, 1).empty());
    // The 0 in the corner is a filler that the loop skips, because the export leaves that cell
    // empty.
    const double expected[5][3] = {{0, 10, 20}, {100, 1, 5}, {200, 2, 6}, {300, 3, 7}, {400, 4, 8}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (r || c) {
                EXPECT_EQ(sheet().number(10 + r, 1 + c), expected[r][c]) << r << "," << c;
            }

    // And back in, also from left to right.
    sheet().set_current(20, 1);
    // The same data turned: row 20 holds the x values from column 2 on, rows 21 and 22 begin with
    // the parameters 10 and 20. The last value, 8, therefore lies in row 22, column 5.
    w.export_workbook_row();
    EXPECT_EQ(sheet().number(20, 2), 100);
    EXPECT_EQ(sheet().number(21, 1), 10);
    EXPECT_EQ(sheet().number(22, 5), 8);
    Tcollector_main back;
    sheet().set_current(20, 1);
    back.Importp1p2xy1y2fromlefttoright1Click();
    ASSERT_EQ(back.spectra_list->item_count(), 2);
    EXPECT_EQ(back.spectra_list->spectrum(0)->values, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(back.spectra_list->spectrum(1)->values, (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(back.spectra_list->spectrum(1)->parameter, 20);
}

TEST_F(collector_workbook, descending_and_unequal_x_make_an_ascending_equidistant_grid)
{
    // x 4, 1, 2 after sorting 1, 2, 4: points at 1, 2.5, 4.
    fill(1, 1, {{"4", "40"}, {"1", "10"}, {"2", "20"}, {""}, {"nm"}});
    sheet().set_current(1, 1);
    Tcollector_main w;
    ASSERT_TRUE(w.import_workbook_from_col(1));
    EXPECT_EQ(w.xmin, 1);
    EXPECT_EQ(w.xmax, 4);
    // Three points from 1 to 4 give a step of 1.5. The point 2.5 lies a quarter of the way from x
    // = 2 to x = 4, so linear interpolation gives 20 + 0.25 * 20 = 25.
    EXPECT_EQ(w.y_values, (std::vector<float>{10, 25, 40}));
    EXPECT_EQ(w.spectral_unit, spectral_units::nanometre) << "the text two cells below the last x";

    // This also removes the unit text, so the same collector has to go back from nanometre to
    // none.
    sheet().clear();
    fill(1, 1, {{"30", "3"}, {"20", "2"}, {"10", "1"}});
    sheet().set_current(1, 1);
    ASSERT_TRUE(w.import_workbook_from_col(1));
    EXPECT_EQ(w.xmin, 10);
    EXPECT_EQ(w.xmax, 30);
    EXPECT_EQ(w.y_values, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(w.spectral_unit, spectral_units::none);
}

TEST_F(collector_workbook, a_damaged_block_adds_no_record)
{
    struct damaged
    {
        const char* what;
        std::vector<std::vector<std::string>> block;
        // Both y columns share the x column, so damage in x gives two messages and damage in one y
        // column gives one.
        std::vector<std::string> messages;
        // A column that reads well is kept even when its neighbour fails.
        int records;           ///< of the two y columns
        bool first_pair_reads; ///< x with the first y column
    };
    // Two points are too few, while the three of the other tests suffice. Equal x values span no
    // range for a grid, so that block fails although all its cells are numbers.
    const damaged cases[] = {
        {"an empty x cell in the middle ends the column after two points",
         {{"1", "10", "5"}, {"2", "20", "6"}, {"", "30", "7"}, {"4", "40", "8"}},
         {"Warning: not enough data points!", "Warning: not enough data points!"},
         0, false},
        {"a text among the y values of one column",
         {{"1", "10", "5"}, {"2", "oops", "6"}, {"3", "30", "7"}},
         {"Error occured during reading data !"},
         1, false},
        {"an empty y cell of one column",
         {{"1", "10", "5"}, {"2", "20", ""}, {"3", "30", "7"}},
         {"Error occured during reading data !"},
         1, true},
        {"a text among the x values",
         {{"1", "10", "5"}, {"x", "20", "6"}, {"3", "30", "7"}},
         {"Error occured during reading data !", "Error occured during reading data !"},
         0, false},
        {"all x equal", {{"1", "10", "5"}, {"1", "20", "6"}, {"1", "30", "7"}},
         {"Error occured during reading data !", "Error occured during reading data !"},
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host().clear_messages();
        sheet().clear();
        fill(1, 1, c.block);
        sheet().set_current(1, 1);
        Tcollector_main w;
        const std::vector<float> before = w.y_values;
        w.Importxy1y21Click();
        EXPECT_EQ(message_texts(), c.messages);
        EXPECT_EQ(w.spectra_list->item_count(), c.records);
        if (c.records == 0) {
            EXPECT_EQ(w.y_values, before) << "the collector's spectrum unchanged";
        }
        // The same through the one-pair import.
        host().clear_messages();
        sheet().set_current(1, 1);
        w.Import2Click();
        // The list still holds the records of the first import: the empty y cell ends at 1 + 1 =
        // 2, the text among the y values at 1 + 0 = 1.
        EXPECT_EQ(w.spectra_list->item_count(), c.records + (c.first_pair_reads ? 1 : 0));
    }
}

TEST_F(collector_workbook, without_a_workbook_nothing_happens)
{
    // With this pointer null, the three imports and the export have to return silently, without a
    // record or a message.
    framework::report_window = nullptr;
    Tcollector_main w;
    w.Importxy1y21Click();
    w.Importp1p2xy1y21Click();
    w.Import2Click();
    w.export_workbook();
    EXPECT_EQ(w.spectra_list->item_count(), 0);
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
