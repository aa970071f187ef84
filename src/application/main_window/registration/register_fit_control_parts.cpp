// The main window's parts of this family: the fit control. One line per part.
#include "application/fit_control/main_fit_control.h"
#include "application/main_window/main_window_parts.h"

namespace application {

void register_fit_control_parts(main_window_parts_registry& parts)
{
    parts.fit_control = make_main_fit_control;
}

} // namespace application
