// The family of plot elements.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace views {

/// Adds the field view and the workbook graphs; one line per class.
void register_plot_views(framework::list_item_factory& factory);

} // namespace views
