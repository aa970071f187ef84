// The emissivity quantities.
#include "quantities/glazing/emissivity.h"

#include "quantities/base/checked_math.h"
#include "quantities/glazing/glazing_stack.h"

namespace quantities {

// Without bound values the old value stays. A spectrum of 0.9 throughout sums to 27 and gives 1 -
// 27 / 30 = 0.1; derived classes change only corrected().
void emissivity_n::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    const spectrum_reader r = spectrum_reader::of(*field);
    float sum = 0;
    for (float w : en673_wavenumbers) sum += r(w);
    value = corrected(1 - sum / 30);
}

// The ratio is itself looked up at the normal emissivity e.
float emissivity_e::corrected(float e) const
{
    return stored(static_cast<long double>(e) * en673_emissivity_ratio(e));
}

} // namespace quantities
