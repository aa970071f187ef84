// The effective-medium mixtures in the material factory.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace materials {

/// Maxwell Garnett, Bruggeman, Looyenga and the Bergman representation.
void register_mixtures(framework::list_item_factory& factory);

} // namespace materials
