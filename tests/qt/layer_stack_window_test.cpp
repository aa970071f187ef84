// The layer-stack window on the Qt host: a user picks a row type and adds it, cycles a material with F4
// on the grid widget, edits a thickness, drops a material and another stack on rows, flips a range,
// and keeps the stack as a text file.
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "layers/rows/simple_layer.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "platform/user_input.h"
#include "qt/grid_widget.h"
#include "qt_fixture.h"

namespace {

using layer_stack_window = qt_test::qt_host_test;

TEST_F(layer_stack_window, a_user_builds_and_edits_stacks)
{
    materials::Tdf_list materials_list;
    materials_list.new_item("Imported dielectric function");
    auto& glass = *materials_list.material(1);
    glass.set_caption("Glass");
    layers::Tlayer_stack_list stacks;
    stacks.df_list = &materials_list;
    auto& s = *stacks.new_layer_stack();
    auto& other = *stacks.new_layer_stack();
    s.show();
    host->sync_now();
    QMainWindow* w = host->window_of(s);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(qt_test::wait_until([&] { return w->isVisible(); }));
    EXPECT_EQ(w->windowTitle().toStdString(), "Standard");

    // A thin film before the lower halfspace.
    ASSERT_TRUE(platform::select_cell(*s.grid, 2, 2));
    ASSERT_TRUE(platform::pick_item(*s.Type_selection, std::string_view("Thin film")));
    s.NewClick();
    host->sync_now();
    ASSERT_EQ(s.item_count(), 3);
    EXPECT_EQ(s.cell_name(2, 1), "Thin film");

    // F4 on its material cell, through the grid widget.
    auto* widget = dynamic_cast<qt::grid_widget*>(host->widget_of(*s.grid));
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(platform::select_cell(*s.grid, 2, 2));
    host->sync_now();
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F4);
    EXPECT_TRUE(qt_test::wait_until([&] { return s.cell_name(2, 2) == "Glass"; }));

    ASSERT_TRUE(platform::edit_cell(*s.grid, 3, 2, "250"));
    EXPECT_EQ(s.cell_name(2, 3), "       250.0 nm");
    EXPECT_EQ(s.modified, 1);

    // A material dropped on the upper halfspace, the other stack on the film's row.
    materials_list.grid->set_row(2);
    auto drag = materials_list.drag_of_selection();
    const platform::rect top = s.grid->cell_rect(2, 1);
    ASSERT_TRUE(platform::drop_on(*s.grid, platform::drag_data::of_object(&drag, materials::material_drag_type),
                                  top.left + 3, top.top + 3));
    EXPECT_EQ(s.cell_name(1, 2), "Glass");
    layers::stack_drag include{&stacks, &other};
    const platform::rect film = s.grid->cell_rect(2, 2);
    ASSERT_TRUE(platform::drop_on(*s.grid, platform::drag_data::of_object(&include, layers::stack_drag_type),
                                  film.left + 3, film.top + 3));
    ASSERT_EQ(s.item_count(), 4);
    EXPECT_EQ(s.cell_name(2, 4), "Noname");
    ASSERT_TRUE(s.flip_layerstack(1, 2));
    EXPECT_EQ(s.cell_name(2, 1), "Thin film");
    EXPECT_EQ(s.cell_name(3, 1), layers::included_stack_text);
    EXPECT_TRUE(s.prepare_layer_list(1));
    host->sync_now();
    EXPECT_FALSE(widget->viewport()->grab().toImage().isNull());
    EXPECT_TRUE(messages.empty());
    s.close();
    host->sync_now();
}

} // namespace
