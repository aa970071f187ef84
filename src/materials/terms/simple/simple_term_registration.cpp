// The simple and Drude terms in the term factory.
#include "materials/core/term_factory.h"
#include "materials/terms/simple/const_refr_index.h"
#include "materials/terms/simple/dielectric_background.h"
#include "materials/terms/simple/drude_model.h"
#include "materials/terms/simple/ext_drude_model.h"
#include "materials/terms/simple/imported.h"
#include "materials/terms/term_families.h"

namespace materials {

// Registers each class under its type name constant. The background, imported and Drude
// constructors store the same constant in type_name, so the name an object carries matches its
// factory entry; change such a name only through the constant.
void register_simple_terms(framework::list_item_factory& factory)
{
    add_term<dielectric_background>(factory, dielectric_background_type_name);
    add_term<const_refr_index>(factory, const_refr_index_type_name);
    add_term<imported>(factory, imported_type_name);
    add_term<drude_model>(factory, drude_model_type_name);
    add_term<ext_drude_model>(factory, ext_drude_model_type_name);
}

} // namespace materials
