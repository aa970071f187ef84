// The family of text elements.
#pragma once

namespace views {

class view_factory;

/// Adds the text elements; one line per class.
void register_text_views(view_factory& factory);

} // namespace views
