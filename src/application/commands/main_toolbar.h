// The main window's toolbar controls on the window's toolbar panel, laid out from the toolbar options.
#pragma once
#include <array>
#include <functional>

#include "application/commands/toolbar_layout.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/panels.h"

namespace application {

class main_toolbar
{
  public:
    /// What the buttons do, in toolbar order.
    struct actions
    {
        std::function<void()> method, acquire, import, start, export_results, workbook, view, autoscale;
        std::function<void()> previous_page, page_chosen, next_page, menu, exit;
    };

    /// Creates the buttons on `bar` and takes `exit_button` (the window's own) as the exit button. The
    /// presentation controls start hidden.
    main_toolbar(platform::panel& bar, platform::tool_button& exit_button, actions a);

    /// Shows and places the controls for these options.
    void arrange(const toolbar_options& options);
    bool presentation_shown() const { return page_list->visible(); }

    platform::tool_button* method_button = nullptr;
    platform::tool_button* acquire_button = nullptr;
    platform::tool_button* import_button = nullptr;
    platform::tool_button* start_button = nullptr;
    platform::tool_button* export_button = nullptr;
    platform::tool_button* workbook_button = nullptr;
    platform::tool_button* view_button = nullptr;
    platform::tool_button* autoscale_button = nullptr;
    platform::tool_button* presentation_previous = nullptr;
    platform::combo_box* page_list = nullptr; ///< `presentation_pages`
    platform::tool_button* presentation_next = nullptr;
    platform::tool_button* menu_button = nullptr;
    platform::tool_button* exit_button = nullptr;

  private:
    platform::control& slot_control(toolbar_slot s) const;

    platform::panel& bar_;
};

} // namespace application
