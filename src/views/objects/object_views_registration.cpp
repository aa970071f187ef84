/*
 * Makes the integral-quantity, spectrometer and layer-stack views known to the factory passed in,
 * with one call per class and no state kept here.
 */
#include "views/base/view_factory.h"
#include "views/objects/int_quant_view.h"
#include "views/objects/layer_stack_view.h"
#include "views/objects/object_views.h"
#include "views/objects/spectrometer_view.h"

namespace views {

void register_object_views(view_factory& factory)
{
    add_view_class<int_quant_view>(factory);
    add_view_class<spectrometer_view>(factory);
    add_view_class<layer_stack_view>(factory);
}

} // namespace views
