// The virtual tower's parameter dialog.
#include "quantities/tower/virtual_tower_dialog.h"

namespace quantities {

Tpara_virtual_tower::Tpara_virtual_tower(platform::form* owner) : Tpara_new_lambert_grafx(owner)
{
    set_caption("Parameters");
    // The tower is rendered without rotation.
    angle_label->set_visible(false);
    angle_edit->set_visible(false);
    pane_columns = 10;
    floors = 20;
    floor_height = 12;
    pane_width = 20;
    fill_edits();
}

} // namespace quantities
