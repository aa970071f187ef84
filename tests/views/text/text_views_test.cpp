// Text elements: where and how high the text is written, the main window's texts, and editing.
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "views/text/main_window_texts.h"
#include "views/text/text_view.h"
#include "views/view_fixture.h"

namespace {

using text_views = views_test::views_test;

TEST_F(text_views, a_text_is_as_high_as_its_element_without_background)
{
    // With 10000 units across 800 by 400 pixels, left 1000 gives x = 80 and top 500 gives y = 20,
    // the position in the logged text_out.
    views::text_view t;
    t.left = 1000;
    t.top = 500;
    platform::recording_canvas c({800, 400});
    // The brush is set to solid beforehand so that a style changed while drawing and not put back
    // would show at the end.
    c.set_brush({platform::brush_style::solid, platform::colors::white});
    t.draw(c, views::view_scales::of_picture(800, 400));
    // The font height follows the element's height: 20 of 400 pixels are 500 units.
    EXPECT_EQ(c.font().height, 20);
    EXPECT_EQ(c.font().face, "Times New Roman");
    EXPECT_EQ(c.texts(), (std::vector<std::string>{"Dummy text"}));
    EXPECT_EQ(c.calls("text_out"), (std::vector<std::string>{"text_out 80 20 Dummy text"}));
    EXPECT_EQ(c.text_color(), platform::colors::red);
    // The brush comes back as it was.
    EXPECT_EQ(c.brush().style, platform::brush_style::solid);
}

TEST_F(text_views, the_main_window_texts_are_taken_at_each_drawing)
{
    host_double.sample = "Sample 3";
    host_double.rating = "Excellent";
    // The value is written with a leading blank, which the comparisons below include.
    host_double.deviation = 0.0001234f;
    views::sample_view sample;
    views::rating_view rating;
    views::deviation_view deviation;
    EXPECT_EQ(rating.top, 600);
    EXPECT_EQ(deviation.top, 1100);
    platform::recording_canvas c;
    // Without the main window the stored texts stay.
    for (views::text_view* t : std::initializer_list<views::text_view*>{&sample, &rating, &deviation})
        t->draw(c, {0.05f, 0.03f});
    EXPECT_EQ(c.texts(), (std::vector<std::string>{"No name yet", "No rating yet", "---"}));
    // Without this the texts of the first pass would still stand in front of those of the second.
    c.clear();
    for (views::text_view* t : std::initializer_list<views::text_view*>{&sample, &rating, &deviation}) {
        // The owner is the window that the elements ask for their texts. The same elements are
        // drawn again, so the owner alone accounts for the new texts.
        t->owner = &host_double;
        t->draw(c, {0.05f, 0.03f});
    }
    EXPECT_EQ(c.texts(), (std::vector<std::string>{"Sample 3", "Excellent", " 0.0001234"}));
    // Drawing also stores the fetched text in the element, so it replaces the placeholder for
    // good.
    EXPECT_EQ(deviation.name, " 0.0001234");
}

TEST_F(text_views, editing_takes_the_text_and_the_colour)
{
    views::text_view t;
    // host() answers the dialogs and is separate from host_double, the main window. A scripted
    // answer serves one dialog, so the second edit below finds none and counts as cancelled.
    host().script_text("New title");
    host().script_color(platform::colors::blue);
    t.edit();
    EXPECT_EQ(t.name, "New title");
    EXPECT_EQ(t.font_color, platform::colors::blue);
    // Cancelled dialogs keep both.
    t.edit();
    EXPECT_EQ(t.name, "New title");
    EXPECT_EQ(t.font_color, platform::colors::blue);

    views::external_text_view label;
    EXPECT_EQ(label.display_text, "No text assigned to Label 1");
    host().script_text("d = 103 nm");
    label.edit();
    EXPECT_EQ(label.display_text, "d = 103 nm");
    // Editing a label changes the text it shows; its name stays and the drawing does not use it.
    EXPECT_EQ(label.name, "Label 1");
    platform::recording_canvas c;
    label.draw(c, {0.05f, 0.03f});
    EXPECT_EQ(c.texts(), (std::vector<std::string>{"d = 103 nm"}));
}

} // namespace
