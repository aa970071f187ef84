/*
 * Turns the bytes of an OPUS file into a spectrum. The directory is read first, then one status
 * block and one data block are chosen from its entries, and an origin block if there is one. The
 * status block supplies the point count, the limits and the factor that the data block's values
 * need, so it has to be read and checked before them. Reads go through checked_bytes, whose
 * past_end exception ends the work from any depth and becomes a refusal in read_opus. That
 * function works on a copy of the record and hands it over on success.
 */
#include "framework/instruments/opus_reader.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "framework/instruments/instrument_bytes_impl.h"
#include "framework/instruments/instrument_messages.h"
#include "framework/instruments/instrument_record_impl.h"
#include "platform/float32.h"
#include "platform/text_codec.h"

namespace framework::instruments {

// For example 0x1C gives kind 3 and parameters 1, the status block of a ratio spectrum. Bits 9 and
// 21 belong to no field and are ignored.
opus_block_type opus_block_type::of(std::uint32_t t)
{
    return {t & 3u, (t >> 2) & 3u, (t >> 4) & 0x1Fu, (t >> 10) & 0x7Fu, (t >> 17) & 3u, (t >> 19) & 3u,
            (t >> 22) & 1u};
}

namespace {

using detail::checked_bytes;

constexpr std::size_t header_size = 24;
constexpr std::size_t entry_size = 12;
// The size therefore lies 6 bytes after the start of a parameter and its value 8 bytes after it.
constexpr std::size_t parameter_head = 8; // name (4 bytes), type and size (int16 each)
constexpr int text_search_limit = 43;     // other parameters passed over before a text search gives up

struct directory_entry
{
    opus_block_type type;
    std::int32_t position = 0;
};

// Parameters 1 is excluded because it marks a status block, which describes data but holds none.
bool is_data_block(const opus_block_type& t, bool ratio)
{
    const bool kind_fits = ratio ? t.kind == 3 : (t.kind == 1 || t.kind == 2);
    return t.data_class > 0 && kind_fits && t.parameters != 1 && t.extension == 0 && t.flag == 0;
}

struct chosen_blocks
{
    std::optional<std::size_t> origin, status, data;
};

// A later entry overwrites an earlier one, so the last fitting entry wins. The second pass runs
// when either ratio block is missing and replaces whatever it finds a sample or reference block
// for; a ratio block without such a counterpart stays chosen.
chosen_blocks choose_blocks(const std::vector<directory_entry>& entries)
{
    chosen_blocks c;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& t = entries[i].type;
        if (t.parameters == 10) c.origin = i;
        if (t.parameters == 1 && t.kind == 3) c.status = i;
        if (is_data_block(t, true)) c.data = i;
    }
    if (!c.status || !c.data) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& t = entries[i].type;
            if (t.parameters == 1 && (t.kind == 1 || t.kind == 2)) c.status = i;
            if (is_data_block(t, false)) c.data = i;
        }
    }
    return c;
}

// The size counts units of 2 bytes, so 3 means 6 bytes. Zero and negative sizes give 0, which
// keeps the walk through a block from going backwards.
std::size_t value_bytes(std::int16_t size)
{
    return size > 0 ? 2 * static_cast<std::size_t>(size) : 0;
}

// The text of parameter `name` in the sample origin block: characters up to a zero byte (or the end
// of the file); empty when the block ends first or after the search limit.
std::string origin_text(const checked_bytes& b, std::size_t block, std::string_view name)
{
    std::size_t at = block;
    // The limit is inclusive, so at most 44 parameters are looked at.
    for (int others = 0; others <= text_search_limit; ++others) {
        const std::string key = b.text(at, 3);
        const std::int16_t size = b.i16(at + 6);
        if (key == name) return b.text_to_zero(at + parameter_head);
        if (key == "END") return {};
        at += parameter_head + value_bytes(size);
    }
    return {};
}

// The ends are trimmed on the single-byte text, before the conversion to UTF-8.
std::string trimmed(std::string_view t)
{
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32)
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32)
        t.remove_suffix(1);
    return platform::cp1252_to_utf8(t);
}

struct status_values
{
    std::optional<std::int32_t> npt;
    std::optional<double> fxv, lxv, csf;
};

// Every parameter advances by at least its head, so the walk ends at "END" or at the end of the file.
status_values read_status(const checked_bytes& b, std::size_t block)
{
    status_values s;
    std::size_t at = block;
    for (;;) {
        const std::string key = b.text(at, 3);
        // The size is read before the test for "END", so the closing entry too must have its
        // 8-byte head inside the file.
        const std::int16_t size = b.i16(at + 6);
        const std::size_t value = at + parameter_head;
        if (key == "END") return s;
        if (key == "NPT") {
            s.npt = b.i32(value);
            // Known parameters advance by the fixed width of their value; their size field is not
            // consulted.
            at = value + 4;
        } else if (key == "FXV" || key == "LXV" || key == "CSF" || key == "MXY" || key == "MNY") {
            // MXY and MNY are read here only to step over their 8 bytes.
            const double v = b.f64(value);
            if (key == "FXV") s.fxv = v;
            if (key == "LXV") s.lxv = v;
            if (key == "CSF") s.csf = v;
            at = value + 8;
        } else {
            at = value + value_bytes(size);
        }
    }
}

