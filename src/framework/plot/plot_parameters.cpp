#include "framework/plot/plot_parameters.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace framework {

namespace {

// Little-endian packed fields at fixed offsets; floats are copied bit for bit.
template <class T> void put(std::uint8_t* out, std::size_t at, T v)
{
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
    std::memcpy(out + at, raw, sizeof(T));
}

template <class T> T get(const std::uint8_t* in, std::size_t at)
{
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, in + at, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
    T v;
    std::memcpy(&v, raw, sizeof(T));
    return v;
}

void put_text(std::uint8_t* out, std::size_t at, const record_text& t)
{
    std::copy(t.bytes.begin(), t.bytes.end(), out + at);
}

void get_text(const std::uint8_t* in, std::size_t at, record_text& t)
{
    std::copy_n(in + at, record_text::size, t.bytes.begin());
}

} // namespace

void axis_parameters::write(std::span<std::uint8_t, size> out) const
{
    std::uint8_t* o = out.data();
    put_text(o, 0, name);
    put(o, 256, decimals);
    put(o, 258, minimum);
    put(o, 262, maximum);
    put(o, 266, ticks);
    put(o, 270, offset);
    put(o, 274, length);
    put_text(o, 278, text);
    put_text(o, 534, unit);
    put(o, 790, factor);
    put(o, 794, height);
}

void axis_parameters::read(std::span<const std::uint8_t, size> in)
{
    const std::uint8_t* i = in.data();
    get_text(i, 0, name);
    decimals = get<std::int16_t>(i, 256);
    minimum = get<float>(i, 258);
    maximum = get<float>(i, 262);
    ticks = get<float>(i, 266);
    offset = get<float>(i, 270);
    length = get<float>(i, 274);
    get_text(i, 278, text);
    get_text(i, 534, unit);
    factor = get<float>(i, 790);
    height = get<float>(i, 794);
}

std::array<std::uint8_t, axis_parameters::size> axis_parameters::to_bytes() const
{
    std::array<std::uint8_t, size> out{};
    write(out);
    return out;
}

axis_parameters axis_parameters::from_bytes(std::span<const std::uint8_t, size> in)
{
    axis_parameters a;
    a.read(in);
    return a;
}

std::array<std::uint8_t, plot_parameters::size> plot_parameters::to_bytes() const
{
    std::array<std::uint8_t, size> out{};
    std::uint8_t* o = out.data();
    put_text(o, 0, plot_name);
    put_text(o, 256, title);
    put(o, 512, title_height);
    put(o, 516, frame_mode);
    put(o, 518, line_mode);
    put(o, 520, grid_line_mode);
    put(o, 522, pen_data);
    put(o, 524, pen_frame);
    put(o, 526, pen_grid);
    x.write(std::span<std::uint8_t, axis_parameters::size>(o + 528, axis_parameters::size));
    y.write(std::span<std::uint8_t, axis_parameters::size>(o + 1326, axis_parameters::size));
    std::copy(reserved.begin(), reserved.end(), o + 2124);
    return out;
}

plot_parameters plot_parameters::from_bytes(std::span<const std::uint8_t, size> in)
{
    plot_parameters p;
    const std::uint8_t* i = in.data();
    get_text(i, 0, p.plot_name);
    get_text(i, 256, p.title);
    p.title_height = get<float>(i, 512);
    p.frame_mode = get<std::int16_t>(i, 516);
    p.line_mode = get<std::int16_t>(i, 518);
    p.grid_line_mode = get<std::int16_t>(i, 520);
    p.pen_data = get<std::int16_t>(i, 522);
    p.pen_frame = get<std::int16_t>(i, 524);
    p.pen_grid = get<std::int16_t>(i, 526);
    p.x.read(std::span<const std::uint8_t, axis_parameters::size>(i + 528, axis_parameters::size));
    p.y.read(std::span<const std::uint8_t, axis_parameters::size>(i + 1326, axis_parameters::size));
    std::copy_n(i + 2124, p.reserved.size(), p.reserved.begin());
    return p;
}

std::array<std::uint8_t, legend_parameters::size> legend_parameters::to_bytes() const
{
    std::array<std::uint8_t, size> out{};
    std::uint8_t* o = out.data();
    put(o, 0, top);
    put(o, 4, left);
    put(o, 8, letter_height);
    put(o, 12, mode);
    put(o, 16, width);
    put(o, 20, kept);
    std::copy(entry_flags.begin(), entry_flags.end(), o + 24);
    return out;
}

legend_parameters legend_parameters::from_bytes(std::span<const std::uint8_t, size> in)
{
    legend_parameters l;
    const std::uint8_t* i = in.data();
    l.top = get<std::int32_t>(i, 0);
    l.left = get<std::int32_t>(i, 4);
    l.letter_height = get<std::int32_t>(i, 8);
    l.mode = get<std::int32_t>(i, 12);
    l.width = get<std::int32_t>(i, 16);
    l.kept = get<std::int32_t>(i, 20);
    std::copy_n(i + 24, entries, l.entry_flags.begin());
    return l;
}

} // namespace framework
