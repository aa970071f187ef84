// The layer-stack definition (*.ls) as text: the count line and one TAB-separated line per row, read
// into plain values before any row is made, so that a damaged file changes nothing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

/// The most fields a line is read with; the rest of a longer line is ignored.
inline constexpr std::size_t definition_field_limit = 51;

/// The most sublayers a gradient line may ask for, as the gradient's own cell takes.
inline constexpr std::int32_t definition_sublayer_limit = 10000;

inline constexpr const char* empty_line_text = "Empty line encountered!";

/// One row as a definition line gives it. `kind` tells which fields apply.
struct layer_definition_line
{
    enum class kind { row, empty, unsupported };
    kind what = kind::row;
    std::string type_name;
    std::string material;   ///< DF [x, y] for the anisotropic layer
    std::string material_z; ///< DF [z] of the anisotropic layer
    float thickness = 0;    ///< cm
    bool coherent = false;
    float variation = 0; ///< cm
    std::int32_t distribution_kind = 0;
    std::int32_t count = 0; ///< repeat count or sublayer count
    std::string formula;    ///< of the rough interface
    float c1 = 0, c2 = 0;
    std::array<float, 6> constants{}; ///< of the gradient
    /// The gradient's constant names and profile formula, present in lines that carry them.
    std::optional<std::array<std::string, 6>> names;
    std::optional<std::string> profile_formula;
};

/// A whole definition: the rows in file order, and what went wrong.
struct layer_definition
{
    std::vector<layer_definition_line> lines;
    std::int32_t count = 0; ///< what line 1 says
    /// The file ends before `count` lines: `lines` holds those there are.
    bool short_file = false;
    /// A line that does not convert, or a first line without a count: nothing is to be made.
    std::optional<std::string> error;
};

/// The fields of a line: split at every TAB, leading blanks removed from each, a final CR dropped,
/// at most definition_field_limit fields.
std::vector<std::string> definition_fields(std::string_view line);

/// One row line (its 1-based line number for the messages); an error text when a field that must
/// be a number, an integer or a repeat count of 1 or more is not.
std::optional<std::string> parse_definition_line(std::string_view line, std::int32_t line_number,
                                                 layer_definition_line& out);

/// The whole text (UTF-8, lines ended by LF or CR LF): line 1 the count (its first number, "#" a
/// comment, "," a decimal point, rounded), then that many row lines; lines after them are ignored.
layer_definition parse_layer_definition(std::string_view text);

} // namespace layers
