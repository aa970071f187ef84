// The factory of the material classes, filled by register_materials: one line per family.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace materials {

/// The material table, filled by register_materials on first use.
framework::list_item_factory& material_factory();

/// Calls the register function of every material family.
void register_materials(framework::list_item_factory& factory);

/// The plain material, the dielectric-function model and the vacuum.
void register_core_materials(framework::list_item_factory& factory);

} // namespace materials
