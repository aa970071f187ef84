// The thicknesses at which the anisotropic calculation samples its incoherent row: 101 equal steps over
// one period of the row's round-trip phase (each polarisation with its own normal wave vector) around
// the row's thickness, never below 0, so that their mean is the incoherent mean of the interference.
#pragma once
#include <cstdint>

#include "layers/optics/grid_stack.h"

namespace layers::optics {

class incoherent_samples
{
  public:
    incoherent_samples(const grid_stack& stack, double angle, std::int32_t i);
    /// The averaged entry: the last interior incoherent one, -1 none.
    std::int32_t row() const { return row_; }
    int count() const { return row_ < 0 ? 1 : 101; }
    double d_s(int k) const { return start_[0] + k * step_[0]; }
    double d_p(int k) const { return start_[1] + k * step_[1]; }

  private:
    std::int32_t row_ = -1;
    double start_[2] = {0, 0};
    double step_[2] = {0, 0};
};

/// The normal wave-vector components (in units of k0) of entry j at point i: s (ordinary) and p
/// (extraordinary), each the root with Im >= 0; s2n = (Re n_inc sin θ)^2.
struct normal_components
{
    double qs_re, qs_im, qp_re, qp_im;
};
normal_components normal_components_of(const grid_stack& stack, std::int32_t j, std::int32_t i, double s2n);

} // namespace layers::optics
