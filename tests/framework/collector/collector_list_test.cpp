// The list of spectra without a collector: its grid texts, right clicks and typed edits, the factory's
// insertion rule, autocolour, sorting, the unit menu and its own stream record.
#include <gtest/gtest.h>

#include "framework/collector/collector_list.h"
#include "framework/objects/stream_version.h"
#include "framework/objects/object_fixture.h"
#include "platform/user_input.h"

namespace {

using collector_list = zento_test::object_test;
using framework::Tcollector_list;

// Row 0 of the grid holds the titles, so the spectrum with index k stands in row k + 1 and the
// rows run from 1 to the item count.
std::vector<std::string> column(Tcollector_list& list, int c)
{
    std::vector<std::string> texts;
    for (int r = 1; r <= list.item_count(); ++r)
        texts.push_back(list.cell_name(r, c));
    return texts;
}

/// A new spectrum at the end: the selected row lies past the last spectrum.
framework::Tspectrum_object* append_spectrum(Tcollector_list& list)
{
    // The title row, the spectra and one blank row: with two spectra that makes four rows, of
    // which row 3 is selected. The row count has to grow first, otherwise the row to be selected
    // does not exist yet.
    list.grid->set_row_count(list.item_count() + 2);
    list.grid->set_row(list.item_count() + 1);
    return list.new_item_and_pointer("Spectrum");
}

// ASSERT_TRUE requires a function that returns void and leaves only this helper, so after a failed
// click the calling test still runs on to its own checks.
void right_clicks(Tcollector_list& list, int col, int row, int n)
{
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(platform::mouse_down_on_cell(*list.grid, platform::mouse_button::right, {}, col, row));
}

TEST_F(collector_list, ANewListHasItsCaptionColumnsAndMenus)
{
    Tcollector_list list;
    EXPECT_EQ(list.caption(), "List of spectra");
    EXPECT_EQ(list.grid->col_count(), 8);
    // The 120 of column 5 comes up again in the stream test as the width that stays when a record
    // carries none.
    const std::vector<int> widths = {20, 51, 46, 56, 48, 120, 190, 92};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(list.grid->col_width(c), widths[static_cast<std::size_t>(c)]);
    std::vector<std::string> titles;
    for (int c = 0; c < 8; ++c)
        titles.push_back(list.column_name(c));
    EXPECT_EQ(titles, (std::vector<std::string>{"", "Parameter", "Color", "Line Type", "Active", "Name", "Filename",
                                                "Spectral Unit"}));
    EXPECT_EQ(list.OpenDialog1.filter, "Collector spectra list|*.csl|All files|*.*");
    EXPECT_FALSE(list.EditItem1->visible);
    EXPECT_EQ(list.NewItem1->caption, "New and import");
    // Without a collector the import items do nothing.
    EXPECT_TRUE(platform::click_menu(list, {"New and import"}));
    EXPECT_TRUE(platform::click_menu(list, {"Import"}));
    EXPECT_EQ(list.item_count(), 0);
}

// The new spectrum goes in front of the selected row, or to the end if that row holds none. The
// order of the names in column 5 shows which of the two happened.
TEST_F(collector_list, TheFactoryKnowsOnlySpectraAndPutsThemBeforeTheSelectedRow)
{
    Tcollector_list list;
    list.new_item("Spectrum");
    list.spectrum(0)->name = "first";
    list.new_item("Spectrum"); // row 1 is selected: in front of it
    list.spectrum(0)->name = "second";
    append_spectrum(list)->name = "third"; // the selected row holds no spectrum: appended
    EXPECT_EQ(column(list, 5), (std::vector<std::string>{"second", "first", "third"}));
    const auto& fresh = *list.spectrum(2);
    EXPECT_EQ(fresh.no_points, 0);
    EXPECT_EQ(fresh.type_name, "Spectrum");
    EXPECT_FALSE(fresh.active);
    // The type name is compared with its case. An unknown name gives a null pointer and a warning
    // and leaves the list as it was, so callers have to expect null.
    EXPECT_EQ(list.new_item_and_pointer("spectrum"), nullptr);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Warning: Object of type spectrum could not be created!"});
    EXPECT_EQ(list.item_count(), 3);
}

// The second row is clicked and the first serves as a control. Each loop has enough clicks to go
// once round the cycle of its column and show where it starts again.
TEST_F(collector_list, RightClicksStepTheValuesOfTheClickedCell)
{
    Tcollector_list list;
    list.new_item("Spectrum");
    list.new_item("Spectrum");
    list.show();
    std::vector<std::string> line_types, colours, units;
    // Starting at 0, the line type goes through 1 to 8, skips 9 and 10, and goes on from 11 to 16.
    // These are 14 values, and the 15th click returns to 1, not to 0.
    for (int i = 0; i < 15; ++i) {
        right_clicks(list, 3, 2, 1);
        line_types.push_back(list.cell_name(2, 3));
    }
    EXPECT_EQ(line_types, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "11", "12", "13", "14",
                                                    "15", "16", "1"}));
    // Unlike the line type, the colour does come back to 0: nine clicks lead through 1 to 8 and
    // then to the starting value.
    for (int i = 0; i < 9; ++i) {
        right_clicks(list, 2, 2, 1);
        colours.push_back(list.cell_name(2, 2));
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "0"}));
    for (int i = 0; i < 5; ++i) {
        right_clicks(list, 7, 2, 1);
        units.push_back(list.cell_name(2, 7));
    }
    EXPECT_EQ(units, (std::vector<std::string>{"nm", "eV", "micron", "THz", "1/cm"}));
    right_clicks(list, 4, 2, 1);
    EXPECT_EQ(list.cell_name(2, 4), "active");
    // Two clicks lead from 0 to 2, so one click adds 1 to the parameter.
    right_clicks(list, 1, 2, 2);
    EXPECT_EQ(list.cell_name(2, 1), "2");
    EXPECT_EQ(list.selected_row(), 2);
    // The first row was never touched, and clicks on the title row change nothing.
    right_clicks(list, 3, 0, 1);
    EXPECT_EQ(list.cell_name(1, 3), "0");
    EXPECT_EQ(list.cell_name(1, 4), "inactive");
}

