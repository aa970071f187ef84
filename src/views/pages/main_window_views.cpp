/*
 * Answers the elements' requests by forwarding them to the main window, so that elements depend on
 * the host interface and not on the window class. The host keeps a reference to the window and
 * copies nothing, so each answer reflects the window's present state and the window must outlive
 * the host. Window parts that may be absent are tested at each call.
 */
#include "views/pages/main_window_views.h"

#include "views/host/main_window_element_host.h"

#include "application/main_window/zento_98_main.h"
#include "layers/distributions/distribution_list.h"
#include "layers/spectra/spectra_list.h"
#include "materials/list/df_list.h"

namespace views {

framework::Tgeneric_list* main_window_host::source_list(std::int32_t which)
{
    // The lists are looked up at each call: some are created after the list of views.
    switch (which) {
    case source_lists::materials:
        return main_.materials.get();
    case source_lists::spectra:
        return main_.spectra.get();
    case source_lists::distributions:
        return main_.distributions.get();
    default:
        // An unknown list number gives null, the same answer as a list that has not been created
        // yet, so callers must test the result.
        return nullptr;
    }
}

framework::Treport_window* main_window_host::batch_workbook()
{
    return main_.batch_control ? &main_.batch_control->window() : nullptr;
}

std::string main_window_host::sample_text()
{
    // Without the label the text comes from the window's own sample identifier.
    return main_.sample_label ? main_.sample_label->caption() : main_.sample_id;
}

std::string main_window_host::rating_text()
{
    return main_.rating_text;
}

float main_window_host::fit_deviation()
{
    return main_.fit_deviation();
}

std::string main_window_host::view_object_name()
{
    return main_.view_object_name ? main_.view_object_name->caption() : std::string();
}

void main_window_host::set_view_object_name(const std::string& text)
{
    if (main_.view_object_name) main_.view_object_name->set_caption(text);
}

void main_window_host::set_cursor_position(const std::string& text)
{
    if (main_.cursor_position) main_.cursor_position->set_caption(text);
}

void main_window_host::update_fit_para_list()
{
    main_.update_fit_para_list();
}

void main_window_host::update_data()
{
    main_.update_data();
}

void main_window_host::update_plot()
{
    main_.update_plot();
}

bool main_window_host::fitting() const
{
    return main_.fitting();
}

main_window_views::main_window_views(application::TZENTO_98_main& main)
    : Tviews_list(&main), host_(std::make_unique<main_window_element_host>(main))
{
    // The base class is constructed before host_ exists, so its pointer can be set only here. It
    // does not own the host; host_ does.
    host = host_.get();
}

void register_view_parts(application::main_window_parts_registry& parts)
{
    // Only a maker function is stored; the list is built when the main window calls it with
    // itself.
    parts.views = [](application::TZENTO_98_main& main) { return std::make_unique<main_window_views>(main); };
}

} // namespace views