// The limits are compared as float32 because they are stored that way: two doubles that differ
// only beyond that precision would give a range of zero width.
bool usable(const status_values& s)
{
    return s.npt && s.fxv && s.lxv && s.csf && *s.npt >= 2 && platform::fits_float32(*s.fxv) &&
           platform::fits_float32(*s.lxv) && std::isfinite(*s.csf) &&
           static_cast<float>(*s.fxv) != static_cast<float>(*s.lxv);
}

import_status read(const checked_bytes& b, spectrum_record& record, import_ui& ui)
{
    if (b.size() < header_size) throw detail::past_end{};
    const std::int32_t directory = b.i32(12);
    // Only the low 16 bits count, so m is at most 65535 and the table at most 786420 bytes long.
    const std::size_t m = static_cast<std::uint32_t>(b.i32(20)) & 0xFFFFu;
    // The table holds what the file says, which the file must hold.
    if (directory < 0 || !b.holds(static_cast<std::size_t>(directory), m * entry_size)) throw detail::past_end{};
    std::vector<directory_entry> entries(m);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t at = static_cast<std::size_t>(directory) + i * entry_size;
        // An entry holds the block type at byte 0 and the position at byte 8; the 4 bytes between
        // them are not used.
        entries[i] = {opus_block_type::of(b.u32(at)), b.i32(at + 8)};
    }

    const chosen_blocks blocks = choose_blocks(entries);
    const bool complete = blocks.status && blocks.data;
    if (!complete) ui.message(instrument_messages::opus_no_valid_data);
    // Only the last entry is tested, and a position equal to the file's length still passes. The
    // test does not depend on the one above, so both messages can appear.
    const bool old_structure = m > 0 && (entries.back().position < 0 ||
                                         static_cast<std::size_t>(entries.back().position) > b.size());
    if (old_structure) ui.message(instrument_messages::opus_old_structure);
    if (!complete || old_structure) return import_status::refused;

    // Rejects negative positions before the cast makes them huge. A position past the end is left
    // to the checks of the reads that use it.
    const auto block_at = [&](std::size_t entry) {
        const std::int32_t p = entries[entry].position;
        if (p < 0) throw detail::past_end{};
        return static_cast<std::size_t>(p);
    };
    spectrum_record::sample_texts texts;
    // Without an origin block the texts stay empty, and the comment consists of its separating
    // blanks.
    if (blocks.origin) {
        const std::size_t origin = block_at(*blocks.origin);
        texts.sample_name = trimmed(origin_text(b, origin, "SNM"));
        texts.operator_name = trimmed(origin_text(b, origin, "CNM"));
        texts.sample_form = trimmed(origin_text(b, origin, "SFM"));
    }
    const status_values s = read_status(b, block_at(*blocks.status));
    if (!usable(s)) {
        ui.message(instrument_messages::opus_no_valid_data);
        return import_status::refused;
    }
    const std::size_t n = static_cast<std::size_t>(*s.npt);
    const std::size_t data = block_at(*blocks.data);
    // Checked before the vector is allocated. The min keeps the subtraction from wrapping when the
    // block starts past the end, and dividing avoids an overflow of 4 * n: with 1000 bytes and
    // data at 600, at most 100 values fit.
    if (n > (b.size() - std::min(data, b.size())) / 4) throw detail::past_end{};

    std::vector<float> values(n);
    const bool descending = *s.fxv > *s.lxv;
    for (std::size_t i = 0; i < n; ++i) {
        const long double v = static_cast<long double>(b.f32(data + 4 * i)) * *s.csf;
        // A product outside float32 refuses the whole file, as a read past its end does.
        if (!platform::fits_float32(v)) throw detail::past_end{};
        // Data from high to low x are stored in reverse: with 3 points, values 0, 1, 2 go to
        // indices 2, 1, 0, which fits the ascending limits set below.
        values[descending ? n - 1 - i : i] = static_cast<float>(v);
    }
    const float fxv = static_cast<float>(*s.fxv), lxv = static_cast<float>(*s.lxv);
    set_range(record, static_cast<std::int32_t>(n), spectral_units::wavenumber, std::min(fxv, lxv),
              std::max(fxv, lxv));
    // Replaces the values that set_range has just sized; both have n elements, so the grid's count
    // and its values agree.
    record.grid.y_values = std::move(values);
    record.comment = texts.sample_name + "  " + texts.sample_form + "  " + texts.operator_name;
    record.opus = std::move(texts);
    return import_status::read;
}

} // namespace

import_status read_opus(std::optional<std::span<const std::uint8_t>> bytes, spectrum_record& record,
                        import_ui& ui)
{
    if (!bytes) {
        ui.message(instrument_messages::unreadable_file);
        return import_status::refused;
    }
    // The record changes only at the end, so a fault on the way leaves it as it was.
    spectrum_record result = record;
    // Only past_end is caught, and result is then discarded together with anything already set in
    // it.
    try {
        const import_status status = read(checked_bytes(*bytes), result, ui);
        if (status == import_status::read) record = std::move(result);
        return status;
    } catch (const detail::past_end&) {
        ui.message(instrument_messages::opus_unknown_error);
        return import_status::refused;
    }
}

} // namespace framework::instruments
