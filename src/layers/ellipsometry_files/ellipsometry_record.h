// What the readers of ellipsometry data may change of their spectrum: the measured grid with its Psi
// and Delta curves, the angle of incidence (SOPRA files) and the changed mark. A reader fills a copy,
// which the spectrum takes over afterwards.
#pragma once
#include <cstdint>
#include <vector>

namespace layers {

struct ellipsometry_record
{
    /// x of the first and last measured point, in the spectrum's own unit (never converted).
    float exp_min = 500.0f;
    float exp_max = 5000.0f;
    /// Both always exp_count() long.
    std::vector<float> psi_exp = std::vector<float>(100, 0.2f);
    std::vector<float> delta_exp = std::vector<float>(100, 0.3f);
    float angle = 0.0f;   ///< the spectrum's angle of incidence in degrees
    bool changed = false; ///< set by every import, also after a failure

    std::int32_t exp_count() const { return static_cast<std::int32_t>(psi_exp.size()); }
    /// Resizes both curves to n values (0 for n <= 0); the values up to the new length stay, new ones
    /// are 0.
    void change_no_exp_points(std::int32_t n);
};

} // namespace layers
