#pragma once
// The acquisition window of the driver library's spectrometers: one instrument opened with the dialog's
// settings, its pixels resampled onto the window's grid, averaged and corrected for scattering.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/driver/qva_parameter_dialog.h"
#include "acquisition/driver/vexdrv_functions.h"
#include "acquisition/window/acquisition_window.h"

namespace acquisition {

/// The library's largest pixel count: the size of the wavelength and data buffers.
inline constexpr std::int32_t max_pixels = 2048;

/// Averaging and scans in one stored word: (averaging - 1) x 32 + (scans - 1).
std::int16_t pack_averaging(std::int16_t averaging, std::int16_t scans);
void unpack_averaging(std::int16_t word, std::int16_t& averaging, std::int16_t& scans);

/// The 16-bit pattern of a baud rate as the record stores it (57600 is 0xE100).
inline std::int16_t baud_pattern(std::int32_t rate)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(rate));
}

class Tqva_main : public Tmain
{
  public:
    /// A window on the driver functions given (by default the program's table).
    explicit Tqva_main(platform::form* owner = nullptr, const vexdrv_functions* functions = vexdrv_table());
    ~Tqva_main() override;

    // Fields.
    vexdrv_handle handle = 0;
    std::array<double, max_pixels> wavelengths{};
    std::array<double, max_pixels> data{};
    std::int32_t pixel_count = 0; ///< the library's count, 0 to max_pixels
    std::vector<float> pixel_map; ///< the fractional pixel position of each grid point
    std::int16_t integration_time = 18;
    std::int16_t spectra_averaging = 1;
    std::int16_t scans = 1;
    std::int16_t controller = 3;
    std::int16_t detector = 2;
    std::int16_t baud_rate = baud_pattern(57600);
    std::string port;
    float scattering_factor = 0.004f;
    std::unique_ptr<Tqva_parameter_dialog> dialog;
    const vexdrv_functions* driver;

    /// Opens the instrument anew; whether it is ready.
    virtual bool Initialize_spectrometer();
    void open_driver();
    void setup_pixels();
    /// The pixel map from the wavelength table onto the grid.
    void build_pixel_map();
    void Exportlastrawdata1Click();

    void edit_parameters() override;
    void record_data() override;
    bool raw_spectrum() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

  private:
    /// Reads the dialog's entries; false (after the message) when one is not valid.
    bool take_dialog_entries();
    void fill_dialog();
    void close_instrument();
    bool even_pixel_map_ = false;
};

} // namespace acquisition
