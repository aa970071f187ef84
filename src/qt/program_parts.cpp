/*
 * Builds the registry of main window parts and wraps it in one factory per program variant. Each
 * call of a factory fills a fresh registry and moves the start options into the new window.
 */
#include "qt/program_parts.h"

#include "acquisition/list/register_acquisition_parts.h"
#include "quantities/designer/vitrel_designer.h"
#include "views/pages/main_window_views.h"

namespace qt {

application::main_window_parts_registry program_parts()
{
    application::main_window_parts_registry parts;
    application::register_application_parts(parts);
    views::register_view_parts(parts);
    acquisition::register_acquisition_parts(parts);
    return parts;
}

main_window_factory zento_main_window()
{
    return [](application::start_options options) {
        return std::make_unique<application::TZENTO_98_main>(program_parts(), std::move(options));
    };
}

main_window_factory vitrel_main_window()
{
    // The explicit return type turns the derived window's pointer into the base pointer.
    return [](application::start_options options) -> std::unique_ptr<application::TZENTO_98_main> {
        return std::make_unique<quantities::TVitrel_designer>(program_parts(), std::move(options));
    };
}

} // namespace qt
