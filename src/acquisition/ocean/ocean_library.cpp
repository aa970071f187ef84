#include "acquisition/ocean/ocean_library.h"

#include <cstring>

namespace acquisition {

namespace {

std::size_t value_offset(int channel, std::size_t pixel)
{
    // Channels count from 1, pixels from 0: channel 2, pixel 3 lies at 26 + 8192 + 12 = 8230.
    return ocean_scan_head + ocean_channel_bytes * std::size_t(channel - 1) + 4 * pixel;
}

/// No device library is linked into this build: it reports no controller, and every scan fails.
class absent_ocean_library final : public ocean_library
{
  public:
    std::int16_t get_adc_type() override { return ocean_adc::none; }
    std::int16_t do_scan(ocean_scan_block&) override { return 1; }
    std::int32_t get_coefficients(ocean_coefficient_block&) override { return 0; }
};

absent_ocean_library absent;
ocean_library* installed = nullptr;

} // namespace

std::int16_t ocean_scan_block::word(std::size_t offset) const
{
    std::int16_t v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

void ocean_scan_block::set_word(std::size_t offset, std::int16_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

float ocean_scan_block::value(int channel, std::size_t pixel) const
{
    float v = 0;
    std::memcpy(&v, bytes.data() + value_offset(channel, pixel), sizeof v);
    return v;
}

void ocean_scan_block::set_value(int channel, std::size_t pixel, float v)
{
    std::memcpy(bytes.data() + value_offset(channel, pixel), &v, sizeof v);
}

ocean_library& ocean_library_in_use()
{
    return installed ? *installed : absent;
}

void set_ocean_library(ocean_library* library)
{
    // The pointer is kept, not owned: the library must outlive its use. An Ocean window takes its
    // library when constructed, so a later change does not reach it.
    installed = library;
}

} // namespace acquisition
