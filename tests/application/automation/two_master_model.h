// A small model to fit: two master parameters A and B, both fit parameters at 1, and a spectrum whose
// values are (A-3)^2 + (B-4)^2 against measured zeros, so that the fit ends at (3, 4).
#pragma once
#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/main_window/zento_98_main.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"

namespace zento_test {

/// The parts the model needs: the fit lists and the fit control.
inline application::main_window_parts_registry two_master_parts()
{
    application::main_window_parts_registry parts;
    application::register_fit_parts(parts);
    application::register_fit_control_parts(parts);
    return parts;
}

inline void build_two_master_model(application::TZENTO_98_main& main)
{
    auto& masters = dynamic_cast<application::Tmaster_parameters&>(main.master_parameters->window());
    for (const char* name : {"A", "B"})
        masters.new_master_parameter()->name = name;
    auto& list = dynamic_cast<application::Tfit_parameter_list&>(main.fit_parameters->window());
    for (std::int32_t i = 0; i < 2; ++i) {
        list.new_fit_parameter(framework::fit_parameter_kinds::master, i, -1, -1, -1);
        list.parameter(i)->value = 1.0f;
        list.parameter(i)->send_value();
    }
    auto& s = *main.spectra->spectrum(0);
    s.manipulation_text = "Y*0+(A-3)^2+(B-4)^2";
    s.experiment->change_no_points(2);
    s.experiment->y_values = {0, 0};
}

} // namespace zento_test
