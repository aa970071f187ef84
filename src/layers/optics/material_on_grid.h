// A tabulated material at many wavenumbers at once: the interpolation positions are kept while the
// material's grid and the wavenumbers stay the same, so that a recalculation (the material's values
// change, its grid does not) only interpolates, and the values while the table's values stay the same
// too (a thickness fit). Gives exactly the values of the material's interpol.
#pragma once
#include <cstdint>
#include <vector>

namespace materials {
class TDielectric_function;
}

namespace layers::optics {

class material_on_grid
{
  public:
    /// Whether this material's interpol is the interpolation on its own table (its class does not
    /// compute ε otherwise); only such materials are brought to a grid here.
    static bool tabulated(const materials::TDielectric_function& material);

    /// ε of the material at the n wavenumbers into re and im. Throws as interpol does.
    void evaluate(materials::TDielectric_function& material, const double* wavenumbers, std::int32_t n,
                  double* re, double* im);

  private:
    bool positions_valid(const materials::TDielectric_function& material, const double* wavenumbers,
                         std::int32_t n) const;
    /// The values at the kept positions from the table values r and v.
    void interpolate(const float* r, const float* v, std::int32_t n, double* re, double* im) const;
    const materials::TDielectric_function* material_ = nullptr;
    std::int32_t unit_ = -1, points_ = -1;
    float xmin_ = 0, xmax_ = 0;
    std::vector<double> wavenumbers_;
    std::vector<std::int32_t> index_; ///< the left grid point, or the end value of a point outside
    std::vector<std::int32_t> next_;  ///< the right grid point (the end value again outside)
    std::vector<double> fraction_;    ///< the fraction within the interval as the interpolation rounds
                                      ///< it (negative before the first point); -2 outside the table
    // The last values and the table values they were interpolated from, on the kept positions.
    bool values_valid_ = false;
    std::vector<float> table_re_, table_im_;
    std::vector<double> re_, im_;
};

} // namespace layers::optics
