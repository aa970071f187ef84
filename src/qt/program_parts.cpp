#include "qt/program_parts.h"

#include "acquisition/list/register_acquisition_parts.h"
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

} // namespace qt
