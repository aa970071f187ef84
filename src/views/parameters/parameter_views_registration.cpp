/*
 * Makes the plain parameter view, the slider and both bars known to the view factory, one
 * add_view_class call per class.
 */
#include "views/base/view_factory.h"
#include "views/parameters/parameter_slider.h"
#include "views/parameters/parameter_views.h"

namespace views {

void register_parameter_views(view_factory& factory)
{
    add_view_class<parameter_view>(factory);
    add_view_class<parameter_slider>(factory);
    add_view_class<parameter_horiz_bar>(factory);
    add_view_class<parameter_vert_bar>(factory);
}

} // namespace views
