// Little-endian reads of a file's bytes that check every position against the file's length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "framework/spc/le_bytes_impl.h"

namespace framework::instruments::detail {

/// Thrown by a read that would pass the end of the file.
struct past_end
{
};

class checked_bytes
{
  public:
    explicit checked_bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    /// Whether n bytes from `at` lie inside the file.
    bool holds(std::size_t at, std::size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }

    std::int16_t i16(std::size_t at) const
    {
        need(at, 2);
        return static_cast<std::int16_t>(spc::detail::u16_at(bytes_, at));
    }
    std::int32_t i32(std::size_t at) const
    {
        need(at, 4);
        return spc::detail::i32_at(bytes_, at);
    }
    std::uint32_t u32(std::size_t at) const
    {
        need(at, 4);
        return spc::detail::u32_at(bytes_, at);
    }
    float f32(std::size_t at) const
    {
        need(at, 4);
        return spc::detail::f32_at(bytes_, at);
    }
    double f64(std::size_t at) const
    {
        need(at, 8);
        return spc::detail::f64_at(bytes_, at);
    }
    /// n characters from `at`.
    std::string text(std::size_t at, std::size_t n) const
    {
        need(at, n);
        return {reinterpret_cast<const char*>(bytes_.data() + at), n};
    }
    /// The characters from `at` up to a zero byte or the end of the file.
    std::string text_to_zero(std::size_t at) const
    {
        need(at, 0);
        std::string t;
        for (std::size_t i = at; i < bytes_.size() && bytes_[i] != 0; ++i)
            t.push_back(static_cast<char>(bytes_[i]));
        return t;
    }

  private:
    void need(std::size_t at, std::size_t n) const
    {
        if (!holds(at, n)) throw past_end{};
    }
    std::span<const std::uint8_t> bytes_;
};

} // namespace framework::instruments::detail
