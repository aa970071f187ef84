// The plot record: title, drawing modes, pens and one axis block per axis, stored byte for byte in
// configuration streams, collector records and *.2d files (2380 bytes, little-endian, packed).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/plot/record_text.h"

namespace framework {

/// One axis (798 bytes).
struct axis_parameters
{
    static constexpr std::size_t size = 798;

    record_text name;          ///< the owner's name of the axis; not drawn
    std::int16_t decimals = 0; ///< decimals of the labels; negative: logarithmic axis
    float minimum = 0;
    float maximum = 1;
    float ticks = 0;  ///< tick spacing in data units; 0 automatic
    float offset = 0; ///< page position (mm) of the axis start
    float length = 100;
    record_text text; ///< axis title
    record_text unit;
    float factor = 1; ///< labels show value / factor
    float height = 0; ///< mm; 0 or below: no ticks, labels or title

    bool logarithmic() const { return decimals < 0; }

    void write(std::span<std::uint8_t, size> out) const;
    void read(std::span<const std::uint8_t, size> in);
    std::array<std::uint8_t, size> to_bytes() const;
    static axis_parameters from_bytes(std::span<const std::uint8_t, size> in);
};

/// Frame modes with a meaning of their own.
namespace frame_modes {
constexpr std::int16_t curve_only = 0;
constexpr std::int16_t frame = 1;
constexpr std::int16_t axis_arrows = 2;
constexpr std::int16_t grid = 3;
constexpr std::int16_t grid_x = 4;
constexpr std::int16_t grid_y = 5;
constexpr std::int16_t zero_lines = 6;
constexpr std::int16_t zero_x = 7;
constexpr std::int16_t zero_y = 8;
constexpr std::int16_t filled = 9;
constexpr std::int16_t autoscale = 99;
} // namespace frame_modes

struct plot_parameters
{
    static constexpr std::size_t size = 2380;

    record_text plot_name; ///< kept with the record; not drawn, not edited
    record_text title;
    float title_height = 0;
    std::int16_t frame_mode = 1;
    std::int16_t line_mode = 1;
    std::int16_t grid_line_mode = 1;
    std::int16_t pen_data = 2;
    std::int16_t pen_frame = 1;
    std::int16_t pen_grid = 10;
    axis_parameters x;
    axis_parameters y;
    std::array<std::uint8_t, 256> reserved{};

    std::array<std::uint8_t, size> to_bytes() const;
    static plot_parameters from_bytes(std::span<const std::uint8_t, size> in);
};

/// The legend record (75 bytes) that the collector and the workbook graphs store verbatim.
struct legend_parameters
{
    static constexpr std::size_t size = 75;
    static constexpr std::size_t entries = 51;

    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t letter_height = 0;
    std::int32_t mode = 0;
    std::int32_t width = 0;
    std::int32_t kept = 0; ///< kept by the owners; not read by the drawing
    std::array<std::uint8_t, entries> entry_flags{};

    std::array<std::uint8_t, size> to_bytes() const;
    static legend_parameters from_bytes(std::span<const std::uint8_t, size> in);
};

} // namespace framework
