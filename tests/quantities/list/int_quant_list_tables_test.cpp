// The "Tables" menu and the report of the integral-quantity list, and the recomputation of every
// quantity on "Update".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/user_input.h"
#include "quantity_list_fixture.h"

namespace {

// Adds a reader for the sheet to the list fixture. The tables are written into the current sheet
// of the workbook window, so the tests look at cell texts instead of return values.
class QuantityListTables : public zento_test::quantity_list_test
{
  protected:
    /// The texts of column 1 of the current sheet from row 2 down to the first empty one.
    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        auto& sheet = workbook_window.book().current();
        // Stops at the first empty cell. Tables written one below the other without a gap are
        // therefore returned as one sequence, including those of earlier menu clicks.
        for (int row = 2; !sheet.text(row, 1).empty(); ++row) out.push_back(sheet.text(row, 1));
        return out;
    }
};

// What one menu entry is expected to write. A null text means that this line is not compared.
struct table_case
{
    const char* entry;
    std::size_t lines;
    const char* first;
    const char* sample; ///< a line somewhere in the table
};

TEST_F(QuantityListTables, EachEntryAppendsItsTableToTheCurrentSheet)
{
    const table_case cases[] = {
        {"S", 20, "       300  0.0050", nullptr},
        {"S*V", 41, "       380  0.0000", "       560  9.4306"},
        {"Color-matching functions (2°)", 81, nullptr, "       555  0.5121 1.0000 0.0057"},
        {"Color-matching functions (10°)", 81, nullptr, nullptr},
        {"A spectrum", 81, nullptr, "       560   100.0"},
        {"D65 spectrum", 81, nullptr, "       560   100.0"},
        {"C spectrum", 81, nullptr, "       560   100.0"},
        {"Test", 52, nullptr, nullptr},
    };
    // Number of lines already on the sheet. It is 20 after the first table and 20 + 41 = 61 after
    // the second, and marks where the next one begins.
    std::size_t before = 0;
    for (const table_case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(platform::click_menu(quantities, {"Tables", c.entry}));
        const std::vector<std::string> all = lines();
        ASSERT_EQ(all.size(), before + c.lines);
        const std::vector<std::string> table(all.begin() + std::ptrdiff_t(before), all.end());
        before = all.size();
        if (c.first) {
            EXPECT_EQ(table.front(), c.first);
        }
        if (c.sample) {
            EXPECT_NE(std::find(table.begin(), table.end(), c.sample), table.end());
        }
        // Lines of equal length keep the columns aligned.
        const std::size_t width = table.front().size();
        for (const std::string& l : table) EXPECT_EQ(l.size(), width) << l;
    }
}

TEST_F(QuantityListTables, ReportListsTheGrid)
{
    // The spectrum exists before the quantities are added, so both are bound to it and the report
    // can show its name.
    spectrum_named("Pane");
    add("g");
    add("U");
    quantities.write_report(workbook_window, 1);
    const std::string sheet = "Integral quantities";
    EXPECT_EQ(workbook_window.read_cell_text(sheet, 1, 1), sheet);
    // The headings are in row 3 and the quantities start in row 4. Sheet columns are one higher
    // than grid columns, so the value of grid column 1 is in column 2.
    EXPECT_EQ(workbook_window.read_cell_text(sheet, 3, 2), "Value");
    EXPECT_EQ(workbook_window.read_cell_text(sheet, 3, 8), "Weight");
    EXPECT_EQ(workbook_window.read_cell_text(sheet, 4, 1), "  1");
    EXPECT_EQ(workbook_window.read_cell_text(sheet, 4, 3), "g");
    EXPECT_EQ(workbook_window.read_cell_text(sheet, 5, 3), "U");
    EXPECT_EQ(workbook_window.read_cell_text(sheet, 5, 4), "Pane");
    EXPECT_FALSE(workbook_window.read_cell_text(sheet, 1, 5).empty());
}

TEST_F(QuantityListTables, UpdateComputesEveryBoundQuantity)
{
    // Air on glass of index 1.5 reflects 4 % at every wavelength.
    spectrum_named("Glass").recalc();
    quantities::integral_quantity& r = add("Light reflectance (D65)");
    quantities::integral_quantity& unbound = add("Light reflectance (A)");
    // New quantities are bound on creation, so this one has to be released by hand. Its 7 must
    // then survive compute_all().
    unbound.bind_spectrum(-1);
    unbound.value = 7;
    quantities.compute_all();
    EXPECT_NEAR(r.value, 0.04f, 1e-5f);
    EXPECT_EQ(unbound.value, 7.0f);
    // Clears the result, so that the check below can only pass if the menu entry computes it
    // again.
    r.value = 0;
    ASSERT_TRUE(platform::click_menu(quantities, {"Update"}));
    EXPECT_NEAR(r.value, 0.04f, 1e-5f);
    EXPECT_EQ(cell(1, 1), "    0.0400 ");
}

} // namespace
