/*
 * Loads and stores a configuration's fit parameters, ranges and plot records in three binary
 * layouts chosen by extension. Loading has two stages: read_contents parses the stream into a
 * set_file_contents without touching the configuration, then apply_contents copies that into the
 * materials, the spectra and the list. A stream_error in the first stage therefore leaves the
 * objects as they were. Storing builds the same layout in memory and saves it at the end, so
 * store_fit_parameter_set, read_contents and entry_minimum must change together. Blocks belong to
 * materials and spectra by position, not by name.
 */
#include "application/fitting/files/fit_parameter_set_file.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "application/fitting/parameters/fit_parameter_list.h"
#include "framework/objects/main_window_services.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/objects/print_page.h"
#include "framework/plot/plot_parameters.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/spectrum/stored_range.h"
#include "framework/text/stream_strings.h"
#include "platform/dialogs.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "materials/core/dielectric_function.h"
#include "materials/list/df_list.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace application {

namespace {

using plot_bytes = std::array<std::uint8_t, framework::plot_parameters::size>;
// A plot record is 2380 bytes, so a material block with two takes 12 + 4760 + 1 = 4773 and a
// spectrum block with one takes 12 + 2380 + 1 = 2393. Blocks are skipped by these sizes, so they
// must equal what read_blocks consumes.
constexpr std::size_t material_block_size = 4 + 4 + 4 + 2 * framework::plot_parameters::size + 1; // 4773
constexpr std::size_t spectrum_block_size = 4 + 4 + 4 + framework::plot_parameters::size + 1;     // 2393
constexpr std::size_t reference_size = 5 * 4;
constexpr std::size_t chunked_string_minimum = 4 + 1 + 255;

// Serves both kinds of block; plot_im is filled for materials and stays zeroed for spectra.
struct range_block
{
    float xmin = 0, xmax = 0;
    std::int32_t points = 0;
    plot_bytes plot{}, plot_im{};
    std::uint8_t unit = 0;
};

// The defaults stand for fields the format lacks: an fp record ends after the limits, an fp2
// record has no name, factor or digits.
struct parameter_entry
{
    fit_parameter_reference reference;
    float low = 0, high = 0;
    std::int32_t variation = 0;
    std::string name;
    float factor = 1.0f;
    std::int32_t digits = 2;
    std::string formula;
};

struct set_file_contents
{
    std::optional<std::vector<range_block>> materials; ///< empty: the count did not match
    // Holds a vector of length 0 when file and configuration both have no spectra, which counts as
    // a match.
    std::optional<std::vector<range_block>> spectra;
    std::vector<parameter_entry> entries;
};

// The fewest bytes one parameter record can take: 331 for fps, 292 for fp2, 28 for fp. It bounds
// the entry count before memory is reserved; a figure set too high would refuse good files.
std::size_t entry_minimum(set_file_format f)
{
    switch (f) {
    case set_file_format::fps:
        return reference_size + 4 + 4 + 4 + 31 + 4 + 4 + chunked_string_minimum;
    case set_file_format::fp2:
        return reference_size + 4 + 4 + 4 + chunked_string_minimum;
    default:
        return reference_size + 4 + 4;
    }
}

/// A count from the file, checked against what the rest of the file can hold.
std::size_t checked_count(platform::config_stream& s, std::size_t unit, const char* what)
{
    const std::int32_t n = s.read_int32();
    // The sign is tested before the cast, which would turn -1 into a huge number, and the division
    // avoids an overflow of n * unit. With 1000 bytes left and 28-byte fp records, 35 entries pass
    // and 36 throw.
    if (n < 0 || static_cast<std::size_t>(n) > s.remaining() / unit)
        throw platform::stream_error(std::string("the number of ") + what + " does not fit the file");
    return static_cast<std::size_t>(n);
}

plot_bytes read_plot(platform::config_stream& s)
{
    plot_bytes b{};
    const auto bytes = s.read_bytes(b.size());
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

std::optional<std::vector<range_block>> read_blocks(platform::config_stream& s, std::size_t expected, bool complex)
{
    const std::size_t n = checked_count(s, complex ? material_block_size : spectrum_block_size,
                                        complex ? "materials" : "spectra");
    if (n != expected) {
        // The blocks are passed over so that the next section starts at the right byte. The
        // product cannot exceed the remaining bytes, because checked_count has bounded n.
        s.skip(n * (complex ? material_block_size : spectrum_block_size));
        return std::nullopt;
    }
    std::vector<range_block> blocks(n);
    for (auto& b : blocks) {
        b.xmin = s.read_float32();
        b.xmax = s.read_float32();
        b.points = s.read_int32();
        b.plot = read_plot(s);
        if (complex) b.plot_im = read_plot(s);
        b.unit = s.read_byte();
        // Every range is checked before any is applied: a bad one half-way would leave the objects
        // before it changed and fail the next computation.
        if (const std::string fault = framework::range_fault(b.xmin, b.xmax, b.points, b.unit); !fault.empty())
            throw platform::stream_error(fault);
    }
    return blocks;
}

// The sections follow each other without markers: version (fps only), materials, spectra,
// parameters. Each must be consumed in full before the next can be read.
set_file_contents read_contents(platform::config_stream& s, set_file_format f, std::size_t materials,
                                std::size_t spectra)
{
    set_file_contents c;
    if (f == set_file_format::fps) s.read_float32(); // the writer's version, not used
    c.materials = read_blocks(s, materials, true);
    c.spectra = read_blocks(s, spectra, false);
    const std::size_t n = checked_count(s, entry_minimum(f), "fit parameters");
    c.entries.resize(n);
    for (auto& e : c.entries) {
        e.reference = read_reference(s);
        e.low = s.read_float32();
        e.high = s.read_float32();
        if (!std::isfinite(e.low) || !std::isfinite(e.high))
            throw platform::stream_error("a limit of a fit parameter is no finite number");
        // An fp record ends here, after 28 bytes; the next one starts with its reference.
        if (f == set_file_format::fp) continue;
        e.variation = s.read_int32();
        if (f == set_file_format::fps) {
            e.name = framework::read_short_string(s, 31);
            e.factor = s.read_float32();
            if (!std::isfinite(e.factor)) throw platform::stream_error("the factor of a fit parameter is no finite number");
            // Grid texts multiply value and limits by the factor, so 0 would show them all as 0. A
            // magnitude up to 1e-8 becomes 1, while a negative factor such as -0.5 is kept.
            if (!(std::fabs(e.factor) > 1e-8f)) e.factor = 1.0f;
            e.digits = s.read_int32();
        }
        e.formula = framework::read_long_string(s);
    }
    return c;
}

// Expects contents whose block counts were compared with this same list's materials and spectra,
// which makes the indices below valid. With a null list the expected count is 0, so the loop over
// it does not run.
void apply_contents(const set_file_contents& c, set_file_format f, Tfit_parameter_list& list)
{
    if (!c.materials) {
        platform::message_box(set_materials_mismatch_text);
    } else {
        for (std::size_t i = 0; i < c.materials->size(); ++i) {
            auto* m = list.materials->material(i);
            const auto& b = (*c.materials)[i];
            m->plotpara_re = framework::plot_parameters::from_bytes(b.plot);
            m->plotpara_im = framework::plot_parameters::from_bytes(b.plot_im);
            m->set_range(b.points, b.unit, b.xmin, b.xmax);
        }
    }
    if (!c.spectra) {
        platform::message_box(set_spectra_mismatch_text);
    } else {
        for (std::size_t i = 0; i < c.spectra->size(); ++i) {
            auto* sp = list.spectra->spectrum(static_cast<std::int32_t>(i));
            const auto& b = (*c.spectra)[i];
            sp->plotpara = framework::plot_parameters::from_bytes(b.plot);
            sp->plotpara_backup = sp->plotpara;
            sp->set_range(b.points, b.unit, b.xmin, b.xmax);
        }
    }
    // The old parameters go even when the material or spectrum blocks did not match; the entries
    // depend on their references alone.
    list.clear();
    std::size_t skipped = 0;
    for (const auto& e : c.entries) {
        const auto& r = e.reference;
        // Tested beforehand because new_fit_parameter appends an item even when the reference
        // cannot be bound.
        if (!list.can_bind(r)) {
            ++skipped;
            continue;
        }
        // The set file holds no parameter value; new_fit_parameter calls get_value() on the item
        // after binding it.
        auto* p = list.new_fit_parameter(r.kind, r.object_index, r.term_index, r.reserved, r.parameter);
        p->low_limit = e.low;
        p->high_limit = e.high;
        if (f == set_file_format::fp) continue;
        p->variation = e.variation;
        p->formula = e.formula;
        if (f == set_file_format::fps) {
            p->name = e.name;
            p->factor = e.factor;
            // Replaces the digits that bind() took from a master; with fp2 and fp the master's
            // digits stay.
            p->digits = e.digits;
        }
    }
    list.changed = 1;
    if (skipped > 0)
        platform::message_box(std::to_string(skipped) +
                               " fit parameter(s) of the set file name objects this configuration does not have "
                               "and were not loaded.");
}

// A list that is not linked counts as empty, so a file with 0 blocks matches it.
std::size_t count_of(const framework::Tgeneric_list* l)
{
    return l ? static_cast<std::size_t>(l->item_count()) : 0;
}

void write_plot(platform::config_stream& s, const framework::plot_parameters& p)
{
    const auto bytes = p.to_bytes();
    s.write_bytes(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
}

} // namespace

set_file_format set_file_format_of(const std::string& file_name)
{
    const auto dot = file_name.find_last_of('.');
    const auto slash = file_name.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "run.fps/data" is unknown, while
    // "run.1/Set.Fp2" gives "FP2".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return set_file_format::unknown;
    std::string ext = file_name.substr(dot + 1);
    for (auto& ch : ext)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ext == "FPS") return set_file_format::fps;
    if (ext == "FP2") return set_file_format::fp2;
    if (ext == "FP") return set_file_format::fp;
    return set_file_format::unknown;
}

// The checks run from cheap to costly, fit first, then extension, then content, and each failure
// returns before apply_contents.
bool load_fit_parameter_set(const std::string& file_name, Tfit_parameter_list& list)
{
    auto* main = framework::main_window();
    if (main && main->fitting()) {
        platform::message_box(set_load_during_fit_text);
        return false;
    }
    const set_file_format f = set_file_format_of(file_name);
    if (f == set_file_format::unknown) {
        platform::message_box(set_file_extension_text);
        return false;
    }
    set_file_contents contents;
    try {
        auto stream = platform::config_stream::from_file(file_name);
        // The counts are taken from the present configuration and decide which block sections will
        // be applied.
        contents = read_contents(stream, f, count_of(list.materials), count_of(list.spectra));
    } catch (const platform::stream_error& e) {
        platform::message_box("The fit parameter set file " + file_name + " could not be read: " + e.what());
        return false;
    }
    apply_contents(contents, f, list);
    list.grid->invalidate();
    // Without a main window the set is still applied, but no recalculation is started here.
    if (main) main->update_data();
    framework::set_full_repaint(10);
    if (main) main->update_plot();
    return true;
}

bool store_fit_parameter_set(const std::string& file_name, Tfit_parameter_list& list)
{
    const set_file_format f = set_file_format_of(file_name);
    if (f == set_file_format::unknown) {
        platform::message_box(set_file_extension_text);
        return false;
    }
    platform::config_stream s;
    // Written to keep the layout; read_contents reads this number and drops it.
    if (f == set_file_format::fps) s.write_float32(framework::write_version);
    const std::size_t m = count_of(list.materials);
    s.write_int32(static_cast<std::int32_t>(m));
    for (std::size_t i = 0; i < m; ++i) {
        auto* d = list.materials->material(i);
        s.write_float32(d->xmin);
        s.write_float32(d->xmax);
        s.write_int32(d->no_points);
        write_plot(s, d->plotpara_re);
        write_plot(s, d->plotpara_im);
        s.write_byte(d->spectral_unit);
    }
    const std::size_t n = count_of(list.spectra);
    s.write_int32(static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        auto* sp = list.spectra->spectrum(static_cast<std::int32_t>(i));
        s.write_float32(sp->xmin);
        s.write_float32(sp->xmax);
        s.write_int32(sp->no_points);
        write_plot(s, sp->plotpara);
        s.write_byte(sp->spectral_unit);
    }
    s.write_int32(list.item_count());
    for (std::int32_t i = 0; i < list.item_count(); ++i) {
        const auto* p = list.parameter(i);
        // The reference is worked out from the present order of the objects. A parameter whose
        // object is not found gets index -1 and is skipped when the file is loaded again, since
        // can_bind refuses it.
        write_reference(s, list.reference_of(*p));
        s.write_float32(p->low_limit);
        s.write_float32(p->high_limit);
        if (f == set_file_format::fp) continue;
        s.write_int32(p->variation);
        if (f == set_file_format::fps) {
            framework::write_short_string(s, p->name, 31);
            s.write_float32(p->factor);
            s.write_int32(p->digits);
        }
        framework::write_long_string(p->formula, s);
    }
    try {
        // The first access to the disk; a failure up to here leaves an existing file untouched.
        s.save_to_file(file_name);
    } catch (const platform::stream_error& e) {
        platform::message_box(e.what());
        return false;
    }
    return true;
}

} // namespace application
