/*
 * Sets up the vacuum as a plain material with fixed name, title and caption and no visible menu
 * items.
 */
#include "materials/list/vacuum.h"

namespace materials {

namespace {
void hide_all(platform::menu_item& parent)
{
    for (std::size_t i = 0; i < parent.count(); ++i) {
        parent.item(i).visible = false;
        // Descends into submenus, so nested items are hidden too.
        hide_all(parent.item(i));
    }
}
} // namespace

Tvacuum::Tvacuum(platform::form* owner) : TDielectric_function(owner)
{
    name = "Vacuum";
    type_name = vacuum_type_name;
    plotpara_re.title.set("Vacuum");
    set_caption("Vacuum");
    hide_all(menu());
    menu().changed();
}

} // namespace materials
