// The main window's parts of this family: fit parameters, master parameters, sets, the clock and the free fit parameters. One line per part.
#include "application/main_window/main_window_parts.h"

namespace application {

void register_fit_parts(main_window_parts_registry& parts)
{
    (void)parts;
}

} // namespace application
