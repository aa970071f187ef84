/*
 * Resizes both curves together, because exp_count() looks at psi_exp alone.
 */
#include "layers/ellipsometry_files/ellipsometry_record.h"

namespace layers {

void ellipsometry_record::change_no_exp_points(std::int32_t n)
{
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    psi_exp.resize(size, 0.0f);
    delta_exp.resize(size, 0.0f);
}

} // namespace layers
