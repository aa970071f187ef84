// What a drag of a quantity row from the integral-quantity list carries.
#pragma once
#include <string>

namespace quantities {

class integral_quantity;
class Tint_quant_list;

inline constexpr const char* quantity_drag_type = "Tint_quant_list";

struct quantity_drag
{
    Tint_quant_list* list = nullptr;
    integral_quantity* quantity = nullptr;
};

} // namespace quantities
