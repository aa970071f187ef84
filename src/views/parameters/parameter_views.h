// The family of parameter views, sliders and bars.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace views {

/// Adds the parameter elements; one line per class.
void register_parameter_views(framework::list_item_factory& factory);

} // namespace views
