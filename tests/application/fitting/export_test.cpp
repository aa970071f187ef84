// The export of fit results into "Fit results": the question on a sheet of another layout, one column
// per export, the free column found by the Deviation row, and the function rows.
#include <gtest/gtest.h>

#include "application/fitting/export/fit_results_export.h"
#include "fitting_fixture.h"

namespace {

namespace k = framework::fit_parameter_kinds;
using application::export_fit_results;

/// User functions with fixed texts and values.
class functions_double : public application::fit_results_functions
{
  public:
    std::vector<std::string> texts{"f1", "f2"};
    std::vector<double> values{10, 20};
    int evaluations = 0;
    // The number of texts sets the number of function rows, so values needs at least as many
    // entries.
    int function_count() override { return int(texts.size()); }
    std::string function_text(int i) override { return texts[std::size_t(i)]; }
    double function_value(int i) override
    {
        ++evaluations;
        return values[std::size_t(i)];
    }
};

// Exports a list of two master parameters, "A" and "D", with one spectrum and two functions. The
// source points at the fixture's members, so a test can change them between two exports.
class fit_export : public zento_test::fitting_test
{
  protected:
    void SetUp() override
    {
        fitting_test::SetUp();
        // Needs the links made by the base SetUp, and must come before the spectrum and the
        // masters are used below.
        build_configuration();
        spectra.spectrum(0)->set_caption("R");
        spectra.spectrum(0)->experiment->Importdialog.file_name = "sample.dat";
        list.new_fit_parameter(k::master, 0, -1, -1, -1);
        list.new_fit_parameter(k::master, 1, -1, -1, -1)->value = 0.25f;
        source.spectra = &spectra;
        source.parameters = &list;
        source.functions = &functions;
        source.sample_id = "S1";
        source.deviation = 0.5f;
    }
    std::string text(int row, int col) { return workbook_window.read_cell_text("Fit results", row, col); }
    double number(int row, int col) { return workbook_window.read_cell_number("Fit results", row, col); }
    // Counts the erase question alone, so other messages, such as the one after a refusal, do not
    // disturb the number.
    std::size_t questions()
    {
        std::size_t n = 0;
        for (const auto& m : host().messages())
            n += m.text == application::erase_worksheet_question;
        return n;
    }
    functions_double functions;
    application::fit_results_source source;
};

TEST_F(fit_export, TheFirstExportAsksWritesTheTitlesAndColumnTwo)
{
    // The answer is queued first because the question comes up inside the export call.
    host().script_answer(platform::message_answer::yes);
    ASSERT_TRUE(export_fit_results(workbook_window, source));
    EXPECT_EQ(questions(), 1u);
    // Entry r belongs to row r + 1: five heading rows, the spectrum in row 7, the parameters in
    // rows 9 and 10 and the functions in rows 12 and 13, with an empty row between the groups.
    const std::vector<std::string> titles{"Fit results", "Sample", "Parameter", "Deviation", "Info", "", "R", "",
                                          "A", "D", "", "f1", "f2"};
    for (std::size_t r = 0; r < titles.size(); ++r)
        EXPECT_EQ(text(int(r) + 1, 1), titles[r]) << r + 1;
    EXPECT_EQ(text(1, 2), "");
    EXPECT_EQ(text(2, 2), "S1");
    EXPECT_EQ(text(3, 2), "---");
    EXPECT_DOUBLE_EQ(number(4, 2), 0.5);
    EXPECT_EQ(text(7, 2), "sample.dat");
    // Row 10 is "D" with the value set in SetUp, and row 13 below is the second function.
    EXPECT_DOUBLE_EQ(number(10, 2), 0.25);
    EXPECT_DOUBLE_EQ(number(13, 2), 20.0);
}

TEST_F(fit_export, FurtherExportsFillTheNextColumnsWithoutAsking)
{
    host().script_answer(platform::message_answer::yes);
    ASSERT_TRUE(export_fit_results(workbook_window, source));
    source.sample_id.clear(); // an empty sample ID must not make its column look free
    ASSERT_TRUE(export_fit_results(workbook_window, source));
    source.sample_id = "S3";
    functions.texts[0] = "renamed"; // function rows are not compared
    ASSERT_TRUE(export_fit_results(workbook_window, source));
    EXPECT_EQ(questions(), 1u);
    EXPECT_EQ(text(2, 2), "S1");
    EXPECT_EQ(text(2, 3), "");
    // The second export filled column 3 although its sample cell is empty. The 0.5 in row 4 marks
    // the column as used, so the third export goes to column 4.
    EXPECT_DOUBLE_EQ(number(4, 3), 0.5);
    EXPECT_EQ(text(2, 4), "S3");
    // The renamed function neither raises the question nor replaces the title already in the
    // sheet.
    EXPECT_EQ(text(12, 1), "f1");
}

TEST_F(fit_export, AChangedConfigurationAsksAndNoKeepsTheSheet)
{
    host().script_answer(platform::message_answer::yes);
    ASSERT_TRUE(export_fit_results(workbook_window, source));
    // A third parameter needs row 11, which is the empty row before the functions in the present
    // sheet, so the layouts no longer match.
    list.new_fit_parameter(k::material, 2, -1, -1, 1);
    host().script_answer(platform::message_answer::no);
    EXPECT_FALSE(export_fit_results(workbook_window, source));
    EXPECT_EQ(questions(), 2u);
    EXPECT_EQ(message_texts().back(), "No data written to the worksheet!");
    EXPECT_EQ(text(2, 2), "S1");
    // After the refusal the old layout is intact: row 11 is still empty and the functions still
    // begin in row 12.
    EXPECT_EQ(text(11, 1), "");
    EXPECT_EQ(text(12, 1), "f1");

    // The sheet kept its old layout, so the next export meets the same difference and needs an
    // answer again.
    host().script_answer(platform::message_answer::yes);
    source.sample_id = "S2";
    ASSERT_TRUE(export_fit_results(workbook_window, source));
    EXPECT_EQ(text(11, 1), list.cell_name(3, 2));
    EXPECT_EQ(text(2, 2), "S2"); // the earlier columns went with the old layout
    EXPECT_EQ(text(2, 3), "");
}

TEST_F(fit_export, WithoutFunctionsAndMeasuredDataTheRowsStayEmpty)
{
    source.functions = nullptr;
    spectra.spectrum(0)->experiment->Importdialog.file_name.clear();
    host().script_answer(platform::message_answer::yes);
    ASSERT_TRUE(export_fit_results(workbook_window, source));
    EXPECT_EQ(text(7, 2), "");
    EXPECT_EQ(text(12, 1), "");
    // Row 10 is the last parameter; without functions, neither the separating row nor any title
    // follows it.
    EXPECT_EQ(workbook_window.book().current().last_row(), 10);
}

} // namespace
