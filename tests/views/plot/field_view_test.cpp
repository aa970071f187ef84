// The graph of a model object: its frame on the output, its binding by list position, the cursor
// read-out and the protection of its source against deletion.
#include <gtest/gtest.h>

#include "framework/objects/stream_version.h"
#include "platform/recording_canvas.h"
#include "views/plot/field_view.h"
#include "views/view_fixture.h"

namespace {

using field_views = views_test::views_test;

TEST_F(field_views, the_source_draws_into_the_element_rectangle_on_a_full_repaint)
{
    views::field_view f;
    f.left = 25;
    f.top = 50;
    f.width = 25;
    f.height = 6;
    platform::recording_canvas c;
    // Both factors are exact in binary, so the halves below are true halves and do not depend on
    // float error.
    const views::view_scales exact{0.5f, 0.25f};
    f.draw(c, exact);
    // Without a source nothing is drawn, but pen 1 is selected.
    EXPECT_TRUE(c.calls("rectangle").empty());
    // Stops the test here if the log is empty, because `back()` on an empty vector is undefined.
    ASSERT_FALSE(c.log().empty());
    EXPECT_EQ(c.log().back().rfind("pen ", 0), 0u);

    auto& source = host_double.add(host_double.spectra, "Reflectance");
    // Binding also takes over the source's name as the name of the element.
    f.set_source(&source);
    EXPECT_EQ(f.name, "Reflectance");
    c.clear();
    // The mode is global. `draw` raises it to 10 while the source draws and must put back what it
    // found, here 0; otherwise later drawings would inherit it.
    framework::set_full_repaint(0);
    f.draw(c, exact);
    ASSERT_EQ(source.frames.size(), 1u);
    // Edges are scaled, not sizes: 25 * 0.5 = 12.5 and 50 * 0.25 = 12.5 both give 12, the right
    // edge is (25 + 25) * 0.5 = 25 and the bottom (50 + 6) * 0.25 = 14. Scaling the width by
    // itself would end at 24.
    EXPECT_EQ(source.frames[0], (platform::rect{12, 12, 25, 14}));
    EXPECT_EQ(source.repaint_modes[0], 10);
    EXPECT_EQ(framework::full_repaint(), 0);
    EXPECT_EQ(c.log().back().rfind("pen ", 0), 0u);
    // The drawing device is given back.
    EXPECT_EQ(framework::drawing().drawing_dc, nullptr);
}

TEST_F(field_views, stored_positions_follow_the_source_and_bind_within_their_list)
{
    host_double.add(host_double.materials, "Vacuum");
    auto& glass = host_double.add(host_double.materials, "Glass");
    views::field_view f;
    f.owner = &host_double;
    f.set_source(&glass);
    platform::config_stream s;
    // Saving derives list and index from the pointer. Positions count from 0, so the second
    // material is 1.
    f.store_config(s);
    EXPECT_EQ(f.source_list, views::source_lists::materials);
    EXPECT_EQ(f.source_index, 1);
    // The material moves to the front: the pointer stays, the next save writes the new place.
    std::swap(host_double.materials.items[0], host_double.materials.items[1]);
    platform::config_stream moved;
    f.store_config(moved);
    EXPECT_EQ(f.source, &glass);
    EXPECT_EQ(f.source_index, 0);

    // List 1 holds two materials, so index 2 is just past its end and -1 just before its start. A
    // position that cannot be bound leaves the source null and tells nothing.
    const struct
    {
        std::int32_t list, index;
        bool bound;
    } cases[] = {{1, 0, true}, {1, 2, false}, {1, -1, false}, {2, 0, false}, {0, 0, false}, {7, 0, false}};
    for (const auto& c : cases) {
        views::field_view r;
        r.owner = &host_double;
        r.source_list = c.list;
        r.source_index = c.index;
        r.update_pointers();
        EXPECT_EQ(r.source != nullptr, c.bound) << c.list << " " << c.index;
    }
    EXPECT_TRUE(message_texts().empty());

    // Without an owner there are no lists to search. Binding and saving each tell their own
    // message, and saving writes list 0, which stands for no source.
    views::field_view orphan;
    orphan.source_list = 1;
    orphan.update_pointers();
    platform::config_stream none;
    orphan.store_config(none);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Error: ZENTO not found as owner of this list!",
                                                         "Error: ZENTO not found as owner of this object!"}));
    EXPECT_EQ(orphan.source_list, 0);
}

TEST_F(field_views, cursor_fractions_and_the_deletion_check)
{
    auto& source = host_double.add(host_double.spectra, "T");
    views::field_view f;
    f.left = 1000;
    f.top = 2000;
    f.width = 4000;
    f.height = 2000;
    EXPECT_EQ(f.cursor_text(100, 100, {0.1f, 0.05f}), "");
    f.set_source(&source);
    // The element covers 100..500 px across (1000 * 0.1, 4000 * 0.1) and 100..200 px down, so the
    // cursor is at (300 - 100) / 400 = 0.5 and (150 - 100) / 100 = 0.5.
    f.cursor_text(300, 150, {0.1f, 0.05f});
    ASSERT_EQ(source.asked_fractions.size(), 1u);
    EXPECT_NEAR(source.asked_fractions[0].first, 0.5, 1e-6);
    EXPECT_NEAR(source.asked_fractions[0].second, 0.5, 1e-6);
    // The fractions divide by width and height. A zero in either must return an empty text before
    // the source is asked, so the count of questions stays at 1.
    f.width = 0;
    EXPECT_EQ(f.cursor_text(300, 150, {0.1f, 0.05f}), "");
    f.width = 4000;
    f.height = 0;
    EXPECT_EQ(f.cursor_text(300, 150, {0.1f, 0.05f}), "");
    EXPECT_EQ(source.asked_fractions.size(), 1u);

    EXPECT_EQ(f.cell_name(6), "T");
    views::field_view other;
    // An element with another source or none has no objection and stays silent; the single message
    // below comes from `f`.
    EXPECT_TRUE(other.delete_ok(&source));
    EXPECT_FALSE(f.delete_ok(&source));
    EXPECT_EQ(message_texts(), (std::vector<std::string>{views::used_in_view_message}));
    // Both calls are handed on to the source, the four numbers unchanged and in the same order.
    f.rescale(10, 20, 30, 40);
    f.autoscale();
    EXPECT_EQ(source.rescales, (std::vector<std::vector<double>>{{10, 20, 30, 40}}));
    EXPECT_EQ(source.autoscales, 1);
}

} // namespace
