// The general colour rendering index Ra of daylight behind a glazing: D65 times the bound spectrum as
// the test source, D65 as the reference, the test-colour method of CIE 13.3 (samples 1 to 8, von Kries
// adaptation, CIE 1964 U*V*W*).
#pragma once
#include "quantities/base/integral_quantity.h"

namespace quantities {

/// U*, V*, W* of the test colour samples 1 to 8 (index 0 unused).
struct uvw_samples
{
    float u[9]{}, v[9]{}, w[9]{};
};

/// Steps 2 to 5 of the method for a source D65 x S: the samples' U*, V*, W* after adaptation to D65.
template <class Spectrum> uvw_samples rendering_uvw(const Spectrum& s);

class r_a : public integral_quantity
{
  public:
    r_a();
    /// Ra; the special indices R_1 .. R_8 and the samples' U*V*W* are kept for show_results.
    void compute() override;
    /// Writes U*, V*, W* of samples 1 to 8 into rows 1 to 3 of the sheet "Object info".
    void show_results() override;

    uvw_samples last;
    float special[9]{}; ///< R_1 .. R_8

    /// The reference values: the samples under D65 itself, through the same steps.
    static const uvw_samples& reference();
};

} // namespace quantities
