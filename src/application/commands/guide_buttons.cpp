/*
 * Builds a hidden panel with a column of numbered buttons that lead through the routine, each
 * opening a window or starting the fit.
 */
#include "application/commands/guide_buttons.h"

#include "application/main_window/zento_98_main.h"
#include "layers/spectra/spectra_list.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"

namespace application {

void build_guide_buttons(TZENTO_98_main& w)
{
    auto& panel = w.add<platform::panel>("guide_panel");
    // Five rows of 30 and a margin of 10 make 160; the last button starts at 5 + 4 * 30 = 125 and
    // ends at 150.
    panel.set_bounds(8, 40, 260, 5 * 30 + 10);
    panel.hide();
    const struct
    {
        const char* caption;
        std::function<void()> click;
    } steps[] = {
        {"1. Define optical constants", [&w] { w.materials->show(); }},
        {"2. Define the layer stack", [&w] { w.layer_stacks->show(); }},
        {"3. Define spectra to simulate", [&w] { w.spectra->show(); }},
        {"4. Select the parameters to be adjusted", [&w] { w.fit_parameters->window().show(); }},
        {"5. Start fit ...", [&w] { w.start(); }},
    };
    // The window's array sets the count, so it must not hold more entries than `steps`.
    for (std::size_t i = 0; i < w.guide_buttons.size(); ++i) {
        auto& b = panel.add<platform::tool_button>("guide_button" + std::to_string(i + 1));
        b.set_caption(steps[i].caption);
        b.set_bounds(5, 5 + int(i) * 30, 250, 25);
        b.on_click = steps[i].click;
        w.guide_buttons[i] = &b;
    }
}

} // namespace application
