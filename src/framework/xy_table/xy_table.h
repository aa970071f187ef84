// The data of the x-y table window: n pairs (x_i, y_i) whose x need not be equidistant, the column
// formats of its text exports, and the lookup by bisection.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/config_stream.h"

namespace framework {

/// Width and decimals of the x and y columns in text exports; negative decimals write scientific
/// numbers.
struct xy_column_formats
{
    std::int32_t x_column_size = 10;
    std::int32_t x_column_decimals = 5;
    std::int32_t y_column_size = 10;
    std::int32_t y_column_decimals = 5;

    bool operator==(const xy_column_formats&) const = default;
};

class xy_table
{
  public:
    /// The table after creation: 200 pairs on an arc of the unit circle, x_i = cos(i / 100) and
    /// y_i = sin(i / 100), so x descends.
    xy_table();

    std::int32_t no_points() const noexcept { return static_cast<std::int32_t>(x_.size()); }
    const std::vector<float>& x_values() const noexcept { return x_; }
    const std::vector<float>& y_values() const noexcept { return y_; }
    std::vector<float>& x_values() noexcept { return x_; }
    std::vector<float>& y_values() noexcept { return y_; }

    /// Resizes both arrays, keeping the pairs at their indices and adding (0, 0) pairs. A negative
    /// count empties the table.
    void change_no_points(std::int32_t n);

    /// x and y of pair i; an index outside 0 .. n - 1 throws std::out_of_range.
    float xval(std::int32_t i) const;
    float yval(std::int32_t i) const;

    /// Sorts the pairs by ascending x; pairs with equal x keep their order.
    void sort();

    /// y at x (in the table's own unit) by bisection on the sorted x and linear interpolation; the end
    /// values outside the table. An empty table throws std::out_of_range; a table of one pair gives
    /// its y. Two pairs of equal x around x divide by zero: platform::computation_error.
    float interpol_x(float x) const;

    /// The stream level of the window holds the arrays, then the plot record, then the formats:
    /// these write and read the parts around the plot record.
    void store_values(platform::config_stream& stream) const;
    /// Reads n pairs (x array, then y array) after checking that the stream holds them.
    void load_values(platform::config_stream& stream, std::int32_t n);

    xy_column_formats formats;

  private:
    std::vector<float> x_;
    std::vector<float> y_;
};

void store_column_formats(platform::config_stream& stream, const xy_column_formats& f);
xy_column_formats load_column_formats(platform::config_stream& stream);

} // namespace framework
