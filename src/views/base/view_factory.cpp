#include "views/base/view_factory.h"

#include "views/plot/plot_views.h"
#include "views/text/text_views.h"

namespace views {

void view_factory::add(std::string type_name, creator make)
{
    for (auto& [name, existing] : entries_)
        if (name == type_name) {
            existing = std::move(make);
            return;
        }
    entries_.emplace_back(std::move(type_name), std::move(make));
}

const view_factory::creator* view_factory::find(std::string_view type_name) const
{
    for (const auto& [name, make] : entries_)
        if (name == type_name) return &make;
    return nullptr;
}

std::vector<std::string> view_factory::type_names() const
{
    std::vector<std::string> names;
    for (const auto& entry : entries_)
        names.push_back(entry.first);
    return names;
}

const view_factory& view_elements()
{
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
}

} // namespace views
