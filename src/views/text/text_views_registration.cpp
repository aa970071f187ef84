#include "views/base/view_factory.h"
#include "views/text/main_window_texts.h"
#include "views/text/text_view.h"
#include "views/text/text_views.h"

namespace views {

void register_text_views(view_factory& factory)
{
    factory.add_class<text_view>();
    factory.add_class<external_text_view>();
    factory.add_class<sample_view>();
    factory.add_class<deviation_view>();
    factory.add_class<rating_view>();
}

} // namespace views
