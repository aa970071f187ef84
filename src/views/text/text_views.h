// The family of text elements.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace views {

/// Adds the text elements; one line per class.
void register_text_views(framework::list_item_factory& factory);

} // namespace views
