// The toolbar layout: gaps of 10 pixels around the Method and Workbook buttons, 5 after the view
// buttons, none between Acquire, Import, Start and Export, which form one group.
#include "application/commands/toolbar_layout.h"

#include <algorithm>
#include <utility>

namespace application {

toolbar_options all_toolbar_options_off()
{
    toolbar_options o;
    // A fresh toolbar_options has all but acquire switched on, so each button flag has to be
    // cleared here.
    o.method = o.acquire = o.import = o.start = o.export_results = false;
    o.workbook = o.view = o.autoscale = false;
    o.menu = true;
    return o;
}

toolbar_options all_toolbar_options_on()
{
    toolbar_options o;
    // Acquire is the one option that defaults to false; setting it completes all nine.
    o.acquire = true;
    return o;
}

// Works from both ends: x runs rightwards as the next free left edge, while exit and menu are
// measured back from the toolbar's right edge. With method 60 wide, import 50 wide and acquire
// off, method sits at 5, import at 75 and workbook at 135.
toolbar_places arrange_toolbar(const toolbar_options& options, const toolbar_widths& widths,
                               int toolbar_width, bool presentation_shown)
{
    toolbar_places places{};
    int x = 5;
    // Shows slot s at `left` and returns its right edge.
    auto place = [&](toolbar_slot s, int left) {
        places[slot_index(s)] = {true, left};
        return left + widths[slot_index(s)];
    };

    if (options.method) x = place(toolbar_slot::method, 5) + 10;
    const std::pair<bool, toolbar_slot> group[] = {{options.acquire, toolbar_slot::acquire},
                                                   {options.import, toolbar_slot::import},
                                                   {options.start, toolbar_slot::start},
                                                   {options.export_results, toolbar_slot::export_results}};
    for (const auto& [on, slot] : group)
        if (on) x = place(slot, x);
    if (options.workbook) x = place(toolbar_slot::workbook, x + 10) + 5;
    if (options.view) x = place(toolbar_slot::view, x) + 5;
    if (options.autoscale) x = place(toolbar_slot::autoscale, x) + 5;

    if (presentation_shown) {
        // The page controls start at the middle unless the option buttons already reach past it:
        // width 800 and x 300 put previous_page at 410.
        x = std::max(x, toolbar_width / 2);
        const int list_left = place(toolbar_slot::previous_page, x + 10) + 1;
        const int next_left = place(toolbar_slot::page_list, list_left) + 1;
        place(toolbar_slot::next_page, next_left);
    }

    // For a toolbar 800 wide, an exit button 30 wide lands at 765 and a menu button 50 wide at
    // 710.
    const int exit_left = toolbar_width - widths[slot_index(toolbar_slot::exit)] - 5;
    place(toolbar_slot::exit, exit_left);
    if (options.menu) place(toolbar_slot::menu, exit_left - widths[slot_index(toolbar_slot::menu)] - 5);
    return places;
}

} // namespace application
