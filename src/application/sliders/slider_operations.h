// The slider operations of fit parameters: a parameter's slider window is made on demand and held in
// the parameter, set up from it at every redraw, and placed where a drop puts it. The fit-parameter list
// reaches them through its fit_parameter_sliders hook.
#pragma once
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/sliders/slider.h"
#include "framework/fitting/fit_parameter.h"
#include "platform/form.h"

namespace application {

/// The parameter's slider window, or nullptr.
Tslider* slider_of(const framework::fit_parameter& parameter);

/// `create_slider`: makes the window when there is none (no owner), gives it the parameter's name as
/// caption, its digits, the owner list and the parameter, then `update_slider`.
void create_slider(framework::fit_parameter& parameter, slider_owner owner);

/// `update_slider`: editors, value label and bar from the parameter's value and limits (equal limits:
/// 0.8 to 1.2 times the value, the bar in the middle), then the range read back from the editors.
/// Nothing is sent: only the user's moves change the model. Bar and buttons are disabled while a fit
/// runs.
void update_slider(framework::fit_parameter& parameter);

/// The hook the fit-parameter lists call.
class slider_operations : public fit_parameter_sliders
{
  public:
    /// The slider recalculates through the list's "&Update" and docks sliders of rows dropped on it.
    void create_slider(fit_parameter& parameter, Tfit_parameter_list& list) override;
    void update_slider(fit_parameter& parameter) override;
    bool slider_range(const fit_parameter& parameter, float& low, float& high) override;
};

/// The one instance the slider family installs.
slider_operations& fit_parameter_slider_operations();

} // namespace application
