/*
 * Checks which toolbar controls are shown and where their left edges lie. Each table case passes
 * its options, one shared set of slot widths, the toolbar width and the presentation flag to
 * arrange_toolbar, and compares the result slot by slot. A case lists its visible controls only;
 * every slot it leaves out must come back hidden. The last test pins the two ready-made option
 * sets, which the table also uses as input and as the base for its smaller sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/commands/toolbar_layout.h"

namespace {
using application::toolbar_options;
using application::toolbar_slot;
using S = toolbar_slot;

// Widths chosen unequal so that a wrong neighbour shows in the positions.
application::toolbar_widths widths()
{
    // Starts at zero, so a slot without an entry in the list below has width 0 and not a random
    // one.
    application::toolbar_widths w{};
    const std::pair<S, int> list[] = {{S::method, 50},     {S::acquire, 30},        {S::import, 40},
                                      {S::start, 35},      {S::export_results, 45}, {S::workbook, 60},
                                      {S::view, 33},       {S::autoscale, 25},      {S::previous_page, 20},
                                      {S::page_list, 150}, {S::next_page, 21},      {S::menu, 42},
                                      {S::exit, 28}};
    for (auto [s, width] : list)
        w[application::slot_index(s)] = width;
    return w;
}

/// Only these options on (the Menu button off too).
toolbar_options only(std::initializer_list<bool toolbar_options::*> on)
{
    // The all-off set keeps the Menu button, which is why it is switched off separately. Exit has
    // no option in these sets and shows in every case of the table.
    toolbar_options o = application::all_toolbar_options_off();
    o.menu = false;
    // The options arrive as pointers to members, so a case names just the fields it switches on.
    for (bool toolbar_options::*option : on)
        o.*option = true;
    return o;
}

// One call of the layout with its expected result.
struct layout_case
{
    std::string name;
    toolbar_options options;
    bool presentation;
    int toolbar_width;
    std::vector<std::pair<S, int>> shown; ///< every visible control with its left edge
};

TEST(toolbar_layout, positions_for_option_sets)
{
    // With all on at width 600: Method 5 to 55, a gap of 10, Acquire 65, Import 95, Start 135,
    // Export 170 to 215, a gap of 10, Workbook 225 to 285, then gaps of 5 before View 290 and
    // Autoscale 328. Exit is placed from the right at 600-28-5 = 567 and Menu at 567-42-5 = 520.
    // The gap of 10 before Workbook goes with that button: without it View starts where Acquire
    // ends, at 95.
    const std::vector<layout_case> cases = {
        {"defaults",
         toolbar_options{},
         false,
         800,
         // Method 5..55, +10 -> Import 65..105, Start ..140, Export ..185; Workbook at 195..255, +5 ->
         // View 260..293, +5 -> Autoscale 298; exit 800-28-5 = 767, Menu 767-42-5 = 720.
         {{S::method, 5},
          {S::import, 65},
          {S::start, 105},
          {S::export_results, 140},
          {S::workbook, 195},
          {S::view, 260},
          {S::autoscale, 298},
          {S::menu, 720},
          {S::exit, 767}}},
        {"start and workbook only",
         only({&toolbar_options::start, &toolbar_options::workbook}),
         false,
         800,
         {{S::start, 5}, {S::workbook, 50}, {S::exit, 767}}},
        {"all off keeps menu and exit",
         application::all_toolbar_options_off(),
         false,
         800,
         {{S::menu, 720}, {S::exit, 767}}},
        {"all on",
         application::all_toolbar_options_on(),
         false,
         600,
         {{S::method, 5},
          {S::acquire, 65},
          {S::import, 95},
          {S::start, 135},
          {S::export_results, 170},
          {S::workbook, 225},
          {S::view, 290},
          {S::autoscale, 328},
          {S::menu, 520},
          {S::exit, 567}}},
        {"view without workbook follows the group directly",
         only({&toolbar_options::method, &toolbar_options::acquire, &toolbar_options::view}),
         false,
         400,
         {{S::method, 5}, {S::acquire, 65}, {S::view, 95}, {S::exit, 367}}},
        {"presentation starts in the middle",
         only({&toolbar_options::method}),
         true,
         800,
         // x = max(65, 400) = 400: "<" at 410..430, list 431..581, ">" at 582.
         {{S::method, 5}, {S::previous_page, 410}, {S::page_list, 431}, {S::next_page, 582}, {S::exit, 767}}},
        {"presentation after buttons past the middle",
         application::all_toolbar_options_on(),
         true,
         500,
         // Autoscale ends at 353, +5 = 358 > 250: "<" at 368, list 389, ">" at 540.
         {{S::method, 5},
          {S::acquire, 65},
          {S::import, 95},
          {S::start, 135},
          {S::export_results, 170},
          {S::workbook, 225},
          {S::view, 290},
          {S::autoscale, 328},
          {S::previous_page, 368},
          {S::page_list, 389},
          {S::next_page, 540},
          {S::menu, 420},
          {S::exit, 467}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto places =
            application::arrange_toolbar(c.options, widths(), c.toolbar_width, c.presentation);
        // Starts with every slot hidden; the listed controls are then switched on with their
        // edges.
        application::toolbar_places expected{};
        for (auto [s, left] : c.shown)
            expected[application::slot_index(s)] = {true, left};
        // Goes over all slots and not just the listed ones, so a control that shows when it should
        // not fails as well.
        for (std::size_t i = 0; i < application::toolbar_slot_count; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            EXPECT_EQ(places[i].visible, expected[i].visible);
            // The left edge of a hidden control is left open and not compared.
            if (expected[i].visible) {
                EXPECT_EQ(places[i].left, expected[i].left);
            }
        }
    }
}

// Menu is the one option the all-off set leaves on; it is checked separately so that a change to
// this exception is noticed.
TEST(toolbar_layout, all_on_and_all_off_sets)
{
    const toolbar_options on = application::all_toolbar_options_on();
    EXPECT_TRUE(on.method && on.acquire && on.import && on.start && on.export_results && on.workbook &&
                on.view && on.autoscale && on.menu);
    const toolbar_options off = application::all_toolbar_options_off();
    EXPECT_FALSE(off.method || off.acquire || off.import || off.start || off.export_results || off.workbook ||
                 off.view || off.autoscale);
    EXPECT_TRUE(off.menu);
}

} // namespace
