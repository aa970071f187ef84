// The virtual tower window as its quantity sees it.
#pragma once
#include <memory>

#include "quantities/base/quantity_windows.h"

namespace quantities {

class Tvirtual_tower;

/// A hidden tower window bound to the quantity (the window's quantity is set), behind the link the
/// quantity calls.
std::unique_ptr<tower_window_link> make_tower_window_link(tvirtual_tower_object& quantity);

/// The window behind a link made by make_tower_window_link, or nullptr for another link.
Tvirtual_tower* tower_window_of(tower_window_link* link);

} // namespace quantities
