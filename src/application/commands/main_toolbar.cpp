/*
 * Creates the toolbar's controls, gives them their handlers and places them from the toolbar
 * options. The constructor sets sizes and tops but leaves each left edge at 0, so arrange() has to
 * run before the bar looks right. That method reads the widths in slot order, lets
 * arrange_toolbar() work out the places and applies them through slot_control(), which ties a slot
 * to its control. Whether the presentation controls take part is read from the page list's own
 * visibility.
 */
#include "application/commands/main_toolbar.h"

namespace application {

namespace {
constexpr int button_top = 2;
constexpr int button_height = 25;

platform::tool_button& add_button(platform::panel& bar, const char* name, const char* caption,
                                  const char* hint, int width, std::function<void()> click)
{
    auto& b = bar.add<platform::tool_button>(name);
    b.set_caption(caption);
    b.hint = hint;
    // Tests the first character, so an empty text shows no hint; `hint` itself must not be null.
    b.show_hint = *hint != 0;
    b.set_bounds(0, button_top, width, button_height);
    b.on_click = std::move(click);
    return b;
}
} // namespace

main_toolbar::main_toolbar(platform::panel& bar, platform::tool_button& exit, actions a) : bar_(bar)
{
    // `a` is the constructor's own copy, so its handlers can be moved into the buttons; each is
    // spent after its line and must not be used again.
    method_button = &add_button(bar, "method_button", "Method", "Load new configuration from file", 60,
                                std::move(a.method));
    acquire_button =
        &add_button(bar, "acquire_button", "Acquire", "Acquire new spectra", 55, std::move(a.acquire));
    import_button =
        &add_button(bar, "import_button", "Import", "Import measured spectra", 50, std::move(a.import));
    start_button =
        &add_button(bar, "start_button", "Start", "Start the automatic fit", 50, std::move(a.start));
    export_button =
        &add_button(bar, "export_button", "Export", "Export the results of the fit to the workbook", 50,
                    std::move(a.export_results));
    workbook_button =
        &add_button(bar, "workbook_button", "Workbook", "Open the workbook", 65, std::move(a.workbook));
    view_button = &add_button(bar, "view_button", "View", "Jump to next view", 45, std::move(a.view));
    autoscale_button = &add_button(bar, "autoscale_button", "Autoscale",
                                   "Autoscale all graphs in the current view", 65, std::move(a.autoscale));
    presentation_previous =
        &add_button(bar, "presentation_previous", "<", "", 20, std::move(a.previous_page));
    page_list = &bar.add<platform::combo_box>("presentation_pages");
    page_list->style = platform::combo_style::drop_down_list;
    // The list runs from 3 to 26 and the buttons from 2 to 27, so both are centred on the same
    // height.
    page_list->set_bounds(0, button_top + 1, 150, button_height - 2);
    page_list->on_select = std::move(a.page_chosen);
    presentation_next = &add_button(bar, "presentation_next", ">", "", 20, std::move(a.next_page));
    menu_button = &add_button(bar, "menu_button", "Menu", "", 45, std::move(a.menu));

    exit_button = &exit;
    exit_button->set_caption("Exit");
    exit_button->hint = "Exit the program";
    exit_button->show_hint = true;
    exit_button->set_bounds(0, button_top, 40, button_height);
    // Without an exit action the window's button keeps the handler it came with.
    if (a.exit) exit_button->on_click = std::move(a.exit);

    // The casts give the braced list one element type; the loop would not compile with buttons and
    // a combo box mixed.
    for (auto* c :
         {static_cast<platform::control*>(presentation_previous), static_cast<platform::control*>(page_list),
          static_cast<platform::control*>(presentation_next)})
        c->hide();
}

// Exit leaves the switch by `break`, so the last return serves it as well as a value outside the
// enumeration.
platform::control& main_toolbar::slot_control(toolbar_slot s) const
{
    switch (s) {
    case toolbar_slot::method:
        return *method_button;
    case toolbar_slot::acquire:
        return *acquire_button;
    case toolbar_slot::import:
        return *import_button;
    case toolbar_slot::start:
        return *start_button;
    case toolbar_slot::export_results:
        return *export_button;
    case toolbar_slot::workbook:
        return *workbook_button;
    case toolbar_slot::view:
        return *view_button;
    case toolbar_slot::autoscale:
        return *autoscale_button;
    case toolbar_slot::previous_page:
        return *presentation_previous;
    case toolbar_slot::page_list:
        return *page_list;
    case toolbar_slot::next_page:
        return *presentation_next;
    case toolbar_slot::menu:
        return *menu_button;
    case toolbar_slot::exit:
        break;
    }
    return *exit_button;
}

void main_toolbar::arrange(const toolbar_options& options)
{
    toolbar_widths widths{};
    // Slot numbers are used as indices, so the slots must run from 0 to toolbar_slot_count - 1
    // without gaps.
    for (std::size_t i = 0; i < toolbar_slot_count; ++i)
        widths[i] = slot_control(static_cast<toolbar_slot>(i)).width();
    // The presentation state is read before the loop below changes any visibility.
    const toolbar_places places = arrange_toolbar(options, widths, bar_.width(), presentation_shown());
    for (std::size_t i = 0; i < toolbar_slot_count; ++i) {
        platform::control& c = slot_control(static_cast<toolbar_slot>(i));
        c.set_visible(places[i].visible);
        // A hidden control keeps its last left edge and gets a new one when it is shown again.
        if (places[i].visible) c.set_left(places[i].left);
    }
}

} // namespace application
