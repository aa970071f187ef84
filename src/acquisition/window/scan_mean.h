#pragma once
// The mean of several instrument scans on the acquisition grid: each scan is resampled through a pixel
// map (the fractional pixel position of every grid point), the end points take the end pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace acquisition {

/// Shows "Error code" with the status of a scan that failed.
void show_scan_error(std::int32_t status);

/// Adds `count` scans into `raw` and leaves their mean there. `scan()` takes one: 0 on success, else its
/// status, which is shown and kept in `last_error`, and that scan is left out. `pixel(p)` is pixel p (0 to
/// last_pixel) of the scan just taken. False when no scan succeeded (`raw` then holds only what it held).
/// The map holds one position for each of raw's points, and raw has at least two.
template <class Scan, class Pixel>
bool mean_of_scans(std::vector<float>& raw, const std::vector<float>& pixel_map, std::size_t last_pixel, int count,
                   std::int32_t& last_error, Scan scan, Pixel pixel)
{
    const std::size_t points = raw.size();
    int taken = 0;
    for (int k = 0; k < count; ++k) {
        const std::int32_t status = scan();
        if (status != 0) {
            last_error = status;
            show_scan_error(status);
            continue;
        }
        ++taken;
        raw[0] += float(pixel(0));
        for (std::size_t j = 1; j + 1 < points; ++j) {
            const double position = std::clamp<double>(pixel_map[j], 0.0, double(last_pixel));
            const std::size_t p = std::size_t(position);
            const double f = position - double(p);
            const std::size_t next = std::min(p + 1, last_pixel);
            raw[j] += float((1 - f) * double(pixel(p)) + f * double(pixel(next)));
        }
        raw[points - 1] += float(pixel(last_pixel));
    }
    if (taken == 0) return false;
    for (float& v : raw)
        v /= float(taken);
    return true;
}

} // namespace acquisition
