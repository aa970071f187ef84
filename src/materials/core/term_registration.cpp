// The term families of the program. A family adds itself with one line here.
#include "materials/core/term_factory.h"

namespace materials {

void register_terms(framework::list_item_factory& factory)
{
    (void)factory;
}

} // namespace materials
