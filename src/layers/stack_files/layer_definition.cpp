#include "layers/stack_files/layer_definition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/float32.h"
#include "platform/strict_number.h"

namespace layers {

namespace {

/// The first blank-separated word of a field, "," read as ".", as a number that fits a float.
std::optional<float> field_number(std::string_view field)
{
    field = platform::trim_blanks(field);
    // Only the first word counts, so "1,5 nm" is read as 1.5. Without a blank, end is npos and the
    // whole field is taken.
    const std::size_t end = field.find_first_of(" \t");
    std::string word(field.substr(0, end));
    std::replace(word.begin(), word.end(), ',', '.');
    const auto v = platform::parse_double(word);
    // The range is checked before the cast, because converting a double beyond the range of float
    // is undefined.
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

// Hands the whole trimmed field to the conversion, not just its first word, and checks the 64-bit
// result before narrowing it.
std::optional<std::int32_t> field_integer(std::string_view field)
{
    const auto v = platform::parse_int(platform::trim_blanks(field));
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

/// Reads the fields of one line into `out`, naming the first field that does not convert.
class field_reader
{
  public:
    // Keeps a reference to the fields, so the vector must outlive the reader.
    field_reader(const std::vector<std::string>& fields, std::int32_t line_number)
        : fields_(fields), line_(line_number)
    {
    }

    // Fields are numbered from 1 and n must not be 0. A missing field reads as an empty text, so a
    // required number that is absent is reported as an error.
    std::string text(std::size_t n) const { return n <= fields_.size() ? fields_[n - 1] : std::string(); }
    bool has(std::size_t n) const { return n <= fields_.size(); }

    void number(std::size_t n, float& to)
    {
        // After the first error the later reads do nothing, which keeps the message on the field
        // that failed first. A failed conversion leaves the target at its previous value.
        if (error) return;
        if (const auto v = field_number(text(n)))
            to = *v;
        else
            fail(n, "is no number");
    }
    /// A thickness: a number of 0 or more.
    void length(std::size_t n, float& to)
    {
        number(n, to);
        // The error test keeps a failed conversion from being reported a second time. A negative
        // value is already stored by now, so the record must not be used once an error is set.
        if (!error && to < 0) fail(n, "is below 0");
    }
    void integer(std::size_t n, std::int32_t& to, std::int32_t least = std::numeric_limits<std::int32_t>::min(),
                 std::int32_t most = std::numeric_limits<std::int32_t>::max())
    {
        if (error) return;
        const auto v = field_integer(text(n));
        if (!v)
            fail(n, "is no integer");
        else if (*v < least)
            fail(n, "is below " + std::to_string(least));
        else if (*v > most)
            fail(n, "is above " + std::to_string(most));
        else
            to = *v;
    }

    std::optional<std::string> error;

  private:
    void fail(std::size_t n, const std::string& what)
    {
        error = "Line " + std::to_string(line_) + " of the layer stack definition: field " + std::to_string(n) +
                " (\"" + text(n) + "\") " + what + "!";
    }
    const std::vector<std::string>& fields_;
    std::int32_t line_;
};

} // namespace

// Splits at tabs and strips leading spaces from each field; trailing spaces stay. A blank line
// gives no fields, and a tab at the end of a line gives a last, empty field.
std::vector<std::string> definition_fields(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> fields;
    if (platform::trim_blanks(line).empty()) return fields;
    std::size_t start = 0;
    // Fields beyond the limit are dropped without an error.
    while (fields.size() < definition_field_limit) {
        const std::size_t tab = line.find('\t', start);
        std::string_view field = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        const std::size_t first = field.find_first_not_of(' ');
        fields.emplace_back(first == std::string_view::npos ? std::string_view() : field.substr(first));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Returns the error text, or nullopt when the line was read. Blank lines and unknown types also
// give nullopt, so the caller has to look at out.what to tell them apart.
std::optional<std::string> parse_definition_line(std::string_view line, std::int32_t line_number,
                                                 layer_definition_line& out)
{
    out = {};
    const std::vector<std::string> fields = definition_fields(line);
    if (fields.empty()) {
        out.what = layer_definition_line::kind::empty;
        return std::nullopt;
    }
    field_reader f(fields, line_number);
    const std::string& type = fields[0];
    out.type_name = type;
    // Only the exact word "coherent" counts; any other text or a missing field means incoherent.
    const auto coherence = [&](std::size_t n) { return f.text(n) == "coherent"; };
    if (type == "Simple layer") {
        out.material = f.text(2);
        f.length(3, out.thickness);
        out.coherent = coherence(4);
    } else if (type == "Halfspace") {
        out.material = f.text(2);
    } else if (type == "Thin film" || type == "Thick layer") {
        out.material = f.text(2);
        f.length(3, out.thickness);
    } else if (type == "Rough interface") {
        out.formula = f.text(2);
        f.number(3, out.c1);
        f.number(4, out.c2);
    } else if (type == "Begin superlattice") {
        f.integer(2, out.count, 1);
    } else if (type == "End superlattice") {
    } else if (type == "Variable thickness") {
        out.material = f.text(2);
        f.length(3, out.thickness);
        f.number(4, out.variation);
        f.integer(5, out.distribution_kind);
    } else if (type == "Concentration gradient") {
        out.material = f.text(2);
        f.length(3, out.thickness);
        out.coherent = coherence(4);
        f.integer(5, out.count, std::numeric_limits<std::int32_t>::min(), definition_sublayer_limit);
        // The six constants stand in fields 6 to 11, and all of them are required.
        for (std::size_t k = 0; k < 6; ++k)
            f.number(6 + k, out.constants[k]);
        // The names, fields 12 to 17, are taken only as a full set: a line that ends at field 16
        // leaves out.names unset.
        if (f.has(17)) {
            std::array<std::string, 6> names;
            for (std::size_t k = 0; k < 6; ++k)
                names[k] = f.text(12 + k);
            out.names = names;
        }
        if (f.has(18) && !f.text(18).empty()) out.profile_formula = f.text(18);
    } else if (type == "Anisotropic layer") {
        out.material = f.text(2);
        out.material_z = f.text(3);
        f.length(4, out.thickness);
        out.coherent = coherence(5);
    } else {
        // No field is converted here, so an unknown type cannot fail; its name stays in
        // out.type_name.
        out.what = layer_definition_line::kind::unsupported;
    }
    return f.error;
}

layer_definition parse_layer_definition(std::string_view text)
{
    layer_definition d;
    std::vector<std::string_view> lines;
    // A line break at the very end adds no empty line: "2\nA\n" gives the two lines "2" and "A".
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Line 1: its first number, a comment from "#" on.
    std::string first(lines.empty() ? std::string_view() : lines[0].substr(0, lines[0].find('#')));
    std::replace(first.begin(), first.end(), '\t', ' ');
    const auto n = field_number(first);
    // An empty text has to be refused here, because the subtraction lines.size() - 1 below would
    // wrap around without a first line.
    if (!n || std::nearbyint(*n) < 0) {
        d.error = "The first line of the layer stack definition holds no number of layers!";
        return d;
    }
    // A count of 2.6 becomes 3. Values above the 32-bit range are capped before the cast, which
    // would be undefined for them.
    const double rounded = std::round(static_cast<double>(*n));
    d.count = rounded > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                                  : static_cast<std::int32_t>(rounded);
    // The count is checked against the lines there are before anything is reserved for it.
    const std::size_t available = lines.size() - 1;
    std::size_t wanted = static_cast<std::size_t>(d.count);
    if (wanted > available) {
        d.short_file = true;
        wanted = available;
    }
    d.lines.resize(wanted);
    for (std::size_t k = 0; k < wanted; ++k) {
        d.error = parse_definition_line(lines[k + 1], static_cast<std::int32_t>(k + 2), d.lines[k]);
        if (d.error) {
            d.lines.clear();
            return d;
        }
    }
    return d;
}

} // namespace layers
