/*
 * Runs drags between two headless windows and checks which control receives the drop, with what
 * data and at which position. A drag is either started by a handler and kept pending in the host
 * until it is dropped, or handed straight to a target as objects or files. The lookup begins at
 * the control under the point and climbs through its parents.
 */
#include "platform/drag_drop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/basic_controls.h"
#include "platform/draw_grid.h"
#include "platform/form.h"
#include "platform/panels.h"
#include "platform/user_input.h"

namespace {

using namespace platform;

// A source window with a drag button and a target window with a grid on a panel.
class drag_drop_test : public platform_test::headless
{
  protected:
    // The offsets add up: the panel is at (100, 50) in the window and the grid at (10, 10) in the
    // panel, so the grid starts at (110, 60).
    drag_drop_test()
        : drag_button(source.add<button>("drag_button")), side(target.add<panel>("side")),
          grid(side.add<draw_grid>("grid"))
    {
        source.show();
        target.show();
        target.set_client_size(400, 300);
        side.set_bounds(100, 50, 300, 250);
        grid.set_bounds(10, 10, 200, 200);
        grid.set_default_row_height(20);
        grid.set_default_col_width(50);
        drag_button.on_mouse_down = [this](mouse_button, shift_state, int, int) {
            begin_drag(drag_button,
                       drag_data::of_files({"ZENTO object information", "/tmp/zen1.spc", "1/cm"}));
        };
    }
    // Members are initialised in the order of declaration, so both windows must stand before the
    // references to controls created in them.
    form source;
    form target;
    button& drag_button;
    panel& side;
    draw_grid& grid;
};

TEST_F(drag_drop_test, a_drag_started_on_a_button_drops_on_the_grid_cell_under_the_point)
{
    std::vector<drop_info> drops;
    grid.drop.on_drop = [&](const drop_info& d) { drops.push_back(d); };
    mouse_down(source, mouse_button::left, ss::none, 1, 1);
    ASSERT_TRUE(host().pending_drag());
    EXPECT_EQ(host().drag_source(), &drag_button);

    // The grid lies at (110, 60) in the target's client area; cell (1, 2) begins at (51, 42) in the grid.
    ASSERT_TRUE(drop_pending(target, 110 + 51 + 5, 60 + 42 + 5));
    EXPECT_FALSE(host().pending_drag());
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].data.what, drag_data::kind::files);
    EXPECT_EQ(drops[0].data.files,
              (std::vector<std::string>{"ZENTO object information", "/tmp/zen1.spc", "1/cm"}));
    // The position is relative to the grid. A 50-pixel column and a 1-pixel line make 51, two rows
    // of 20 + 1 make 42, and the 5 added to each gives (56, 47).
    EXPECT_EQ(drops[0].position, (point{56, 47}));
    EXPECT_EQ(drops[0].col, 1);
    EXPECT_EQ(drops[0].row, 2);
    EXPECT_EQ(drops[0].source, &drag_button);
}

TEST_F(drag_drop_test, drag_over_decides_and_drops_climb_to_a_parent_that_takes_them)
{
    int object_drops = 0;
    int form_drops = 0;
    int marker = 0;
    side.drop.on_drag_over = [](const drop_info& d) { return d.data.type_name == "Tdf_list"; };
    side.drop.on_drop = [&](const drop_info& d) {
        EXPECT_EQ(d.data.object, &marker);
        ++object_drops;
    };
    target.drop.on_drop = [&](const drop_info& d) {
        EXPECT_EQ(d.position, (point{5, 5}));
        ++form_drops;
    };
    // Only the address of marker matters; the handler checks that the same pointer arrives.
    const drag_data material = drag_data::of_object(&marker, "Tdf_list");
    const drag_data other = drag_data::of_object(&marker, "Tspectra_list");

    EXPECT_TRUE(drag_over(target, material, 150, 100)); // over the grid, which does not take drops
    // The panel's refusal is final: the form would take this drop, but the search does not go on
    // to it.
    EXPECT_FALSE(drag_over(target, other, 150, 100));
    EXPECT_TRUE(drop(target, material, 150, 100));
    EXPECT_FALSE(drop(target, other, 150, 100));
    // The panel starts at (100, 50), so this point belongs to the form, which accepts without an
    // on_drag_over handler.
    EXPECT_TRUE(drop(target, other, 5, 5)); // beside the panel: the form
    EXPECT_EQ(object_drops, 1);
    EXPECT_EQ(form_drops, 1);
}

TEST_F(drag_drop_test, files_from_the_desktop_arrive_as_a_file_list)
{
    std::vector<std::string> got;
    target.drop.on_drop = [&](const drop_info& d) {
        EXPECT_EQ(d.source, nullptr);
        got = d.data.files;
    };
    EXPECT_TRUE(drop_files(target, {"/home/a.std", "/home/b.dx"}, 10, 10));
    EXPECT_EQ(got, (std::vector<std::string>{"/home/a.std", "/home/b.dx"}));
    EXPECT_FALSE(drop_pending(target, 10, 10)); // nothing pending
}

TEST_F(drag_drop_test, disabled_targets_and_windows_take_nothing)
{
    int drops = 0;
    grid.drop.on_drop = [&](const drop_info&) { ++drops; };
    grid.set_enabled(false);
    // drop_on takes coordinates within the grid itself.
    EXPECT_FALSE(drop_on(grid, drag_data::of_files({"x"}), 5, 5));
    grid.set_enabled(true);
    EXPECT_TRUE(drop_on(grid, drag_data::of_files({"x"}), 5, 5));
    target.enabled = false;
    // The grid is enabled again here, and (150, 100) lies over it, so the refusal comes from the
    // disabled window alone.
    EXPECT_FALSE(drop_files(target, {"x"}, 150, 100));
    EXPECT_EQ(drops, 1);
}

TEST_F(drag_drop_test, a_destroyed_source_is_forgotten)
{
    auto& temporary = source.add<button>("temporary");
    begin_drag(temporary, drag_data::of_files({"a"}));
    source.remove(temporary);
    // Only the pointer to the removed button is cleared, so it cannot dangle; the data stays
    // pending.
    EXPECT_EQ(host().drag_source(), nullptr);
    EXPECT_TRUE(host().pending_drag());
}

} // namespace
