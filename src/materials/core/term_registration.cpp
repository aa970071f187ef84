// The term families of the program. A family adds itself with one line here.
#include "materials/core/term_factory.h"
#include "materials/kkr/kkr_suscept.h"
#include "materials/terms/term_families.h"

namespace materials {

void register_terms(framework::list_item_factory& factory)
{
    register_simple_terms(factory);
    register_oscillator_terms(factory);
    register_interband_terms(factory);
    register_formula_terms(factory);
    register_kkr_terms(factory);
}

} // namespace materials
