/*
 * Keeps x-y pairs as two float arrays that share one index and looks up y between the pairs.
 * Resizing, sorting and loading treat both arrays alike, because a lookup reads them at the same
 * index. interpol_x relies on ascending x without checking it, so a new table, whose x descends,
 * needs sort first. No pair count is written with the values, so the caller hands it to
 * load_values.
 */
#include "framework/xy_table/xy_table.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/errors.h"
#include "platform/float32.h"

namespace framework {

xy_table::xy_table()
{
    constexpr int n = 200;
    x_.resize(n);
    y_.resize(n);
    for (int i = 0; i < n; ++i) {
        x_[i] = static_cast<float>(std::cos(i / 100.0L));
        y_[i] = static_cast<float>(std::sin(i / 100.0L));
    }
}

void xy_table::change_no_points(std::int32_t n)
{
    // The sign is tested before the cast, because a negative count cast to an unsigned size would
    // become a huge one.
    const auto size = static_cast<std::size_t>(n < 0 ? 0 : n);
    if (size == x_.size()) return;
    x_.resize(size, 0.0f);
    y_.resize(size, 0.0f);
}

float xy_table::xval(std::int32_t i) const
{
    if (i < 0 || i >= no_points()) throw std::out_of_range("Range check error");
    return x_[static_cast<std::size_t>(i)];
}

float xy_table::yval(std::int32_t i) const
{
    if (i < 0 || i >= no_points()) throw std::out_of_range("Range check error");
    return y_[static_cast<std::size_t>(i)];
}

void xy_table::sort()
{
    // Neighbouring pairs exchanged until a pass makes no exchange: stable, as the tables rely on.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        // Written as j + 1 < size because size - 1 would wrap round for an empty table.
        for (std::size_t j = 0; j + 1 < x_.size(); ++j)
            if (x_[j] > x_[j + 1]) {
                std::swap(x_[j], x_[j + 1]);
                std::swap(y_[j], y_[j + 1]);
                exchanged = true;
            }
    }
}

float xy_table::interpol_x(float x) const
{
    const std::int32_t n = no_points();
    if (n == 0) throw std::out_of_range("Range check error");
    if (n == 1 || x < x_.front()) return y_.front();
    if (x > x_.back()) return y_.back();
    std::int32_t lo = 0, hi = n - 1;
    // Keeps x between x_[lo] and x_[hi] until the two are neighbours. With x_ = 0, 1, 4, y_ = 0,
    // 10, 40 and x = 2, mid = 1 moves lo to 1, and the result is (2 - 1) / (4 - 1) * 30 + 10 = 20.
    while (hi - lo > 1) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (x < xval(mid))
            hi = mid;
        else
            lo = mid;
    }
    const long double x0 = x_[lo], x1 = x_[hi], y0 = y_[lo], y1 = y_[hi];
    return platform::to_float32((x - x0) / (x1 - x0) * (y1 - y0) + y0);
}

void xy_table::store_values(platform::config_stream& stream) const
{
    for (float v : x_)
        stream.write_float32(v);
    for (float v : y_)
        stream.write_float32(v);
}

void xy_table::load_values(platform::config_stream& stream, std::int32_t n)
{
    if (n < 0) throw platform::stream_error("Invalid number of points in the stream");
    // A pair takes 4 bytes for x and 4 for y, so 3 pairs need 24. Asking before the allocation
    // stops a damaged count early.
    stream.require(8 * static_cast<std::size_t>(n));
    std::vector<float> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    for (auto& v : x)
        v = stream.read_float32();
    for (auto& v : y)
        v = stream.read_float32();
    // Replaced after the last read, so a read that throws leaves the old pairs in place.
    x_ = std::move(x);
    y_ = std::move(y);
}

void store_column_formats(platform::config_stream& stream, const xy_column_formats& f)
{
    stream.write_int32(f.x_column_size);
    stream.write_int32(f.x_column_decimals);
    stream.write_int32(f.y_column_size);
    stream.write_int32(f.y_column_decimals);
}

xy_column_formats load_column_formats(platform::config_stream& stream)
{
    stream.require(16);
    xy_column_formats f;
    f.x_column_size = stream.read_int32();
    f.x_column_decimals = stream.read_int32();
    f.y_column_size = stream.read_int32();
    f.y_column_decimals = stream.read_int32();
    return f;
}

} // namespace framework
