// What the parameter views need of the main window beyond the page's host: the model lists that their
// bindings index and the parameter selection of the fit-parameter list. The main window's host
// implements it; an owner that does not is no main window to these elements.
#pragma once

namespace framework {
class Tfit_parameter_selector;
class fit_parameter;
} // namespace framework
namespace materials {
class Tdf_list;
}
namespace layers {
class Tlayer_stack_list;
class Tspectra_list;
} // namespace layers
namespace application {
class Tmaster_parameters;
}

namespace views {

class view_host;
class view_spectrometer_list;

class model_access
{
  public:
    virtual ~model_access() = default;
    virtual materials::Tdf_list* material_list() = 0;
    virtual layers::Tlayer_stack_list* layer_stack_list() = 0;
    virtual layers::Tspectra_list* spectra_list() = 0;
    virtual application::Tmaster_parameters* master_list() = 0;
    /// The fit-parameter list fills `parameter` from the user's choice in the dialog; the kind stays -1
    /// when nothing was chosen.
    virtual void process_fp_selector_dialog(framework::Tfit_parameter_selector& selector,
                                            framework::fit_parameter& parameter) = 0;
    /// The spectrometer list, when it offers its spectrometers to views.
    virtual view_spectrometer_list* spectrometer_list() { return nullptr; }
};

/// The owner's model lists, or nullptr when the owner is no main window.
model_access* models_of(view_host* owner);

} // namespace views