TEST_F(collector_list, TypedTextsChangeParameterColourLineTypeAndNameOnly)
{
    Tcollector_list list;
    list.new_item("Spectrum");
    struct typed
    {
        int column;
        const char* text;
        const char* shown;
    };
    // The cases run in this order on one spectrum, so a refused text must show what the case
    // before it left: abc keeps 1500, 5.5 keeps the colour 5 and x keeps the line type 13. The
    // long fraction is shown with seven significant digits.
    const typed cases[] = {{1, "1.5e3", "1500"}, {1, "abc", "1500"}, {1, "0.1234567891", "0.1234568"},
                           {2, "5", "5"},        {2, "5.5", "5"},    {3, "13", "13"},
                           {3, "x", "13"},       {5, "Sample A", "Sample A"}, {6, "file", ""},
                           {7, "eV", "1/cm"},    {4, "active", "inactive"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        list.gridSetEditText(c.column, 1, c.text);
        EXPECT_EQ(list.cell_name(1, c.column), c.shown);
    }
    // Row 2 lies past the only spectrum; the text must neither reach another spectrum nor create
    // one.
    list.gridSetEditText(5, 2, "no spectrum there"); // ignored
    EXPECT_EQ(list.item_count(), 1);
}

// Autocolour goes through the six colours 1, 2, 3, 4, 6 and 7 and raises the line type by 2 after
// each round. Spectrum 13 opens the third round and so has colour 1 and line type 5.
TEST_F(collector_list, AutocolourSortAndTheUnitMenu)
{
    Tcollector_list list;
    for (int i = 0; i < 13; ++i)
        append_spectrum(list);
    ASSERT_TRUE(platform::click_menu(list, {"&Autocolor"}));
    EXPECT_EQ(column(list, 2), (std::vector<std::string>{"1", "2", "3", "4", "6", "7", "1", "2", "3", "4", "6",
                                                         "7", "1"}));
    EXPECT_EQ(column(list, 3), (std::vector<std::string>{"1", "1", "1", "1", "1", "1", "3", "3", "3", "3", "3",
                                                         "3", "5"}));

    Tcollector_list sorted;
    // The 3 occurs twice, for s0 and s2. Equal parameters must keep their earlier order, so s0
    // stays in front of s2 after sorting.
    const float parameters[] = {3, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        auto* s = append_spectrum(sorted);
        s->parameter = parameters[i];
        s->name = "s" + std::to_string(i);
        s->xmin = 500;
        s->xmax = 5000;
        s->set_no_points(2);
        s->values = {1, 2};
    }
    ASSERT_TRUE(platform::click_menu(sorted, {"&Sort"}));
    EXPECT_EQ(column(sorted, 5), (std::vector<std::string>{"s1", "s3", "s0", "s2"}));
    ASSERT_TRUE(platform::click_menu(sorted, {"Set all spectral units", "nm"}));
    EXPECT_EQ(column(sorted, 7), std::vector<std::string>(4, "nm"));
    // The menu changes the unit label alone: limits and values stay as they are and are not
    // converted.
    EXPECT_EQ(sorted.spectrum(0)->xmin, 500.0f);
    EXPECT_EQ(sorted.spectrum(0)->values, (std::vector<float>{1, 2}));

    framework::plot_parameters record;
    sorted.spectrum(1)->line_type = 4;
    sorted.spectrum(1)->colour = 6;
    sorted.set_plotpara(1, record);
    EXPECT_EQ(record.line_mode, 4);
    EXPECT_EQ(record.pen_data, 6);
    // The three grid points are 500, 2750 and 5000 nm. The middle one lies halfway between the two
    // points of the spectrum, which gives 1.5.
    EXPECT_EQ(sorted.give_selected_field(0, 3, 500, 5000, framework::spectral_units::nanometre),
              (std::vector<float>{1, 1.5f, 2}));
}

TEST_F(collector_list, TheListRecordCarriesColumnWidthsFromVersion213On)
{
    // 1.0 writes the old layout with 51-byte names and no widths. The other two lie above 2.1 and
    // write chunked strings and the widths of eight columns in 4 bytes each.
    for (const float version : {1.0f, 2.13f, 2.31001f}) {
        SCOPED_TRACE(version);
        Tcollector_list list;
        list.set_bounds(10, 20, 300, 200);
        list.grid->set_col_width(5, 77);
        for (const char* name : {"a", "b"})
            append_spectrum(list)->name = name;
        framework::write_version = version;
        platform::config_stream out;
        list.store_config(out);
        // Type name, caption, 4 positions, 2 bytes, widths, count, 2 x (type name + record), end; a short
        // name is a chunked string of one block (length and 256 bytes) or a 51-byte field.
        const std::size_t record = 4 + 2 * (version > 2.1f ? 260 : 51) + 1 + 8 + 2 + 2 + 4 + 1 + 1;
        // For version 1.0 a record takes 125 bytes and the list 144 + 2 * 156 + 1 = 457. For the
        // newer versions a record takes 543 bytes and the list 176 + 2 * 574 + 1 = 1325.
        EXPECT_EQ(out.size(), 31 + 101 + 8 + 2 + (version > 2.1f ? 32 : 0) + 2 + 2 * (31 + record) + 1);

        Tcollector_list back;
        framework::read_version = version;
        platform::config_stream in(out.bytes());
        back.load_config(in);
        EXPECT_EQ(in.remaining(), 0u);
        EXPECT_EQ(column(back, 5), (std::vector<std::string>{"a", "b"}));
        // The old record has no widths, so the default 120 of the new list remains.
        EXPECT_EQ(back.grid->col_width(5), version > 2.1f ? 77 : 120);
        EXPECT_EQ(back.left(), 10);
        EXPECT_EQ(back.grid->fixed_rows(), 1);
    }
}

TEST_F(collector_list, AnUnknownTypeNameStopsTheLoadKeepingWhatWasRead)
{
    Tcollector_list list;
    append_spectrum(list);
    append_spectrum(list);
    platform::config_stream out;
    list.store_config(out);
    auto bytes = out.bytes();
    // Offset of the second type name in the newer layout: 176 bytes of list header, then 31 + 543
    // for the first spectrum, together 750. It has to follow each change of the record's layout.
    const std::size_t second = 31 + 101 + 8 + 2 + 32 + 2 + 31 + (4 + 260 + 260 + 1 + 8 + 2 + 2 + 4 + 1 + 1);
    // The first letter of the type name is replaced, as the Xpectrum in the warning confirms. The
    // factory then refuses the name.
    bytes[second] = 'X';
    Tcollector_list back;
    platform::config_stream in(bytes);
    framework::read_version = framework::write_version;
    EXPECT_THROW(back.load_config(in), platform::stream_error);
    // The first spectrum was read completely before the error and stays in the list; the load is
    // not undone.
    EXPECT_EQ(back.item_count(), 1);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Warning: Object of type Xpectrum could not be created!"});
}

} // namespace
