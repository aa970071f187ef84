/*
 * Runs each family's registration on the caller's registry, leaving views and spectrometers as the
 * caller set them.
 */
#include "application/main_window/main_window_parts.h"

namespace application {

void register_application_parts(main_window_parts_registry& parts)
{
    register_fit_parts(parts);
    register_fit_control_parts(parts);
    register_study_parts(parts);
    register_command_parts(parts);
}

} // namespace application
