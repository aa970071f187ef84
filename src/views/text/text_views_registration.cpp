/*
 * Hands the five text element classes to the factory through add_view_class; a new element class
 * needs its own call here to be registered.
 */
#include "views/base/view_factory.h"
#include "views/text/main_window_texts.h"
#include "views/text/text_view.h"
#include "views/text/text_views.h"

namespace views {

void register_text_views(view_factory& factory)
{
    add_view_class<text_view>(factory);
    add_view_class<external_text_view>(factory);
    add_view_class<sample_view>(factory);
    add_view_class<deviation_view>(factory);
    add_view_class<rating_view>(factory);
}

} // namespace views
