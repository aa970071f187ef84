// The controls of a spectrum window's exchange with other windows and the workbook: the drag button
// "D" on the status panel, the window as a drop target, and the "Workbook" menu.
#pragma once
#include "platform/basic_controls.h"
#include "platform/menu_item.h"

namespace framework {

class Tgeneric_y_field;

class spectrum_exchange_controls
{
  public:
    /// Builds the controls on the window while it is being created; their handlers call the window.
    explicit spectrum_exchange_controls(Tgeneric_y_field& window);
    spectrum_exchange_controls(const spectrum_exchange_controls&) = delete;
    spectrum_exchange_controls& operator=(const spectrum_exchange_controls&) = delete;

    platform::button* drag_button = nullptr;
    platform::menu_item* Workbook1 = nullptr;
    platform::menu_item* Import2 = nullptr;
    platform::menu_item* Export2 = nullptr;
    platform::menu_item* Importxyfromlefttoright1 = nullptr;
    platform::menu_item* Exportxyfromlefttoright1 = nullptr;
    platform::menu_item* Openworkbook1 = nullptr;
};

} // namespace framework
