// The slider window of one fit parameter: a bar over a range whose bounds the user types or moves with
// four buttons; the user's moves send the value into the model and recalculate.
#pragma once
#include <cstdint>
#include <functional>

#include "framework/fitting/fit_parameter.h"
#include "platform/basic_controls.h"
#include "platform/form.h"
#include "platform/range_controls.h"

namespace application {

class Tslider;

/// What a slider needs of the list that opened it.
struct slider_owner
{
    /// The list's recalculation after a move (formulas, `update_data`, `update_plot`: its "&Update")
    /// and the repaint of its grid.
    std::function<void()> update;
    /// A fit-parameter row dropped on the slider: the list docks that parameter's slider beside it.
    std::function<void(Tslider& target, const platform::drop_info& drop)> parameter_dropped;
};

class Tslider : public platform::form
{
  public:
    explicit Tslider(platform::form* owner = nullptr);

    platform::edit* min_editor = nullptr;
    platform::label* value_label = nullptr;
    platform::edit* max_editor = nullptr;
    platform::scroll_bar* the_bar = nullptr;
    platform::button* left_button = nullptr;   ///< "<"
    platform::button* widen_button = nullptr;  ///< "< >"
    platform::button* narrow_button = nullptr; ///< "> <"
    platform::button* right_button = nullptr;  ///< ">"

    framework::fit_parameter* slider_parameter = nullptr;
    slider_owner owner_list;
    float slider_min = 0.0f; ///< internal units; the editors show it times the factor
    float slider_max = 1.0f;
    std::int32_t slider_digits = 2;

    /// Takes the bounds from the editors where they hold numbers (divided by the factor), then the
    /// value the bar stands for.
    float get_value();
    /// The user's change of the bar, and the end of every button: the parameter takes the bar's value,
    /// sends it and the list recalculates.
    void bar_change();
    /// The bounds into the editors (times the factor, `slider_digits` decimals).
    void show_bounds();
    /// Bar and buttons usable or not (not while a fit runs).
    void set_controls_enabled(bool enabled);

    // The four buttons.
    void LeftClick();   ///< "<": when the bar is left of the middle, the range moves down to put it there
    void RightClick();  ///< ">": the mirror image
    void WidenClick();  ///< "< >": the range around the value doubled
    void NarrowClick(); ///< "> <": the range around the value halved

  private:
    float factor() const;
    /// The bar at the value's place in the range, then a bar change.
    void centre_on_value();
    /// Moves both bounds by the part of the range between the bar and the middle, then a bar change.
    void shift_to_middle(int direction);
};

} // namespace application
