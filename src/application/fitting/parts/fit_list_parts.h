// The fitting family's parts of the main window: the fit-parameter list, the master parameters, the
// set list, the clock and the free fit parameters, each made for the main window that owns it.
#pragma once
#include <memory>

#include "application/main_window/main_window_parts.h"

namespace application {

/// Linked to the main window's materials, layer stacks, spectra and master parameters (created before
/// it), its grid scans run by the main window's grid_test.
std::unique_ptr<fit_parameter_list_part> make_fit_parameter_list_part(TZENTO_98_main& main);
std::unique_ptr<master_parameter_list_part> make_master_parameter_list_part(TZENTO_98_main& main);
std::unique_ptr<fp_set_list_part> make_fp_set_list_part(TZENTO_98_main& main);
std::unique_ptr<clock_part> make_clock_part(TZENTO_98_main& main);
/// Bound through the main window's fit-parameter list as its items are.
std::unique_ptr<free_fit_parameter> make_free_fit_parameter(TZENTO_98_main& main);

} // namespace application
