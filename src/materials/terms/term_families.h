// The register functions of the term families; register_terms calls each once.
#pragma once
#include "framework/objects/list_item_factory.h"

namespace materials {

void register_simple_terms(framework::list_item_factory& factory);
void register_oscillator_terms(framework::list_item_factory& factory);
void register_interband_terms(framework::list_item_factory& factory);
void register_formula_terms(framework::list_item_factory& factory);

} // namespace materials
