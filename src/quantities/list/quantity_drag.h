// What a drag of a quantity row carries: a new integral-quantity view bound to the quantity, and the
// request of a user function that asks for its value.
#pragma once
#include <string>

#include "application/view_area/view_source_drag.h"

namespace quantities {

class integral_quantity;

inline constexpr const char* int_quant_view_type = "Integral quantity view";

struct quantity_drag : application::view_source_drag
{
};

/// The user-function request of a quantity: its name (nickname, else type name), "(", its spectrum's
/// caption, ",simulation)" or ",experiment)" by its source.
std::string function_text_of(const integral_quantity& quantity);

/// The drag of a row: bound to `quantity`, or carrying nothing when no quantity row is selected.
quantity_drag drag_of(integral_quantity* quantity);

} // namespace quantities
