// What the main window uses while a family has not registered its part: empty lists with their
// caption, type name and grid columns and no item types, a clock, an unbound free fit parameter, a
// fit control that starts nothing, a batch workbook and a password that nothing unlocks.
#pragma once
#include <memory>

#include "application/main_window/main_window_parts.h"

namespace application {

std::unique_ptr<batch_control_part> make_standin_batch_control(TZENTO_98_main& main);
std::unique_ptr<master_parameter_list_part> make_standin_master_parameters(TZENTO_98_main& main);
std::unique_ptr<view_list_part> make_standin_views(TZENTO_98_main& main);
std::unique_ptr<fp_set_list_part> make_standin_fp_sets(TZENTO_98_main& main);
std::unique_ptr<spectrometer_list_part> make_standin_spectrometers(TZENTO_98_main& main);
std::unique_ptr<function_list_part> make_standin_functions(TZENTO_98_main& main);
std::unique_ptr<fit_parameter_list_part> make_standin_fit_parameters(TZENTO_98_main& main);
std::unique_ptr<clock_part> make_standin_clock(TZENTO_98_main& main);
std::unique_ptr<free_fit_parameter> make_standin_free_fit_parameter(TZENTO_98_main& main);
std::unique_ptr<fit_control_part> make_standin_fit_control(TZENTO_98_main& main);
std::unique_ptr<password_part> make_standin_password(TZENTO_98_main& main);

/// The registry with every slot filled: the given factories, stand-ins where a slot is empty.
main_window_parts_registry with_standins(main_window_parts_registry parts);

} // namespace application
