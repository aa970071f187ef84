/*
 * Moves one adjustable number between a model object, the parameter grid and the configuration
 * stream. The kind selects which bound pointer is used: read_source pulls the current value from
 * that object, and send_value pushes the parameter's value into it and sets a change flag where
 * the kind has one. The parameter keeps its own copy, which is what store and load handle. The
 * grid's factor scales typed numbers only; the value and limits are held unscaled.
 */
#include "framework/fitting/fit_parameter.h"

#include <cmath>

#include "framework/objects/deletion_question.h"
#include "framework/objects/generic_list.h"
#include "framework/objects/generic_zento_object.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/spectrum/spectrum_stream.h"
#include "framework/text/user_messages.h"
#include "platform/float32.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace framework {

namespace k = fit_parameter_kinds;

namespace {

std::string cut_name(const std::string& text)
{
    // The limit counts characters, not UTF-8 bytes. Code page 1252 uses one byte per character, so
    // the cut at 30 bytes below cannot split a character.
    if (platform::utf8_length(text) <= fit_parameter_name_length) return text;
    std::string bytes = platform::utf8_to_cp1252(text);
    bytes.resize(fit_parameter_name_length);
    return platform::cp1252_to_utf8(bytes);
}

std::optional<float> number_of(const std::string& text)
{
    const auto v = platform::parse_double(platform::trim_blanks(text));
    // The range is tested on the double, before the cast, because casting a value outside the
    // float range is undefined.
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

} // namespace

void fit_parameter::store(platform::config_stream& stream)
{
    // The order and the conditions of the writes must match load field by field, since nothing in
    // the record marks where a field begins.
    const float version = write_version;
    stream.write_float32(value);
    stream.write_float32(low_limit);
    stream.write_float32(high_limit);
    stream.write_int32(variation);
    stream.write_int32(digits);
    // Both conditions can hold at once; the formula is then written twice, and load reads it
    // twice.
    if (variation == variation_modes::formula) write_formula_level(stream, formula, version);
    if (kind == k::none) write_formula_level(stream, formula, version);
    if (version_above(version, 1.645L)) {
        write_short_string(stream, name, 31);
        stream.write_float32(factor);
    }
}

void fit_parameter::load(platform::config_stream& stream)
{
    const float version = read_version;
    value = stream.read_float32();
    low_limit = stream.read_float32();
    high_limit = stream.read_float32();
    variation = stream.read_int32();
    digits = stream.read_int32();
    // The variation just read decides whether a formula follows, whereas the test on kind below
    // uses the value bound beforehand.
    if (variation == variation_modes::formula) formula = read_formula_level(stream, version);
    if (kind == k::none) formula = read_formula_level(stream, version);
    if (version_above(version, 1.645L)) {
        name = cut_name(read_short_string(stream, 31));
        factor = stream.read_float32();
        // A factor the grid would refuse (also NaN) would hide every value: such a record reads as 1.
        if (!(std::fabs(factor) > 1e-8f)) factor = 1.0f;
    } else {
        // Older records hold neither field, so a name or factor left from earlier use must be
        // reset here.
        name.clear();
        factor = 1.0f;
    }
}

bool fit_parameter::set_cell(std::int32_t column, const std::string& text)
{
    switch (column) {
    case 2:
        name = cut_name(text);
        return true;
    case 3:
        // Outside formula mode the text is dropped, yet the edit still counts as taken.
        if (variation == variation_modes::formula) formula = text;
        return true;
    case 7: {
        const auto n = platform::parse_int(platform::trim_blanks(text));
        // The wider parsed number is checked before it is narrowed to 32 bits.
        if (!n || *n < INT32_MIN || *n > INT32_MAX) return false;
        digits = static_cast<std::int32_t>(*n);
        return true;
    }
    case 1:
    case 4:
    case 5:
    case 6: {
        const auto number = number_of(text);
        if (!number) return false;
        if (column == 6) {
            // Written as a negated comparison so that NaN is refused along with factors near zero,
            // which keeps the division below defined. A new factor leaves the stored value and
            // limits unchanged.
            if (!(std::fabs(*number) > 1e-8f)) return false;
            factor = *number;
            return true;
        }
        // The typed number is in display units: 250 with a factor of 1000 is stored as 0.25.
        const float stored = platform::to_float32(static_cast<long double>(*number) / factor);
        if (column == 1) {
            value = stored;
            // An edited value goes to the model at once; the limits stay within the parameter.
            send_value();
        } else if (column == 4) {
            low_limit = stored;
        } else {
            high_limit = stored;
        }
        return true;
    }
    default:
        return false;
    }
}

std::string fit_parameter::get_name()
{
    // A name given by the user wins; otherwise the text is built from the source on each call and
    // follows a renamed caption. An unbound source gives "-".
    if (!name.empty()) return name;
    std::string text;
    switch (kind) {
    case k::material:
        if (!material) return "-";
        return material->caption() + ":" + material->name_of_fit_parameter(parameter_number);
    case k::term:
        // Both pointers are needed, as the prefix comes from the material and the rest from the
        // term.
        if (!material || !term) return "-";
        term->name_of_fit_parameter(parameter_number, text);
        return material->caption() + ":" + text;
    case k::layer:
        if (!layer) return "-";
        layer->name_of_fit_parameter(parameter_number, text);
        return text;
    case k::spectrum:
        if (!spectrum) return "-";
        return spectrum->caption() + ":" + spectrum->name_of_fit_parameter(parameter_number);
    case k::master:
        return master ? master->name : "-";
    default:
        return "Noname";
    }
}

bool fit_parameter::read_source(std::int32_t& read_digits, float& read_value)
{
    // Starting from the parameter's own digits and value matters for terms and layers: for an
    // index they do not have, the source may leave the value untouched, and the parameter then
    // keeps its own.
    read_digits = digits;
    read_value = value;
    switch (kind) {
    case k::material:
    case k::spectrum: {
        auto* source = kind == k::material ? material : spectrum;
        if (!source) return false;
        const auto v = source->get_fit_parameter(parameter_number);
        read_digits = v.digits;
        read_value = v.value;
        return true;
    }
    case k::term:
    case k::layer: {
        auto* source = kind == k::term ? term : layer;
        if (!source) return false;
        source->get_fit_parameter(parameter_number, read_digits, read_value);
        return true;
    }
    case k::master:
        if (!master) return false;
        // The master's digits are not taken over, so the parameter keeps its own decimals.
        read_value = master->value;
        return true;
    default:
        return false;
    }
}

void fit_parameter::get_value()
{
    std::int32_t d = digits;
    float v = value;
    // Without a bound source neither field changes.
    if (!read_source(d, v)) return;
    digits = d;
    value = v;
}

void fit_parameter::get_best_value()
{
    std::int32_t d = digits;
    float v = value;
    // The digits read into d are discarded, which preserves the display setting of the parameter.
    if (read_source(d, v)) value = v;
}

void fit_parameter::send_value()
{
    switch (kind) {
    case k::material:
        if (!material) return;
        material->set_fit_parameter(parameter_number, value);
        material->changed = 1;
        return;
    case k::term:
        if (!term) return;
        term->set_fit_parameter(parameter_number, value);
        // A term is marked through the list that holds it, and the value is still set when no list
        // is bound.
        if (term_list) term_list->changed = 1;
        return;
    case k::layer:
        // Layers get the value without a change flag being set here.
        if (layer) layer->set_fit_parameter(parameter_number, value);
        return;
    case k::spectrum:
        if (!spectrum) return;
        spectrum->set_fit_parameter(parameter_number, value);
        spectrum->changed = 1;
        return;
    case k::master:
        if (!master) return;
        master->value = value;
        master->changed = 1;
        return;
    default:
        return;
    }
}

bool fit_parameter::delete_ok(const list_object* object)
{
    // This test has to come first: unused bindings are null as well, so a null object would
    // otherwise count as bound.
    if (object == nullptr) return true;
    // All five pointers are compared whatever the kind, so a term parameter also protects the
    // material it belongs to.
    const bool bound = object == material || object == term || object == layer || object == spectrum ||
                       object == master;
    if (!bound) return true;
    refuse_deletion(used_by_fit_parameter_text);
    return false;
}

} // namespace framework
