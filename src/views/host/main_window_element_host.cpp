#include "views/host/main_window_element_host.h"

#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/main_window/zento_98_main.h"
#include "framework/fitting/fit_parameter_selector.h"
#include "views/objects/object_sources.h"

namespace views {

materials::Tdf_list* main_window_element_host::material_list()
{
    return main_.materials.get();
}

layers::Tlayer_stack_list* main_window_element_host::layer_stack_list()
{
    return main_.layer_stacks.get();
}

layers::Tspectra_list* main_window_element_host::spectra_list()
{
    return main_.spectra.get();
}

application::Tmaster_parameters* main_window_element_host::master_list()
{
    return main_.master_parameters
               ? dynamic_cast<application::Tmaster_parameters*>(&main_.master_parameters->window())
               : nullptr;
}

void main_window_element_host::set_button_action(const std::string& action)
{
    main_.button_action = action;
}

void main_window_element_host::show_next_view()
{
    if (main_.show_next_view) main_.show_next_view();
}

void main_window_element_host::show_previous_view()
{
    if (main_.show_previous_view) main_.show_previous_view();
}

view_spectrometer_list* main_window_element_host::spectrometer_list()
{
    return dynamic_cast<view_spectrometer_list*>(main_.spectrometers.get());
}

void main_window_element_host::process_fp_selector_dialog(framework::Tfit_parameter_selector& selector,
                                                          framework::fit_parameter& parameter)
{
    auto* list = main_.fit_parameters
                     ? dynamic_cast<application::Tfit_parameter_list*>(&main_.fit_parameters->window())
                     : nullptr;
    if (list) list->process_fp_selector_dialog(selector, &parameter);
}

} // namespace views
