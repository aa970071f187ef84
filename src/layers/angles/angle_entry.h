// One angle of incidence of an angle distribution with its weight.
#pragma once
#include "framework/objects/list_object.h"

namespace layers {

class tangle_entry : public framework::list_object
{
  public:
    float angle = 0.0f;  ///< degrees in the incidence medium, 0 to 180
    float weight = 1.0f; ///< 0 or more; used as it stands (not normalised)
};

} // namespace layers
