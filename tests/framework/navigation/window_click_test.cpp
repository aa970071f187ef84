// A click in a field window's plot maps through that window's own page, whatever window drew last:
// the left button zooms in about the point, the right one zooms out, and neither opens a dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/objects/object_fixture.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_2d.h"
#include "framework/plot/window_mapping.h"
#include "framework/spectrum/generic_y_field.h"
#include "framework/xy_table/generic_xy_field.h"
#include "platform/user_input.h"

namespace {

using namespace framework;

class window_click : public zento_test::drawing_test
{};

TEST_F(window_click, the_left_button_zooms_and_the_right_one_dezooms_inside_the_plot)
{
    const struct
    {
        const char* window;
        std::function<std::unique_ptr<Tgeneric_field>()> make;
        std::function<plot_parameters&(Tgeneric_field&)> para;
    } windows[] = {
        {"spectrum", [] { return std::make_unique<Tgeneric_y_field>(); },
         [](Tgeneric_field& f) -> plot_parameters& { return static_cast<Tgeneric_y_field&>(f).plotpara; }},
        {"x-y table", [] { return std::make_unique<Tgeneric_xy_field>(); },
         [](Tgeneric_field& f) -> plot_parameters& { return static_cast<Tgeneric_xy_field&>(f).plotpara; }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        auto f = w.make();
        plot_parameters& para = w.para(*f);
        para.x.minimum = 1000, para.x.maximum = 5000;
        para.y.minimum = 0, para.y.maximum = 1;
        f->toolbar->set_height(24);
        f->status_panel->set_height(18);
        f->set_client_size(800, 400);
        f->show();
        f->update_plot();
        const device_position at = with_window_mapping(*f, [&] { return data_to_device(para, 3000, 0.5); });
        // Another window drew last, on a page of its own.
        set_drawing_device(nullptr, nullptr, 0, 0, 120, 80);

        int dialogs = 0;
        host().script_modal([&](platform::form&) {
            ++dialogs;
            return platform::mr::cancel;
        });
        platform::mouse_down(*f, platform::mouse_button::left, platform::ss::none, at.x, at.y);
        EXPECT_EQ(dialogs, 0);
        EXPECT_NEAR(para.x.minimum, 2000, 20);
        EXPECT_NEAR(para.x.maximum, 4000, 20);

        set_drawing_device(nullptr, nullptr, 0, 0, 120, 80);
        platform::mouse_down(*f, platform::mouse_button::right, platform::ss::none, at.x, at.y);
        EXPECT_EQ(dialogs, 0);
        EXPECT_NEAR(para.x.maximum - para.x.minimum, 4000, 40);
    }
}

} // namespace
