/*
 * Puts the designer's own list of views into a copy of the main window's parts; the list finds its
 * quantities through a host that forwards each request to the designer, so the designer has to
 * outlive the list.
 */
#include "quantities/designer/designer_views.h"

#include "quantities/designer/vitrel_designer.h"

namespace quantities {

designer_element_host::designer_element_host(TVitrel_designer& designer)
    : main_window_element_host(designer), designer_(designer)
{
}

std::int32_t designer_element_host::quantity_count() const
{
    return designer_.quantity_count();
}

views::view_quantity* designer_element_host::quantity_at(std::int32_t index) const
{
    return designer_.quantity_at(index);
}

designer_views::designer_views(TVitrel_designer& designer)
    : Tviews_list(&designer), host_(std::make_unique<designer_element_host>(designer))
{
    // host_ owns the object; the inherited host is only a plain pointer to it.
    host = host_.get();
}

application::main_window_parts_registry
with_designer_views(const application::main_window_parts_registry& parts, TVitrel_designer& designer)
{
    application::main_window_parts_registry out = parts;
    // The factory runs inside the main window's creation: it keeps the designer, it does not use it yet.
    out.views = [&designer](application::TZENTO_98_main&) {
        return std::make_unique<designer_views>(designer);
    };
    return out;
}

} // namespace quantities
