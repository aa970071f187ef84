#pragma once
// The acquisition window of the instrument-backed spectrometers: raw, dark, background and correction
// spectra turned into reflectance, transmittance or emission, timed repetition and export.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/spectrum/generic_y_field.h"
#include "platform/timer.h"

namespace acquisition {

/// What a measurement records (explicit values: they select the evaluation).
namespace measurement_types {
constexpr std::int32_t reflectance = 1;
constexpr std::int32_t transmittance = 2;
constexpr std::int32_t emission = 3;
constexpr std::int32_t dark = 4;
constexpr std::int32_t background = 5;
} // namespace measurement_types

/// A background value below this is taken as this value.
inline constexpr float least_background = 0.1f;

class Tmain : public framework::Tgeneric_y_field
{
  public:
    explicit Tmain(platform::form* owner = nullptr);
    ~Tmain() override;

    // Fields.
    std::unique_ptr<framework::Tgeneric_y_field> dark_window;
    std::unique_ptr<framework::Tgeneric_y_field> background_window;
    std::unique_ptr<framework::Tgeneric_y_field> correction_window;
    std::unique_ptr<framework::Tgeneric_y_field> raw_window;
    std::uint8_t busy = 0;
    std::int32_t last_error = 0;
    std::int32_t file_counter = 1;
    float grid_xmin = 500;
    float grid_xmax = 5000;
    std::int32_t grid_points = 512;
    framework::spectral_unit grid_unit = framework::spectral_units::wavenumber;
    std::uint8_t initialised = 0;
    std::int32_t measurement_type = measurement_types::reflectance;
    bool ok_flag = false;

    // Controls.
    platform::tool_button* timer_button = nullptr;
    platform::label* export_label = nullptr;
    platform::menu_item* Timer_on = nullptr;
    platform::menu_item* Timer_off = nullptr;
    platform::menu_item* Timer_interval = nullptr;
    platform::menu_item* Timer_reflectance = nullptr;
    platform::menu_item* Timer_transmittance = nullptr;
    platform::menu_item* Timer_emission = nullptr;
    platform::menu_item* Export_to_file = nullptr;
    platform::menu_item* Increment_filename = nullptr;
    platform::timer Timer2{"Timer2", 3000, false};

    // Virtual operations.
    virtual void DarkSpectrum1Click();
    virtual void ReferenceSpectrum1Click();
    virtual void CorrectionSpectrum1Click();
    virtual void Parameters1Click();
    virtual void RawSpectrum1Click();
    virtual void show_error();
    virtual void get_OK();
    virtual void DarkSpectrumClick();
    virtual void EmissionClick();
    virtual void ReflectanceClick();
    virtual void TransmittanceClick();
    virtual void BackgroundClick();
    virtual void start_continuous_recording();
    virtual void stop_continuous_recording();
    /// The spectrum window's Export command; the label then shows the file chosen.
    virtual void Export1Click();
    virtual void Timer2Timer();
    virtual void edit_parameters();
    /// One measurement of measurement_type.
    virtual void record_data();
    /// Fills the raw window on the instrument grid; false when no spectrum could be taken (the window's
    /// results then stay as they were).
    virtual bool raw_spectrum();
    virtual float single_wavelength(std::int32_t type, bool measure, float wavelength);

    // Menu handlers without a slot.
    void TimerButtonClick();
    void IntervalClick();

    /// The window's instrument grid: minimum, maximum, points, unit (the references are reset on it).
    void set_instrument_grid(float minimum, float maximum, std::int32_t points,
                             framework::spectral_unit unit);
    /// The file a timed export writes next, empty when none was chosen.
    std::string timed_export_name() const;

    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

  protected:
    /// Sets the raw window to the instrument grid with zeros.
    void clear_raw_spectrum();

  private:
    void build_acquisition_window();
    void evaluate();
    /// The y-axis title and unit of a reflectance, transmittance or emission spectrum.
    void name_y_axis(std::int32_t type);
    void export_timed();
    /// Dark 0 and background 1 on the instrument grid unless both already lie on it.
    void match_references_to_grid();
};

} // namespace acquisition
