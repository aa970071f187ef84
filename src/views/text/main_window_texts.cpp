/*
 * The element's name is refreshed from the owner at drawing time; without an owner the text last
 * stored there is shown again.
 */
#include "views/text/main_window_texts.h"

#include "framework/text/number_text.h"

namespace views {

std::string sample_view::shown_text()
{
    if (owner) name = owner->sample_text();
    return name;
}

std::string rating_view::shown_text()
{
    if (owner) name = owner->rating_text();
    return name;
}

std::string deviation_view::shown_text()
{
    if (owner) name = framework::real_to_string(owner->fit_deviation(), 10, 7);
    return name;
}

} // namespace views
