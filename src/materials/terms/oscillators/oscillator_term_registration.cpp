// The oscillator terms in the term factory.
#include "materials/core/term_factory.h"
#include "materials/terms/oscillators/brendel_osc.h"
#include "materials/terms/oscillators/damp_harm_osc.h"
#include "materials/terms/oscillators/gervais_osc.h"
#include "materials/terms/oscillators/kim_osc.h"
#include "materials/terms/term_families.h"

namespace materials {

// Registers the four oscillator classes with the factory, each under the constant that its
// constructor also stores in type_name, so the registered name and the one a term carries stay
// equal.
void register_oscillator_terms(framework::list_item_factory& factory)
{
    add_term<damp_harm_osc>(factory, damp_harm_osc_type_name);
    add_term<brendel_osc>(factory, brendel_osc_type_name);
    add_term<kim_osc>(factory, kim_osc_type_name);
    add_term<gervais_osc>(factory, gervais_osc_type_name);
}

} // namespace materials
