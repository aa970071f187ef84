// The spectrum windows as members of the list windows' factory.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace framework {

/// Adds "Single data column field", the equidistant spectrum.
void register_spectrum_fields(list_item_factory& factory);

} // namespace framework
