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

    /// A number for a caller's wavenumbers, unlike every number given before.
    static std::uint64_t new_grid_number();

    /// ε of the material at the n wavenumbers into re and im. Throws as interpol does. `grid`: 0, or
    /// the caller's number for these wavenumbers (new_grid_number), which spares comparing them
    /// with those of the last call when both calls give the same number.
    void evaluate(materials::TDielectric_function& material, const double* wavenumbers, std::int32_t n,
                  double* re, double* im, std::uint64_t grid = 0);

    /// Whether evaluate would give the values of its last call again: the same table on the same
    /// wavenumbers, its values kept.
    bool kept(const materials::TDielectric_function& material, const double* wavenumbers, std::int32_t n,
              std::uint64_t grid = 0) const;

    /// Asks the processor for what the next evaluate of the material reads: first the material's and
    /// this object's fields, then (`table`) the table values that the kept values came from, or those
    /// at the kept positions of a few points.
    /// The materials of a stack lie apart in memory; fetching a few ahead overlaps their misses.
    void prefetch(const materials::TDielectric_function& material, bool table) const;

  private:
    bool positions_valid(const materials::TDielectric_function& material, const double* wavenumbers,
                         std::int32_t n, std::uint64_t grid) const;
    /// Whether the kept values come from the material's table values as they are now.
    bool same_table(const materials::TDielectric_function& material) const;
    /// The values at the kept positions from the table values r and v.
    void interpolate(const float* r, const float* v, std::int32_t n, double* re, double* im) const;
    /// Where a wavenumber falls in the table.
    struct table_place
    {
        double fraction = 0;  ///< within the interval as the interpolation rounds it (negative before the
                              ///< first point); -2 outside the table
        std::int32_t index = 0; ///< the left grid point, or the end value of a point outside
        std::int32_t next = 0;  ///< the right grid point (the end value again outside)
    };
    // What a call reads first, together; the positions in one array.
    const materials::TDielectric_function* material_ = nullptr;
    std::int32_t unit_ = -1, points_ = -1;
    float xmin_ = 0, xmax_ = 0;
    std::int32_t used_first_ = 0, used_last_ = -1; ///< the table points the positions read
    std::uint64_t grid_ = 0;                        ///< the caller's number of the wavenumbers
    bool values_valid_ = false;
    std::vector<double> wavenumbers_;
    std::vector<table_place> places_;
    // The last values (re, then im: 2n doubles) and the table values they were interpolated from, as
    // far as the positions read them (re, then im: 2 used floats), in one block.
    std::vector<unsigned char> kept_;
};

} // namespace layers::optics
