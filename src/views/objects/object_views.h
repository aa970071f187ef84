// The family of views of objects from other subsystems.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace views {

/// Adds the object views; one line per class.
void register_object_views(framework::list_item_factory& factory);

} // namespace views
