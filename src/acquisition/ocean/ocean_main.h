#pragma once
// The acquisition window of the Ocean Optics spectrometers: the converter's wavelength table from its
// coefficients, a file or the stand-in without a controller, and scans resampled onto the grid.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/ocean/ocean_library.h"
#include "acquisition/ocean/ocean_parameter_dialog.h"
#include "acquisition/window/acquisition_window.h"

namespace acquisition {

/// The wavelength files of the ADC1000-USB, in the program folder, by channel.
inline constexpr const char* ocean_master_file = "OO_adc1000usb_master.txt";
inline constexpr const char* ocean_slave_file = "OO_adc1000usb_slave1.txt";

class Tocean_main : public Tmain
{
  public:
    /// A window on the library given (by default the one in use when the window is made).
    explicit Tocean_main(platform::form* owner = nullptr, ocean_library* library = nullptr);

    // Fields.
    std::vector<float> pixel_map; ///< the fractional pixel position of each grid point
    /// The wavelength of every pixel, channel 1 (master) and channel 2 (slave 1).
    std::array<std::array<double, ocean_pixels>, 2> wavelength_tables{};
    ocean_scan_block scan_block;
    std::int32_t adc_type = 0;
    std::int16_t integration_time = 100;
    std::int16_t spectra_averaging = 1;
    std::int16_t scans = 1;
    std::int16_t baud_rate;
    std::string port = "Com 1";
    std::int16_t channel = 1;
    std::unique_ptr<Tocean_parameter_dialog> dialog;
    /// Where the wavelength files are read (the program folder).
    std::string wavelength_folder;

    /// Reads the converter type and calibrates; the window counts as initialised in every case.
    virtual bool Initialize_spectrometer();
    /// The test scan, the wavelength table by converter type, the grid and pixel map from it.
    bool calibrate();
    void Exportoriginalwavelength1Click();

    void edit_parameters() override;
    bool raw_spectrum() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

  private:
    std::array<double, ocean_pixels>& selected_table() { return wavelength_tables[channel == 2 ? 1 : 0]; }
    void fill_scan_block(std::int16_t time, std::int16_t scan_count);
    bool read_coefficients();
    bool read_wavelength_file();
    /// The grid from the selected table's ends, then the pixel map onto it.
    void take_grid_from_table();
    void build_pixel_map();
    void fill_dialog();
    bool take_dialog_entries();

    /// Calibration messages are shown unless the window calibrates at its creation.
    void report(const std::string& text) const;

    ocean_library* library_;
    bool quiet_ = false;
};

} // namespace acquisition
