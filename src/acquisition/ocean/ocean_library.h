#pragma once
// The three calls of the instrument maker's library that the Ocean Optics window relies on, as an
// interface of the program's own, and the scan block they exchange.
#include <array>
#include <cstddef>
#include <cstdint>

namespace acquisition {

/// Pixels of one channel's array in the scan block.
inline constexpr std::size_t ocean_pixels = 2048;
/// Thirteen 16-bit words before the arrays.
inline constexpr std::size_t ocean_scan_head = 26;
inline constexpr std::size_t ocean_channel_bytes = ocean_pixels * 4;
inline constexpr std::size_t ocean_channels = 4;
inline constexpr std::size_t ocean_scan_block_size = ocean_scan_head + ocean_channels * ocean_channel_bytes;
static_assert(ocean_scan_block_size == 32794, "the library's scan block layout");
/// The coefficient block: the four floats c0 to c3 lie at 16, 20, 24 and 28.
inline constexpr std::size_t ocean_coefficient_block_size = 32;

/// The converter types the library reports (explicit values: they are the library's).
namespace ocean_adc {
constexpr std::int16_t usb2000 = 4;
constexpr std::int16_t adc1000_usb = 7;
constexpr std::int16_t none = 255;
} // namespace ocean_adc

/// The scan block as the library reads and writes it: 16-bit words at even offsets, then the float
/// arrays of channels 1 to 4 at 26 + 8192 (n - 1), not aligned to their size (so copied byte-wise).
struct ocean_scan_block
{
    std::array<std::uint8_t, ocean_scan_block_size> bytes{};

    std::int16_t word(std::size_t offset) const;
    void set_word(std::size_t offset, std::int16_t value);
    /// Pixel p (0 to 2047) of channel 1 to 4.
    float value(int channel, std::size_t pixel) const;
    void set_value(int channel, std::size_t pixel, float v);
};
static_assert(sizeof(ocean_scan_block) == ocean_scan_block_size);

using ocean_coefficient_block = std::array<std::uint8_t, ocean_coefficient_block_size>;

class ocean_library
{
  public:
    virtual ~ocean_library() = default;
    /// The connected converter's type (ocean_adc), any other number when not supported.
    virtual std::int16_t get_adc_type() = 0;
    /// One scan as the block asks; 0 on success, when the enabled channel's array holds the spectrum.
    virtual std::int16_t do_scan(ocean_scan_block& block) = 0;
    /// The USB2000's wavelength coefficients into the block; 1 on success.
    virtual std::int32_t get_coefficients(ocean_coefficient_block& block) = 0;
};

/// The library the Ocean Optics windows call: the answers without a controller unless another is set.
ocean_library& ocean_library_in_use();
/// Installs a library (nullptr: the answers without a controller again).
void set_ocean_library(ocean_library* library);

} // namespace acquisition
