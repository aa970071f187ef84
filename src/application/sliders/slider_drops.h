// Sliders made by drops: a fit-parameter row or a single term parameter dropped on a simulated-spectrum
// window opens a slider at the drop point; dropped on a slider window, next to it.
#pragma once
#include "application/fitting/parameters/fit_parameter_list.h"
#include "platform/drag_drop.h"
#include "platform/form.h"

namespace application {

/// The slider a drop of `data` opens, shown: the dragged fit-parameter row's (of its own list), or that of a
/// new term parameter of `list` when the drag carries one parameter of a model in the list's materials (the
/// list then recalculates and selects the new row). nullptr for any other drag.
platform::form* slider_of_drop(Tfit_parameter_list& list, const platform::drag_data& data);

/// A drop on a simulated-spectrum window: the slider goes to the drop point. False when the drag
/// opens no slider.
bool drop_slider_on_spectrum(Tfit_parameter_list& list, const platform::form& target,
                             const platform::drop_info& drop);

/// A drop on a slider window: the new slider docks to its right or below it.
bool drop_slider_on_slider(Tfit_parameter_list& list, const platform::form& target,
                           const platform::drop_info& drop);

} // namespace application
