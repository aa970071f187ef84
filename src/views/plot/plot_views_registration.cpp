/*
 * Hands the field view and the four concrete workbook graphs to the factory, one call per class;
 * workbook_graph itself stays out, as its constructor is protected.
 */
#include "views/base/view_factory.h"
#include "views/plot/field_view.h"
#include "views/plot/plot_views.h"
#include "views/plot/workbook_graph.h"

namespace views {

void register_plot_views(view_factory& factory)
{
    add_view_class<field_view>(factory);
    add_view_class<workbook_col_view>(factory);
    add_view_class<workbook_row_view>(factory);
    add_view_class<batch_control_col_view>(factory);
    add_view_class<batch_control_row_view>(factory);
}

} // namespace views
