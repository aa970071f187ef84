/*
 * Maps import format numbers to reader functions and runs an import through them. The import looks
 * up the reader, rules out names that are no regular files, loads the bytes and only then hands
 * file and record to the reader. Loading reports a stream error inside its result instead of
 * throwing, so the import can tell an unreadable file from a missing one. The format table
 * supplies both the dialog filter and the names used in messages.
 */
#include "framework/spectrum/spectrum_readers.h"

#include <array>

#include "framework/instruments/instrument_readers.h"
#include "framework/spc/spc_files.h"
#include "framework/spectrum/jcamp_reader.h"
#include "framework/spectrum/spectrum_messages.h"
#include "framework/spectrum/standard_format_reader.h"
#include "framework/spectrum/xy_format_reader.h"
#include "platform/config_stream.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace framework {

namespace {
// Position and number must stay in step, because the dialog's filter index is used as the format
// number: the first entry is 1, the last 14. A new entry belongs at the end, with the array size
// raised.
constexpr std::array<import_format, 14> formats{{
    {1, "ZENTO standard format", "*.std"},
    {2, "xy-format (spreadsheet)", "*.xy"},
    {3, "JCAMP format", "*.dx"},
    {4, "SpectraCalc format", "*.spc"},
    {5, "Perkin-Elmer format", "*.sp"},
    {6, "Zeiss format", "*.*"},
    {7, "Opus format (Bruker)", "*.*"},
    {8, "Customer format 1", "*.*"},
    {9, "Perkin-Elmer ASCII format", "*.asc;*.sp"},
    {10, "NanoSpec DAT format", "*.dat"},
    {11, "Customer format 2", "*.spe"},
    {12, "Customer format 3", "*.*"},
    {13, "NanoCalc format", "*.nan"},
    {14, "HunterLab UltraScan", "*.csv"},
}};
} // namespace

std::span<const import_format> import_formats()
{
    return formats;
}

std::string import_filter()
{
    std::string filter;
    for (const auto& f : formats) {
        // The bar goes before every entry but the first, so 14 entries give 28 parts with 27 bars
        // and no empty part at the end.
        if (!filter.empty()) filter += '|';
        filter += f.filter_text;
        filter += '|';
        filter += f.pattern;
    }
    return filter;
}

spectrum_file load_spectrum_file(const std::string& name)
{
    spectrum_file file{name, std::nullopt, {}};
    try {
        file.bytes = platform::read_file_bytes(name);
    } catch (const platform::stream_error& e) {
        // Absent bytes are what marks the failure for the callers; the text only explains it.
        // Exceptions of other types pass through.
        file.bytes.reset();
        file.failure = e.what();
    }
    return file;
}

void spectrum_reader_registry::add(std::int32_t format, spectrum_reader reader)
{
    readers_[format] = std::move(reader);
}

const spectrum_reader* spectrum_reader_registry::find(std::int32_t format) const
{
    const auto it = readers_.find(format);
    // The pointer refers into the map and stays valid when other formats are added, since map
    // nodes do not move. Adding the same format again changes the reader it points to.
    return it == readers_.end() ? nullptr : &it->second;
}

void register_own_spectrum_readers(spectrum_reader_registry& registry)
{
    registry.add(1, [](const spectrum_file& file, std::int32_t column, spectrum_record& record,
                       import_ui& ui) {
        // Column 0 is passed on as no column, which lets the reader ask when the file has several.
        return read_standard_format(file.contents(), column > 0 ? std::optional(column) : std::nullopt, record,
                                    ui);
    });
    registry.add(2,
                 [](const spectrum_file& file, std::int32_t column, spectrum_record& record, import_ui& ui) {
                     // A given column goes to the multi-column reader; 0 takes the interactive
                     // one.
                     if (column > 0) return read_multi_xy_format(file.contents(), column, record, ui);
                     return read_xy_format(file.contents(), record, ui);
                 });
    registry.add(3, [](const spectrum_file& file, std::int32_t, spectrum_record& record, import_ui& ui) {
        return read_jcamp(file.contents(), record, ui);
    });
}

spectrum_reader_registry& spectrum_readers()
{
    // Built once, on the first call, and shared by all callers from then on. Registering under a
    // number already taken replaces the earlier reader, so the order of these calls matters if
    // numbers overlap.
    static spectrum_reader_registry registry = [] {
        spectrum_reader_registry r;
        register_own_spectrum_readers(r);
        spc::register_spc_readers(r);
        instruments::register_instrument_readers(r);
        return r;
    }();
    return registry;
}

std::string missing_reader_message(std::int32_t format)
{
    for (const auto& f : formats)
        if (f.number == format)
            return "No reader for the import format \"" + std::string(f.filter_text) + "\"!";
    return "No reader for the import format " + std::to_string(format) + "!";
}

import_status import_spectrum(const spectrum_reader_registry& registry, std::int32_t format,
                              const std::string& file_name, std::int32_t variant, spectrum_record& record,
                              import_ui& ui)
{
    // Looked up before the file is touched, so a format without a reader costs no file access.
    const spectrum_reader* reader = registry.find(format);
    if (!reader) {
        ui.message(missing_reader_message(format));
        return import_status::no_reader;
    }
    // A folder, FIFO or device named like a spectrum is refused before anything opens it (a FIFO
    // would block the open until some writer came), and no reader marks the spectrum for it.
    if (platform::is_special_file(file_name)) {
        ui.message(spectrum_messages::not_a_regular_file);
        return import_status::refused;
    }
    const spectrum_file file = load_spectrum_file(file_name);
    // A file that is there but cannot be read (larger than any real spectrum, a read error) is
    // refused with its reason; a missing one is left to the reader, which names it in its own words.
    if (!file.bytes && platform::file_exists(file_name)) {
        ui.message(file.failure);
        return import_status::refused;
    }
    // A missing file arrives here without bytes, so a reader must be ready for empty contents.
    return (*reader)(file, variant, record, ui);
}

} // namespace framework
