/*
 * Checks a list of angle and weight pairs through its lookups, its grid, its stream record and the
 * copy handed on as samples. The fixture holds one list, which add_entries fills by appending an
 * item and then writing to it. Entries count from 1, in line with the grid, whose row 0 is the
 * heading. The record test builds the expected bytes by hand, number by number, to pin down the
 * layout. Before a record is loaded, the global read_version has to match the version it was
 * written with.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/objects/object_fixture.h"
#include "framework/objects/stream_version.h"
#include "layers/angles/angle_list.h"

namespace {

using layers::Tangle_list;

class angle_list_test : public zento_test::object_test
{
  protected:
    // new_item appends at the end, so item_count() is afterwards the index of the new entry. The
    // text passed to it has no effect on what is created.
    void add_entries(std::initializer_list<std::pair<float, float>> entries)
    {
        for (const auto& [angle, weight] : entries) {
            list.new_item("whatever");
            list.entry(list.item_count())->angle = angle;
            list.entry(list.item_count())->weight = weight;
        }
    }
    // Writes only the base object's part of the record: the qualified call bypasses the override
    // of the list.
    std::vector<std::uint8_t> object_record_of(Tangle_list& l)
    {
        platform::config_stream s;
        l.framework::Tgeneric_zento_object::store_config(s);
        return s.bytes();
    }
    Tangle_list list{&main};
};

// Appends the lowest byte first, so 76 becomes 4C 00 00 00. The conversion to unsigned keeps the
// sign bit from being spread by the shift.
void append_int32(std::vector<std::uint8_t>& out, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
// Copies the bit pattern rather than converting the value: 0.5 is 3F000000 in hexadecimal and is
// appended as 00 00 00 3F.
void append_float(std::vector<std::uint8_t>& out, float v)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    append_int32(out, bits);
}

TEST_F(angle_list_test, lookups_answer_zero_outside_the_entries)
{
    add_entries({{10.0f, 0.25f}, {20.0f, 0.75f}});
    // Valid indices are 1 and 2 here. 0, -1 and 3 answer zero and do not throw, unlike the index
    // access of the x-y table.
    EXPECT_EQ(list.get_angle(0), 0.0f);
    EXPECT_EQ(list.get_weight(0), 0.0f);
    EXPECT_EQ(list.get_angle(-1), 0.0f);
    EXPECT_EQ(list.get_angle(1), 10.0f);
    EXPECT_EQ(list.get_weight(2), 0.75f);
    EXPECT_EQ(list.get_weight(3), 0.0f);
    EXPECT_EQ(list.get_angle(3), 0.0f);

    list.set_weight(2, 3.0f);
    // Writes outside the entries are ignored, so both weights of 9 must leave no trace.
    list.set_weight(0, 9.0f);
    list.set_weight(3, 9.0f);
    EXPECT_EQ(list.get_weight(1), 0.25f);
    EXPECT_EQ(list.get_weight(2), 3.0f);
}

TEST_F(angle_list_test, new_item_appends_angle_zero_weight_one_whatever_row_is_selected)
{
    add_entries({{5.0f, 2.0f}});
    // A row is selected to show that the new item still goes to the end and not to the selection.
    list.grid->set_row(1);
    list.new_item("Field of (x,y)-data");
    ASSERT_EQ(list.item_count(), 2);
    EXPECT_EQ(list.get_angle(1), 5.0f);
    EXPECT_EQ(list.get_angle(2), 0.0f);
    EXPECT_EQ(list.get_weight(2), 1.0f);
    EXPECT_GE(list.grid->row_count(), 3);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(angle_list_test, window_shows_angle_and_weight_columns_and_hides_what_it_does_not_use)
{
    EXPECT_EQ(list.caption(), "Angle distribution");
    ASSERT_EQ(list.grid->col_count(), 3);
    EXPECT_EQ(list.grid->col_width(0), 20);
    EXPECT_EQ(list.grid->col_width(1), 76);
    EXPECT_EQ(list.grid->col_width(2), 75);
    EXPECT_EQ(list.column_name(1), "Anlge");
    EXPECT_EQ(list.column_name(2), "Weight");
    add_entries({{45.5f, 0.125f}});
    // Cells are ten characters wide with four decimals, so 45.5 has three leading blanks and 0.125
    // has four.
    EXPECT_EQ(list.cell_name(1, 1), "   45.5000");
    EXPECT_EQ(list.cell_name(1, 2), "    0.1250");
    EXPECT_EQ(list.cell_name(2, 1), "");
    EXPECT_FALSE(list.Type_selection->visible());
    EXPECT_FALSE(list.find_control("editbutton")->visible());
    EXPECT_TRUE(list.find_control("newbutton")->visible());
    EXPECT_FALSE(list.EditItem1->visible);
    EXPECT_FALSE(list.Update1->visible);

    list.NewClick(); // the button adds a row whatever the type selector shows
    EXPECT_EQ(list.item_count(), 2);
}

TEST_F(angle_list_test, grid_edits_take_valid_angles_and_weights_only)
{
    // Angles are accepted from 0 to 180 with both limits included, weights from 0 upwards. Refused
    // text leaves the entry at 12 and 1. This covers a decimal comma, empty text, numbers beyond
    // the float range, and cells outside the two columns or the one entry.
    const struct
    {
        int column;
        int row;
        const char* text;
        float angle;
        float weight;
    } cases[] = {
        {1, 1, "30", 30.0f, 1.0f},       {1, 1, " 0 ", 0.0f, 1.0f},   {1, 1, "180", 180.0f, 1.0f},
        {1, 1, "181", 12.0f, 1.0f},      {1, 1, "-1", 12.0f, 1.0f},   {1, 1, "45,5", 12.0f, 1.0f},
        {1, 1, "abc", 12.0f, 1.0f},      {1, 1, "", 12.0f, 1.0f},     {1, 1, "1e39", 12.0f, 1.0f},
        {2, 1, "0.5", 12.0f, 0.5f},      {2, 1, "0", 12.0f, 0.0f},    {2, 1, "-0.5", 12.0f, 1.0f},
        {2, 1, "1e300", 12.0f, 1.0f},    {2, 1, "2.5e3", 12.0f, 2500.0f},
        {0, 1, "5", 12.0f, 1.0f},        {3, 1, "5", 12.0f, 1.0f},    {1, 2, "5", 12.0f, 1.0f},
        {1, 0, "5", 12.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh single entry, so an accepted value cannot carry over into
        // the next case.
        list.clear();
        add_entries({{12.0f, 1.0f}});
        list.gridSetEditText(c.column, c.row, c.text);
        EXPECT_EQ(list.get_angle(1), c.angle) << c.column << " '" << c.text << "' row " << c.row;
        EXPECT_EQ(list.get_weight(1), c.weight) << c.column << " '" << c.text << "' row " << c.row;
        // Typing into row 2, below the last entry, must not create an item.
        EXPECT_EQ(list.item_count(), 1);
    }
}

TEST_F(angle_list_test, record_is_the_list_record_with_raw_angle_weight_pairs)
{
    add_entries({{10.0f, 0.5f}, {70.25f, 2.0f}, {120.0f, 0.0f}});
    platform::config_stream s;
    list.store_config(s);

    // The record starts with the base object's 147 bytes. Three column widths (12 bytes), the
    // count (2) and three pairs (24) follow, 185 bytes in all.
    std::vector<std::uint8_t> expected = object_record_of(list);
    ASSERT_EQ(expected.size(), 147u);
    append_int32(expected, 20);
    append_int32(expected, 76);
    append_int32(expected, 75);
    expected.push_back(3); // int16 count
    expected.push_back(0);
    for (const auto& [a, w] : {std::pair{10.0f, 0.5f}, {70.25f, 2.0f}, {120.0f, 0.0f}}) {
        append_float(expected, a);
        append_float(expected, w);
    }
    EXPECT_EQ(s.bytes(), expected);

    Tangle_list back(&main);
    // The receiving list already has an item. Loading has to replace it: the count afterwards is
    // 3, not 4.
    back.new_item({});
    framework::read_version = framework::program_version;
    platform::config_stream in(s.bytes());
    back.load_config(in);
    EXPECT_TRUE(in.at_end());
    ASSERT_EQ(back.item_count(), 3);
    EXPECT_EQ(back.get_angle(1), 10.0f);
    EXPECT_EQ(back.get_weight(1), 0.5f);
    EXPECT_EQ(back.get_angle(2), 70.25f);
    EXPECT_EQ(back.get_weight(2), 2.0f);
    EXPECT_EQ(back.get_angle(3), 120.0f);
    EXPECT_EQ(back.get_weight(3), 0.0f);
    EXPECT_EQ(back.grid->fixed_rows(), 1);
}

TEST_F(angle_list_test, old_records_have_no_widths_and_a_short_stream_is_an_error)
{
    add_entries({{33.0f, 1.5f}});
    {
        // The older writing version holds until the end of the block, so the store after it uses
        // the current layout again.
        framework::scoped_write_version v(2.12f);
        platform::config_stream s;
        list.store_config(s);
        Tangle_list back(&main);
        // The old record has no widths. With a newer reading version the load would take the count
        // and the first pairs for widths.
        framework::read_version = 2.12f;
        platform::config_stream in(s.bytes());
        back.load_config(in);
        EXPECT_TRUE(in.at_end());
        EXPECT_EQ(back.get_angle(1), 33.0f);
        EXPECT_EQ(back.get_weight(1), 1.5f);
    }
    platform::config_stream s;
    list.store_config(s);
    auto bytes = s.bytes();
    // Two of the four bytes of the last weight remain, so the failure comes within a number and
    // not between two entries.
    bytes.resize(bytes.size() - 2); // the last weight cut
    Tangle_list back(&main);
    framework::read_version = framework::program_version;
    platform::config_stream in(bytes);
    EXPECT_THROW(back.load_config(in), platform::stream_error);
}

TEST_F(angle_list_test, samples_copy_the_entries_in_order_and_keep_their_storage)
{
    layers::angle_samples samples;
    list.copy_samples(samples);
    EXPECT_TRUE(samples.empty());
    EXPECT_EQ(samples.weight_sum(), 0.0);

    add_entries({{10.0f, 0.5f}, {20.0f, 1.5f}});
    list.copy_samples(samples);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples.entries()[0].angle, 10.0f);
    EXPECT_EQ(samples.entries()[1].weight, 1.5f);
    EXPECT_EQ(samples.weight_sum(), 2.0);
    // The second copy has the same number of entries and must reuse the buffer. Comparing the
    // addresses shows that nothing was allocated anew, while the changed weight shows that the
    // contents were refreshed.
    const auto* storage = samples.entries().data();
    list.set_weight(1, 4.0f);
    list.copy_samples(samples);
    EXPECT_EQ(samples.entries().data(), storage);
    EXPECT_EQ(samples.entries()[0].weight, 4.0f);
}

} // namespace
