/*
 * Registers a function that builds a new spectrometer list for the given main window and hands its
 * ownership to the caller.
 */
#include "acquisition/list/register_acquisition_parts.h"

#include "acquisition/list/spectrometer_list.h"
#include "application/main_window/zento_98_main.h"

namespace acquisition {

void register_acquisition_parts(application::main_window_parts_registry& parts)
{
    parts.spectrometers = [](application::TZENTO_98_main& main) {
        return std::make_unique<Tspectrometer_list>(&main);
    };
}

} // namespace acquisition
