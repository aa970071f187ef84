// Reflectance and transmittance of an isotropic prepared list on a grid: coherent blocks with
// amplitudes, incoherent layers with intensities, s and p together.
#pragma once
#include <cstdint>
#include <vector>

#include "layers/optics/grid_stack.h"

namespace layers::optics {

/// Scratch storage of the calculations; grows to the largest list seen, then allocates nothing. It also
/// keeps what the last calculation derived from the media's ε and the angle alone, for the next one on
/// the same ε (a thickness fit, a recalculation with new layers of known materials).
class optics_workspace
{
  public:
    double* doubles(std::size_t n)
    {
        if (buffer_.size() < n) buffer_.resize(n);
        return buffer_.data();
    }

    /// The ε-derived values and what they were derived from.
    struct eps_cache
    {
        std::vector<double> values;
        std::vector<double> eps;
        std::vector<std::int32_t> pairs; ///< the interfaces' media, below and above
        /// The grid last compared and its ε write count then: unchanged, ε needs no comparison.
        const grid_stack* grid = nullptr;
        std::uint64_t eps_writes = 0;
        double s2 = 0;
        std::int32_t points = -1, media = -1, incidence = -1, exit = -1;
        bool valid = false;
    };
    eps_cache cache;

  private:
    std::vector<double> buffer_;
};

/// R and T of grid points first..last-1 at angle (degrees, in the incidence medium) into out (index
/// i - first; null arrays are skipped). `code` names the polarisations the caller needs (0 s, 1 p, 2
/// both); both are computed. Throws platform::computation_error when p is needed and a layer has
/// ε' = 0 with ε'' < 1e-8 (a division by zero in q / ε), or when a needed result is not finite.
/// A point's result does not depend on the range it is computed in.
void plain_rt(const grid_stack& stack, double angle, std::int32_t first, std::int32_t last, std::uint8_t code,
              const rt_arrays& out, optics_workspace& ws);

/// Whether the four-lane AVX2 path runs on this processor.
bool wide_path_active();

} // namespace layers::optics
