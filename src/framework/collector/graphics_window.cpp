/*
 * Connects the workbook window to the collector through a hook of three functions, which make,
 * delete and command the graphics window. The window's owner passes a command to run(), which
 * calls the matching import handler of the collector.
 */
#include "framework/collector/graphics_window.h"

#include "framework/collector/collector_main.h"
#include "framework/objects/print_page.h"
#include "framework/workbook/report_window.h"

namespace framework {

namespace {

// Clearing works without showing the window. Every other command shows it first, even one that
// matches no case.
void run(Tcollector_main& w, graph_command command)
{
    if (command == graph_command::clear) {
        w.Clearlist1Click();
        set_full_repaint(10);
        w.update_plot();
        return;
    }
    w.show();
    switch (command) {
    case graph_command::xy_downwards:
        w.Import2Click();
        break;
    case graph_command::columns_downwards:
        w.Importxy1y21Click();
        break;
    case graph_command::parameter_columns_downwards:
        w.Importp1p2xy1y21Click();
        break;
    case graph_command::xy_left_to_right:
        w.Importxyfromlefttoright1Click();
        break;
    case graph_command::rows_left_to_right:
        w.Importxy1y2fromlefttoright1Click();
        break;
    case graph_command::parameter_rows_left_to_right:
        w.Importp1p2xy1y2fromlefttoright1Click();
        break;
    default:
        break;
    }
}

} // namespace

void register_graphics_window()
{
    graphics_window_hook hook;
    // The collector is handed over as a bare pointer, so whoever calls `create` must give it back
    // through `destroy`.
    hook.create = [](Treport_window& owner) -> Tcollector_main* { return new Tcollector_main(&owner); };
    hook.destroy = [](Tcollector_main* w) { delete w; };
    hook.run = run;
    set_graphics_window_hook(hook);
}

} // namespace framework
