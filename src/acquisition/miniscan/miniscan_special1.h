#pragma once
// The MiniScan procedure of customer 1: three readings, with and without a reference mirror behind the
// sample, give the film-side reflectance Rf, the glass-side reflectance Rg and the transmittance T.
#include <memory>

#include "acquisition/miniscan/miniscan_data.h"

namespace acquisition {

/// T from the film-side reflectance Rf, the film side with the mirror behind M, the glass-side
/// reflectance Rg and the mirror's reflectance Rm (fractions). Light that passes the sample, the mirror
/// and the sample again adds M - Rf = T^2 Rm / (1 - Rm Rg) (incoherent multiple reflections), so
/// T = sqrt((M - Rf)(1 - Rm Rg) / Rm); 0 when the readings put the radicand below 0 (M below Rf).
float miniscan_transmittance(float rf, float m, float rg, float rm);

class Tminiscan_special1 : public Tminiscan_data
{
  public:
    explicit Tminiscan_special1(platform::form* owner = nullptr);

    // Fields: the results at 400, 410, ..., 700 nm, measured anew (not stored).
    miniscan_values rf{};
    miniscan_values rf_mirror{};
    miniscan_values rg{};
    miniscan_values t{};
    std::unique_ptr<framework::Tgeneric_y_field> mirror_window;
    platform::menu_item* Mirrorreflectance1 = nullptr;
    /// True once a procedure succeeded: the diagram then shows Rf, T and Rg.
    bool results_shown = false;

    /// The guided procedure: the mirror check, three readings, then Rf, M, Rg and T together.
    void acquire_data() override;
    /// Rf, T and Rg in turn become the window's values and are exported, each with its own title.
    void save_spectra();

    void do_plot() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

  private:
    /// Caption, two line breaks and the German prompt, then one reading as fractions.
    std::optional<miniscan_values> guided_step(const char* prompt);
};

} // namespace acquisition
