// Rows of model lists dropped on a page's element grid that append parameter views: a material or a
// spectrum off the rows of field views, a model term (or one of its parameters), a layer row and a
// master parameter; and a dropped layer stack appends its stack view.
#pragma once
#include <cstdint>

#include "platform/drag_drop.h"

namespace views {

class TView_list;

/// Appends the parameter views the drop asks for, at grid row `row`; false when the drop is none of
/// these (the page handles it then).
bool drop_parameter_views(TView_list& page, const platform::drag_data& data, std::int32_t row);

/// The page's "Create new object": the selected type's element, and a new parameter view, slider or
/// bar bound through the parameter selection (the slider and bars then edited).
void new_element_click(TView_list& page);

} // namespace views
