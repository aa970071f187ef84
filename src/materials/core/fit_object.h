// The numbered fit parameters of model terms: the framework's fit object, under the name the
// materials use.
#pragma once
#include "framework/fitting/fit_object.h"

namespace materials {

using fit_object = framework::fit_object;

} // namespace materials
