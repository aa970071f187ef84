// How a fit parameter names its source: kind, object index, term index, a reserved index and the
// 1-based parameter number (five int32 in files, in this order).
#pragma once
#include <cstdint>

#include "framework/fitting/fit_parameter.h"

namespace materials {

/// The kinds of fit parameters; the values reach files (fp_kind_material 0, fp_kind_term 1, ...).
namespace fp_kinds = framework::fit_parameter_kinds;

struct fit_parameter_reference
{
    std::int32_t kind = fp_kinds::none;
    std::int32_t object_index = -1; ///< the material's index in the material list (kinds 0 and 1)
    std::int32_t term_index = -1;   ///< the term's index in the model's term list (kind 1), else -1
    std::int32_t reserved = -1;     ///< always -1
    std::int32_t parameter = 0;     ///< 1-based
    bool operator==(const fit_parameter_reference&) const = default;
};

/// A parameter view's binding: material index, term index (-1: a material parameter), number.
struct parameter_view_binding
{
    std::int32_t material_index = -1;
    std::int32_t term_index = -1;
    std::int32_t parameter = 0;
    bool operator==(const parameter_view_binding&) const = default;
};

} // namespace materials
