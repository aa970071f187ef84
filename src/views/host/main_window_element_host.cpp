/*
 * Answers the requests of view elements by forwarding them to the main window, so that elements
 * depend on small interfaces rather than on the window class. Members are looked up at each call
 * and nothing is cached, so a list that the window creates or replaces later is seen at once.
 * Returned pointers and references stay owned by the main window or by this host.
 */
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
    // The parameters sit behind a general window interface, so the concrete class is recovered by
    // a cast; a missing object and one of another class both give nullptr.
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
    // The action is optional: while the window has set none, the request does nothing.
    if (main_.show_next_view) main_.show_next_view();
}

void main_window_element_host::show_previous_view()
{
    if (main_.show_previous_view) main_.show_previous_view();
}

view_spectrometer_list* main_window_element_host::spectrometer_list()
{
    // Hands out the adapter member, which lives as long as this host; nullptr tells callers that
    // the window has no spectrometer list at all.
    return main_.spectrometers ? &spectrometers_ : nullptr;
}

std::int32_t main_window_element_host::spectrometers_view::spectrometer_count() const
{
    return main_.spectrometers ? main_.spectrometers->spectrometer_count() : 0;
}

// Gives nullptr without a list and also for a spectrometer that does not implement
// view_spectrometer, so callers have to test each entry, even at an index below the count.
view_spectrometer* main_window_element_host::spectrometers_view::spectrometer_at(std::int32_t index) const
{
    // The spectrometers the program makes are both sources of recordings and shown by views.
    return main_.spectrometers ? dynamic_cast<view_spectrometer*>(main_.spectrometers->spectrometer_at(index))
                               : nullptr;
}

void main_window_element_host::process_fp_selector_dialog(framework::Tfit_parameter_selector& selector,
                                                          framework::fit_parameter& parameter)
{
    auto* list = main_.fit_parameters
                     ? dynamic_cast<application::Tfit_parameter_list*>(&main_.fit_parameters->window())
                     : nullptr;
    // Without a fit-parameter list the selector is not run and the parameter stays as it was.
    if (list) list->process_fp_selector_dialog(selector, &parameter);
}

platform::media_player& main_window_element_host::player()
{
    // Returned as a reference, so the_player must be set before an element asks for it.
    return *main_.the_player;
}

platform::control_parent& main_window_element_host::picture_holder()
{
    return main_;
}

std::string main_window_element_host::configuration_folder()
{
    const std::string& file = main_.OpenDialog1.file_name;
    const auto slash = file.rfind('/');
    // The slash is kept so that a file name can be appended directly: "/data/a.cfg" gives
    // "/data/". A name without a slash gives an empty folder.
    return slash == std::string::npos ? std::string{} : file.substr(0, slash + 1);
}

bool main_window_element_host::is_picture_area(const platform::canvas& canvas)
{
    // Compares addresses, not contents: only the canvas object of Image1 itself counts, not
    // another canvas with the same picture.
    return main_.Image1 && &canvas == &main_.Image1->picture();
}

} // namespace views
