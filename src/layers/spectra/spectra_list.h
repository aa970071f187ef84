// The list window "Simulated Spectra": owns every simulated spectrum, recalculates them, sums their
// weighted deviations into the fit's objective and answers requests addressed to a spectrum by name.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/objects/generic_list.h"
#include "framework/text/spectral_units.h"
#include "layers/spectra/spectrum_drag.h"
#include "platform/drag_drop.h"

namespace layers {

class layer_stack_owner;
class spectrometer_directory;
class TSpectrum_simulation;
class spectra_step;

inline constexpr const char* spectra_list_caption = "Simulated Spectra";
inline constexpr const char* spectra_list_type = "Spectra list";

/// The factory of the spectra list, by exact type name.
framework::list_item_factory& spectra_factory();
/// The members of the spectra family.
void register_spectra(framework::list_item_factory& factory);

class Tspectra_list : public framework::Tgeneric_list
{
  public:
    explicit Tspectra_list(platform::form* owner = nullptr);
    ~Tspectra_list() override;

    /// The main window's list of stacks; every new spectrum is bound to it and its first stack.
    layer_stack_owner* stack_list = nullptr;
    /// The main window's spectrometers; only a list that has them stores spectrometer numbers.
    const spectrometer_directory* spectrometers = nullptr;
    /// The main window's second workbook window; no operation of the list uses it.
    platform::form* second_workbook = nullptr;
    /// What a drag of another family dropped on a spectrum's window makes there (the main window's
    /// sliders of fit parameters); true when it was taken. Empty: such drags are refused.
    std::function<bool(TSpectrum_simulation& target, const platform::drop_info& drop)> window_drop;

    /// The spectrum at a 0-based position, or nullptr.
    TSpectrum_simulation* spectrum(std::int32_t index) const;

    // New virtual operations.
    /// Σ weight × deviation over the spectra in list order (float); invalid_deviation while a spectrum
    /// of non-zero weight is not valid.
    virtual float deviation();
    virtual void set_all_ranges(std::int32_t n, framework::spectral_unit unit, float xmin, float xmax);

    // Overrides.
    /// recalc of every spectrum in list order. A computation error of one spectrum does not keep the
    /// others from recalculating; the first error is raised again after the last spectrum. On a thread
    /// with a current thread pool (a fit's), the spectra's points are split over it (same values).
    void update_data() override;
    void update_plot() override;
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    const framework::list_item_factory& factory() const override { return spectra_factory(); }
    /// Creates the spectrum bound to the list's first stack and appends it; an unknown name warns.
    void new_item(const std::string& type_name) override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    framework::evaluation_result evaluate_string(const std::string& name, const std::string& request,
                                                 float value) override;

  private:
    spectrum_drag last_drag_;
    std::unique_ptr<spectra_step> step_; ///< the ranges of the recalculation on a pool, kept
};

} // namespace layers
