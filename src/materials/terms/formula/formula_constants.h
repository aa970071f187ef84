// The six free constants C1 to C6 of the formula terms: their fit parameters, grid cells and record.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "framework/formula/formula_evaluate.h"
#include "platform/config_stream.h"
#include "platform/float32.h"

namespace materials {

struct formula_constants_of_term
{
    std::array<float, 6> c{};

    /// v(f): the formula at X = x with these constants, rounded to a 32-bit float; a formula that did
    /// not compile, or a value beyond the float range, throws platform::computation_error.
    float value(framework::formula_tree& f, float x) const
    {
        return platform::to_float32(framework::evaluate_formula_with_constants(f, x, c[0], c[1], c[2], c[3], c[4], c[5]));
    }

    static bool has(std::int32_t index) { return index >= 1 && index <= 6; }
    /// Fit parameter index: digits 4 and the constant; outside 1 to 6 nothing changes.
    void get(std::int32_t index, std::int32_t& digits, float& value) const
    {
        if (!has(index)) return;
        digits = 4;
        value = c[static_cast<std::size_t>(index - 1)];
    }
    void name(std::int32_t index, std::string& text) const
    {
        if (has(index)) text = "C" + std::to_string(index);
    }
    void set(std::int32_t index, float value)
    {
        if (has(index)) c[static_cast<std::size_t>(index - 1)] = value;
    }
    /// The grid cell of constant `index`: its label and its value with 3 decimals.
    std::string cell_text(std::int32_t index) const;
    /// A number is taken; another text keeps the value.
    void set_cell_text(std::int32_t index, const std::string& text);
    void store(platform::config_stream& stream) const;
    void load(platform::config_stream& stream);
};

/// A formula text in a term record: a chunked string from `threshold` on, else a 256-byte field of a
/// length byte and up to 255 characters (longer texts are cut).
void write_formula_text(platform::config_stream& stream, const std::string& text, long double threshold);
std::string read_formula_text(platform::config_stream& stream, long double threshold);

} // namespace materials
