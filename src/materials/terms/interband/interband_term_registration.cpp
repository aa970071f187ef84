// The interband terms in the term factory.
#include "materials/core/term_factory.h"
#include "materials/terms/interband/campi.h"
#include "materials/terms/interband/ojl.h"
#include "materials/terms/interband/ojl2.h"
#include "materials/terms/interband/tauc_lorentz.h"
#include "materials/terms/term_families.h"

namespace materials {

// The names are the same constants that ojl, ojl2 and campi put into type_name, so a name is
// changed in one place. A further interband term needs its own line here.
void register_interband_terms(framework::list_item_factory& factory)
{
    add_term<ojl>(factory, ojl_type_name);
    add_term<ojl2>(factory, ojl2_type_name);
    add_term<campi>(factory, campi_type_name);
    add_term<tauc_lorentz>(factory, tauc_lorentz_type_name);
}

} // namespace materials
