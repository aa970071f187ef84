// The slider operations of a fit parameter: the slider window is made on demand, held here, set up
// from the parameter at every redraw, and released with its holder. The fit-parameter list reaches the
// sliders only through these calls.
#pragma once
#include <memory>

#include "application/sliders/slider.h"
#include "framework/fitting/fit_parameter.h"
#include "platform/form.h"

namespace application {

class fit_parameter_slider
{
  public:
    fit_parameter_slider();
    ~fit_parameter_slider();
    fit_parameter_slider(fit_parameter_slider&&) noexcept;
    fit_parameter_slider& operator=(fit_parameter_slider&&) noexcept;

    /// `create_slider`: makes the window when there is none (no owner), gives it the parameter's name
    /// as caption, its digits, the owner list and the parameter, then `update`.
    void create(framework::fit_parameter& parameter, slider_owner owner);
    /// `update_slider`: editors, value label and bar from the parameter's value and limits (equal limits:
    /// 0.8 to 1.2 times the value, the bar in the middle), then the range read back from the editors.
    /// Nothing is sent: only the user's moves change the model. Bar and buttons are disabled while a fit
    /// runs.
    void update(framework::fit_parameter& parameter);
    /// `show_slider`: shows the window when there is one.
    void show();

    Tslider* window() const { return slider_.get(); }
    /// Whether the parameter has a slider window and it is visible (what the configuration stores).
    bool shown() const { return slider_ && slider_->visible(); }

  private:
    std::unique_ptr<Tslider> slider_;
};

/// The fit-parameter list's "Slider" for one parameter: unless its variation is the formula, the slider
/// is created and shown.
void open_slider(framework::fit_parameter& parameter, fit_parameter_slider& slider, slider_owner owner);

/// "Limits from sliders" for one parameter: with a slider, the limits become its range (internal units).
void limits_from_slider(framework::fit_parameter& parameter, const fit_parameter_slider& slider);

/// Where a slider dropped on a simulated-spectrum window goes: at the drop point (x, y in the target's
/// client coordinates).
platform::point slider_place_on_window(const platform::form& target, int x, int y);
/// Where a slider dropped on another slider goes: to its right when x lies in the target's right half,
/// else below it.
platform::point slider_place_beside(const platform::form& target, int x);
/// Moves the slider window to a place.
void move_slider(fit_parameter_slider& slider, platform::point place);

} // namespace application
