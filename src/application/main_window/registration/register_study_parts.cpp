// The main window's parts of this family: user functions, the batch control and the edit password. One line per part.
#include "application/main_window/main_window_parts.h"

namespace application {

void register_study_parts(main_window_parts_registry& parts)
{
    (void)parts;
}

} // namespace application
