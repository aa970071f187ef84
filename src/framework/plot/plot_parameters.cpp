/*
 * Converts the axis, plot and legend records to and from packed little-endian bytes. Each record
 * has one layout function that pairs every field with its offset, and a writer or reader callback
 * passed to it decides the direction, so both directions share the same offsets. The callback
 * picks a put or get_into overload by the field's type. A plot's two axis blocks go through
 * axis_parameters::write and read, which run the axis layout again at the nested position.
 */
#include "framework/plot/plot_parameters.h"

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>
#include <type_traits>

namespace framework {

namespace {

// Little-endian packed fields at fixed offsets; floats are copied bit for bit.
template <class T> void put(std::uint8_t* out, std::size_t at, T v)
{
    // The copy through a local buffer allows offsets that are not aligned for the type, such as
    // the float at 258, and gives big-endian hosts a place to swap the bytes.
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

// A byte block at a fixed offset: texts keep their whole 256 bytes, so that bytes behind a text go back
// as they came; the axis blocks and the reserved bytes are blocks of their own.
template <std::size_t n> void put(std::uint8_t* out, std::size_t at, const std::array<std::uint8_t, n>& bytes)
{
    std::copy(bytes.begin(), bytes.end(), out + at);
}

template <std::size_t n>
void get_into(const std::uint8_t* in, std::size_t at, std::array<std::uint8_t, n>& bytes)
{
    std::copy_n(in + at, n, bytes.begin());
}

template <class T> void get_into(const std::uint8_t* in, std::size_t at, T& v)
{
    v = get<T>(in, at);
}

// This exact match is preferred to the generic put, which would treat the whole text as one number
// and reverse its bytes on a big-endian host.
void put(std::uint8_t* out, std::size_t at, const record_text& t)
{
    put(out, at, t.bytes);
}

void get_into(const std::uint8_t* in, std::size_t at, record_text& t)
{
    get_into(in, at, t.bytes);
}

void put(std::uint8_t* out, std::size_t at, const axis_parameters& a)
{
    // The generic put would copy the struct as it lies in memory, including any padding, and not
    // its 798 packed bytes.
    a.write(std::span<std::uint8_t, axis_parameters::size>(out + at, axis_parameters::size));
}

void get_into(const std::uint8_t* in, std::size_t at, axis_parameters& a)
{
    a.read(std::span<const std::uint8_t, axis_parameters::size>(in + at, axis_parameters::size));
}

// Each record's layout, stated once: f(offset, field) for every field, for writing and for reading.
template <class A, class F>
requires std::same_as<std::remove_const_t<A>, axis_parameters>
void layout(A& a, F&& f)
{
    // Each offset is the previous one plus the previous field's packed size: the name takes 256
    // bytes, the two bytes of decimals follow, so minimum starts at 258. The last field ends at
    // 794 + 4 = 798, the record's size.
    f(0, a.name);
    f(256, a.decimals);
    f(258, a.minimum);
    f(262, a.maximum);
    f(266, a.ticks);
    f(270, a.offset);
    f(274, a.length);
    f(278, a.text);
    f(534, a.unit);
    f(790, a.factor);
    f(794, a.height);
}

// The constraint accepts a const record for writing and a mutable one for reading, and keeps the
// layout overloads apart.
template <class P, class F>
requires std::same_as<std::remove_const_t<P>, plot_parameters>
void layout(P& p, F&& f)
{
    f(0, p.plot_name);
    f(256, p.title);
    f(512, p.title_height);
    f(516, p.frame_mode);
    f(518, p.line_mode);
    f(520, p.grid_line_mode);
    f(522, p.pen_data);
    f(524, p.pen_frame);
    f(526, p.pen_grid);
    f(528, p.x);
    // The x block ends at 528 + 798 = 1326 and the y block at 2124; the 256 reserved bytes
    // complete the 2380.
    f(1326, p.y);
    f(2124, p.reserved);
}

template <class L, class F>
requires std::same_as<std::remove_const_t<L>, legend_parameters>
void layout(L& l, F&& f)
{
    f(0, l.top);
    f(4, l.left);
    f(8, l.letter_height);
    f(12, l.mode);
    f(16, l.width);
    f(20, l.kept);
    // Six four-byte fields fill 24 bytes, and the 51 flags bring the record to 75.
    f(24, l.entry_flags);
}

auto writer(std::uint8_t* out)
{
    return [out](std::size_t at, const auto& field) { put(out, at, field); };
}

auto reader(const std::uint8_t* in)
{
    return [in](std::size_t at, auto& field) { get_into(in, at, field); };
}

template <class R> std::array<std::uint8_t, R::size> encode(const R& record)
{
    std::array<std::uint8_t, R::size> out{};
    layout(record, writer(out.data()));
    return out;
}

template <class R> R decode(std::span<const std::uint8_t, R::size> in)
{
    R record;
    layout(record, reader(in.data()));
    return record;
}

} // namespace

void axis_parameters::write(std::span<std::uint8_t, size> out) const
{
    layout(*this, writer(out.data()));
}

void axis_parameters::read(std::span<const std::uint8_t, size> in)
{
    layout(*this, reader(in.data()));
}

std::array<std::uint8_t, axis_parameters::size> axis_parameters::to_bytes() const
{
    return encode(*this);
}

axis_parameters axis_parameters::from_bytes(std::span<const std::uint8_t, size> in)
{
    return decode<axis_parameters>(in);
}

std::array<std::uint8_t, plot_parameters::size> plot_parameters::to_bytes() const
{
    return encode(*this);
}

plot_parameters plot_parameters::from_bytes(std::span<const std::uint8_t, size> in)
{
    return decode<plot_parameters>(in);
}

std::array<std::uint8_t, legend_parameters::size> legend_parameters::to_bytes() const
{
    return encode(*this);
}

legend_parameters legend_parameters::from_bytes(std::span<const std::uint8_t, size> in)
{
    return decode<legend_parameters>(in);
}

} // namespace framework
