// The formula terms in the term factory; "Formula", the name that records carry, and the longer name
// of the term list's selection both make a Formula term.
#include "materials/core/term_factory.h"
#include "materials/terms/formula/free_formula.h"
#include "materials/terms/formula/liberty.h"
#include "materials/terms/formula/liberty_nk.h"
#include "materials/terms/term_families.h"

namespace materials {

void register_formula_terms(framework::list_item_factory& factory)
{
    add_term<free_formula>(factory, free_formula_type_name);
    add_term<liberty>(factory, liberty_type_name);
    add_term<liberty>(factory, liberty_selection_name);
    add_term<liberty_nk>(factory, liberty_nk_type_name);
}

} // namespace materials
