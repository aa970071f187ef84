// The element records byte by byte, the colour's version threshold, and a save and load of every
// element class the factory knows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/stream_strings.h"
#include "views/base/view_factory.h"
#include "views/pages/view_page.h"
#include "views/text/text_view.h"
#include "views/view_fixture.h"

namespace {

using views_test::views_test;
using element_record = views_test;

std::vector<std::uint8_t> int32_bytes(std::int32_t v)
{
    std::vector<std::uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

// Builds the expectation with the stream's own writers, so a comparison pins the order and number
// of the fields, not how a string or an integer is encoded.
std::vector<std::uint8_t> expected_record(const std::string& name, std::vector<std::int32_t> ints)
{
    platform::config_stream s;
    framework::write_long_string(name, s);
    for (std::int32_t v : ints)
        s.write_int32(v);
    return s.bytes();
}

TEST_F(element_record, top_before_left_and_the_colour_from_2_27)
{
    views::text_view e;
    e.name = "Abc";
    e.left = 11;
    e.top = 22;
    e.width = 33;
    e.height = 44;
    e.font_color = 0x00123456;
    {
        platform::config_stream s;
        e.store_config(s);
        // The distinct values show the order: top 22, left 11, width, height, then the colour left
        // at its default, then the font colour. The cast is needed because 0x8000000F does not fit
        // a positive int32.
        EXPECT_EQ(s.bytes(), expected_record(
                                 "Abc", {22, 11, 33, 44, static_cast<std::int32_t>(0x8000000F), 0x00123456}));
    }
    {
        framework::scoped_write_version old(2.20001f);
        platform::config_stream s;
        e.store_config(s);
        // Written as version 2.20001, the record lacks the colour, so the font colour directly
        // follows the height.
        EXPECT_EQ(s.bytes(), expected_record("Abc", {22, 11, 33, 44, 0x00123456}));
    }
    // 2.27 as a float lies below 2.27: such a file holds no colour; 2.28 does.
    const struct
    {
        float version;
        bool colour;
    } versions[] = {{2.27f, false}, {2.28f, true}, {2.20001f, false}, {2.31001f, true}};
    for (const auto& v : versions) {
        // load_config takes the version from this global, not from the stream, so it is set before
        // each load.
        framework::read_version = v.version;
        std::vector<std::int32_t> ints{7, 8, 9, 10};
        // The optional colour stands before the font colour. A reader that misjudged the version
        // would take one for the other and end at the wrong place, which at_end catches.
        if (v.colour) ints.push_back(0x00ABCDEF);
        ints.push_back(0x000000FF);
        platform::config_stream s(expected_record("Read", ints));
        views::text_view r;
        r.load_config(s);
        EXPECT_TRUE(s.at_end()) << v.version;
        EXPECT_EQ(r.top, 7);
        EXPECT_EQ(r.left, 8);
        EXPECT_EQ(r.width, 9);
        EXPECT_EQ(r.height, 10);
        // Without a stored colour the element keeps the default it was made with.
        EXPECT_EQ(r.color, v.colour ? 0x00ABCDEFu : framework::button_face_color) << v.version;
        EXPECT_EQ(r.font_color, 0x000000FFu);
    }
}

TEST_F(element_record, a_label_stores_its_colour_twice)
{
    views::external_text_view label;
    label.font_color = 0x00010203;
    label.display_text = "Thickness 100 nm";
    platform::config_stream s;
    label.store_config(s);
    platform::config_stream expected;
    framework::write_long_string("Label 1", expected);
    // The label's default rectangle and colour come first, then the font colour twice; the display
    // text closes the record.
    for (std::int32_t v :
         {100, 100, 2000, 500, static_cast<std::int32_t>(0x8000000F), 0x00010203, 0x00010203})
        expected.write_int32(v);
    framework::write_long_string("Thickness 100 nm", expected);
    EXPECT_EQ(s.bytes(), expected.bytes());

    // The reader keeps the second copy: a record whose copies differ reads the second.
    std::vector<std::uint8_t> bytes = s.bytes();
    // Skips the name and five integers of four bytes: top, left, width, height and colour. The
    // next byte belongs to the first copy of the font colour.
    const std::size_t first_copy = expected_record("Label 1", {}).size() + 5 * 4;
    bytes[first_copy] = 0x77;
    framework::read_version = framework::program_version;
    platform::config_stream changed(bytes);
    views::external_text_view probe;
    probe.load_config(changed);
    EXPECT_EQ(probe.font_color, 0x00010203u);
    EXPECT_EQ(probe.display_text, "Thickness 100 nm");
}

/// Every class of the factory, with its defaults, stored and read back by a fresh element of its type.
TEST_F(element_record, every_class_survives_a_round_trip)
{
    framework::read_version = framework::program_version;
    const views::view_factory& factory = views::view_elements();
    // With no types the loop below would check nothing and still pass.
    ASSERT_FALSE(factory.type_names().empty());
    for (const std::string& type : factory.type_names()) {
        views::TView_list page;
        std::unique_ptr<views::generic_view> e = views::make_view_element(type, page);
        EXPECT_EQ(e->type_name(), type);
        e->name = type + " element";
        e->left = 123;
        e->top = -45;
        e->color = 0x00FF00FF;
        platform::config_stream first;
        // The type name is not part of what store_config writes. It goes in front so that the
        // reader can choose the class before load_config takes the rest.
        framework::write_type_name(first, e->type_name());
        e->store_config(first);

        platform::config_stream in(first.bytes());
        const std::string read_type = framework::read_type_name(in);
        // Stops here on a mismatch, since the name decides which class is made to read the record.
        ASSERT_EQ(read_type, type);
        std::unique_ptr<views::generic_view> back = views::make_view_element(read_type, page);
        back->load_config(in);
        EXPECT_TRUE(in.at_end()) << type;
        platform::config_stream second;
        framework::write_type_name(second, back->type_name());
        back->store_config(second);
        // Storing the loaded element again and comparing bytes finds a stored field that
        // load_config drops, without listing the fields of each class.
        EXPECT_EQ(second.bytes(), first.bytes()) << type;
        // The grid cells are compared as well, so what the user sees must also survive.
        for (int column = 1; column <= 7; ++column)
            EXPECT_EQ(back->cell_name(column), e->cell_name(column)) << type << " column " << column;
    }
}

} // namespace
