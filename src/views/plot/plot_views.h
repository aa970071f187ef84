// The family of plot elements.
#pragma once

namespace views {

class view_factory;

/// Adds the field view and the workbook graphs; one line per class.
void register_plot_views(view_factory& factory);

} // namespace views
