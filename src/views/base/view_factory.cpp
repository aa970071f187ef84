/*
 * Turns a stored type name into a new view element by way of one shared table. The first lookup
 * builds the table by calling each family's register function, and later lookups reuse it.
 */
#include "views/base/view_factory.h"

#include "views/objects/object_views.h"
#include "views/parameters/parameter_views.h"
#include "views/pictures/picture_views.h"
#include "views/plot/plot_views.h"
#include "views/shapes/shapes.h"
#include "views/text/text_views.h"

namespace views {

const view_factory& view_elements()
{
    // A function-local static is initialised once, even with several threads, and avoids depending
    // on the initialisation order of other globals.
    static const view_factory factory = [] {
        view_factory f;
        register_view_elements(f);
        return f;
    }();
    return factory;
}

void register_view_elements(view_factory& factory)
{
    register_text_views(factory);
    register_plot_views(factory);
    register_shape_views(factory);
    register_parameter_views(factory);
    register_object_views(factory);
    register_picture_views(factory);
}

// The caller owns the result. The page is passed on to the creator, though those added by
// add_view_class ignore it.
std::unique_ptr<generic_view> make_view_element(const std::string& type_name, framework::Tgeneric_list& page)
{
    const view_factory::creator* make = view_elements().find(type_name);
    if (!make) return nullptr;
    // Only element classes are added (add_view_class).
    return std::unique_ptr<generic_view>(static_cast<generic_view*>((*make)(page).release()));
}

} // namespace views
