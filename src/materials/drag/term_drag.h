// What a drag of a term, or of one term parameter, from a model's term list carries, and what a drop
// of it creates: fit parameters, parameter views and the place of a new slider window.
#pragma once
#include <cstdint>
#include <vector>

#include "materials/drag/fit_parameter_reference.h"
#include "platform/drag_drop.h"
#include "platform/geometry.h"

namespace materials {

class Tdf_model;
class Tsusceptibility_controller;
class susceptibility;

/// The type name of the drag data of a term drag (its object is a term_drag).
inline constexpr const char* term_drag_type = "Term drag";

struct term_drag
{
    Tsusceptibility_controller* list = nullptr;
    Tdf_model* model = nullptr; ///< the list's owner, when it is a model
    susceptibility* term = nullptr;
    std::int32_t term_index = -1;
    std::int32_t parameter = 0; ///< 0: the whole term; else the one parameter k
};

/// The term drag a drop carries, or nullptr.
const term_drag* term_drag_of(const platform::drag_data& data);

/// The parameter a drag from grid column c carries: 0 (the whole term) when c is odd or below 4,
/// else c / 2 - 1.
std::int32_t dragged_parameter_of_column(std::int32_t column);

/// Fit parameters of kind 1 for a model at index m of the fit-parameter list's material list: every
/// parameter of the term, or the one dragged; none when m < 0.
std::vector<fit_parameter_reference> fit_parameters_of_term(const term_drag& drag, std::int32_t m);

/// Parameter views bound to the term's parameters (or the one dragged), with m the model's index.
std::vector<parameter_view_binding> parameter_views_of_term(const term_drag& drag, std::int32_t m);

/// The screen rectangle of a window: left, top, width, height and client size.
struct window_frame
{
    std::int32_t left = 0, top = 0, width = 0, height = 0, client_width = 0, client_height = 0;
};

/// Where a new slider goes when dropped at (x, y) on a spectrum window: at the drop point,
/// left = T.left + T.width + x - T.client width - 3, top = T.top + T.height + y - T.client height - 4.
platform::point slider_place_on_spectrum(const window_frame& target, std::int32_t x, std::int32_t y);

/// Where a new slider of width w goes when dropped at x on a slider window: to its right when x is
/// greater than w / 2, else below it.
platform::point slider_place_beside_slider(const window_frame& target, std::int32_t x, std::int32_t w);

} // namespace materials
