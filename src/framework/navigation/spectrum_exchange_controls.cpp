/*
 * Builds a spectrum window's drag button, drop handlers and workbook menu, and ties each to a
 * method of the window. The constructor does all the work; the handlers hold the window by
 * reference, so it must outlive them.
 */
#include "framework/navigation/spectrum_exchange_controls.h"

#include "framework/spectrum/generic_y_field.h"

namespace framework {
namespace {

platform::menu_item& add_item(platform::menu_item& parent, const char* name, const char* caption,
                              std::function<void()> click)
{
    auto& item = parent.add(caption, std::move(click));
    item.name = name;
    return item;
}

} // namespace

spectrum_exchange_controls::spectrum_exchange_controls(Tgeneric_y_field& w)
{
    // Without a status panel drag_button stays null, which drag_buttonMouseDown checks.
    if (w.status_panel) {
        drag_button = &w.status_panel->add<platform::button>("drag_button");
        drag_button->set_caption("D");
        drag_button->set_bounds(0, 2, 17, 17);
        drag_button->on_mouse_down = [&w](platform::mouse_button, platform::shift_state, int, int) {
            w.drag_buttonMouseDown();
        };
        // The hint label moves to 21 to clear the button, which ends at 0 + 17 = 17.
        if (w.hint_label) w.hint_label->set_bounds(21, 3, 560, 16);
    }
    w.drop.on_drag_over = [](const platform::drop_info& d) {
        return d.data.what == platform::drag_data::kind::files;
    };
    // The kind is tested again at the drop, so this handler does not depend on the drag-over
    // answer.
    w.drop.on_drop = [&w](const platform::drop_info& d) {
        if (d.data.what == platform::drag_data::kind::files) w.DragDropProcessDropped(d.data.files);
    };

    // This item comes first because the others are added to it; its empty handler leaves it as a
    // mere parent.
    Workbook1 = &add_item(w.menu(), "Workbook1", "Workbook", {});
    Import2 = &add_item(*Workbook1, "Import2", "Import xy", [&w] { w.Import2Click(); });
    Export2 = &add_item(*Workbook1, "Export2", "Export xy", [&w] { w.Export2Click(); });
    Workbook1->add_separator();
    Importxyfromlefttoright1 =
        &add_item(*Workbook1, "Importxyfromlefttoright1", "Import xy from left to right",
                  [&w] { w.Importxyfromlefttoright1Click(); });
    Exportxyfromlefttoright1 =
        &add_item(*Workbook1, "Exportxyfromlefttoright1", "Export xy from left to right",
                  [&w] { w.Exportxyfromlefttoright1Click(); });
    Workbook1->add_separator();
    Openworkbook1 = &add_item(*Workbook1, "Openworkbook1", "Open workbook", [&w] { w.Openworkbook1Click(); });
}

} // namespace framework
