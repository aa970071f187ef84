// The view parameters of the virtual tower: the rendered-view parameters and the panes of the façades.
#pragma once
#include <cstdint>

#include "quantities/tower/lambert_grafx_dialog.h"

namespace quantities {

class Tpara_virtual_tower : public Tpara_new_lambert_grafx
{
  public:
    explicit Tpara_virtual_tower(platform::form* owner = nullptr);

    std::int32_t pane_columns = 10; ///< panes side by side on each façade
    std::int32_t floors = 20;       ///< panes one above the other
    float floor_height = 12;        ///< height of a pane
    float pane_width = 20;          ///< width of a pane
};

} // namespace quantities
