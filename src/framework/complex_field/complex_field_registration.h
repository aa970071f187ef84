// The complex field in the factory of the list windows.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace framework {

/// Adds "Field of complex numbers", a plain complex field window owned by the list.
void register_complex_fields(list_item_factory& factory);

} // namespace framework
