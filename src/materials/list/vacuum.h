// The vacuum: ε = 1 + 0i on the material defaults, always in the material list, never deletable.
#pragma once
#include "materials/core/dielectric_function.h"

namespace materials {

inline constexpr const char* vacuum_type_name = "Vacuum";

class Tvacuum : public TDielectric_function
{
  public:
    /// The material's creation, type name "Vacuum", the title "Vacuum", every menu item hidden.
    explicit Tvacuum(platform::form* owner = nullptr);
};

} // namespace materials
