#include "materials/terms/simple/imported.h"

namespace materials {

imported::imported() : material(std::make_unique<TDielectric_function>())
{
    info_text = name;
    type_name = imported_type_name;
}

// The window goes with the term; closing it earlier only hid it.
imported::~imported() = default;

void imported::edit(platform::form* owner)
{
    (void)owner;
    material->show();
}

} // namespace materials
