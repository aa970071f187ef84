/*
 * Connects the byte-level SPC and SP readers and writers with spectrum records, user messages and
 * files on disk. An import first makes sure the bytes could be read, hands them to the format
 * reader, shows what that reports and moves any values into the record. The versions that take a
 * file name run the same import on a local record and return its grid as values. An export builds
 * the whole output in memory and touches the disk only if the writer gave no message.
 */
#include "framework/spc/spc_files.h"

#include <span>

#include "framework/spc/sp_format.h"
#include "framework/spc/spc_format.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/config_stream.h"
#include "platform/strict_number.h"

namespace framework::spc {
namespace {

// Tests for values before the first assignment, so a refusal cannot leave the record half changed.
// The point count is not carried over; values_of asks the grid for it.
bool taken(std::optional<equidistant_values> values, spectrum_record& record)
{
    if (!values) return false;
    record.grid.xmin = values->xmin;
    record.grid.xmax = values->xmax;
    record.grid.y_values = std::move(values->y_values);
    return true;
}

/// Whether the file's bytes could be read; if not, the message is shown.
bool readable(const spectrum_file& file, import_ui& ui)
{
    if (file.contents()) return true;
    ui.message(unreadable_file);
    return false;
}

// Dereferences the contents unchecked, so callers must have passed readable first.
bool read_into(const spectrum_file& file, std::int32_t subfile, spectrum_record& record, import_ui& ui)
{
    auto outcome = read_spc(*file.contents(), subfile);
    if (!outcome.message.empty()) ui.message(outcome.message);
    return taken(std::move(outcome.values), record);
}

// Repeats the question until the answer is a whole number in 1 .. count: with 5 subfiles, "0", "6"
// and "abc" ask again. The count is also the suggested answer and passes the check, so accepting
// it unchanged ends the loop. The range test comes before the narrowing cast.
std::int32_t ask_subfile(std::int32_t count, import_ui& ui)
{
    const std::string number = int_to_string(count, 3);
    const std::string prompt = "There are " + number + " subfiles. Read from ";
    for (;;) {
        const std::string answer = ui.ask("Select subfile", prompt, number);
        const auto k = platform::parse_int(platform::trim_blanks(answer));
        if (k && *k >= 1 && *k <= count) return static_cast<std::int32_t>(*k);
    }
}

bool written(const std::string& file_name, const write_outcome& outcome)
{
    if (!outcome.message.empty()) {
        message_box(outcome.message);
        return false;
    }
    // Reached only with complete bytes, so a refused spectrum leaves an existing file of this name
    // alone.
    platform::write_file_atomically(file_name, outcome.bytes);
    return true;
}

/// Runs a reader on a file named by the caller; the values it took, or nullopt.
template <typename Reader>
std::optional<equidistant_values> by_name(const std::string& file_name, const equidistant_values& current,
                                          Reader read)
{
    const spectrum_file file{file_name, platform::config_stream::from_file(file_name).bytes(), {}};
    spectrum_record record;
    // Seeds the record with the caller's grid because the SP reader may keep parts of it; the SPC
    // imports pass an empty one.
    record.grid.xmin = current.xmin;
    record.grid.xmax = current.xmax;
    record.grid.y_values = current.y_values;
    dialog_import_ui ui;
    if (!read(file, record, ui)) return std::nullopt;
    return values_of(record.grid);
}

} // namespace

std::optional<equidistant_values> import_spc(const std::string& file_name)
{
    // The three arguments select the record overload, so this is no recursion.
    return by_name(file_name, {}, [](auto& f, auto& r, auto& ui) { return import_spc(f, r, ui); });
}

std::optional<equidistant_values> import_multi_spc(const std::string& file_name, std::int32_t subfile)
{
    return by_name(file_name, {},
                   [subfile](auto& f, auto& r, auto& ui) { return import_multi_spc(f, subfile, r, ui); });
}

std::optional<equidistant_values> import_perkin_elmer(const std::string& file_name,
                                                      const equidistant_values& current)
{
    return by_name(file_name, current,
                   [](auto& f, auto& r, auto& ui) { return import_perkin_elmer(f, r, ui); });
}

bool import_spc(const spectrum_file& file, spectrum_record& record, import_ui& ui)
{
    if (!readable(file, ui)) return false;
    const std::int32_t count = spc_subfile_count(*file.contents());
    if (count > 1) {
        // The question names the stored count: the file must hold that many subfiles (the last one
        // read whole) before the user is asked about them.
        const auto last = read_spc(*file.contents(), count);
        // With 3 subfiles of 100 points the file needs 512 + 3 * (32 + 400) = 1808 bytes; one byte
        // less is refused here, before any question. These values serve only as the check, and the
        // chosen subfile is read afresh below.
        if (!last.values) {
            if (!last.message.empty()) ui.message(last.message);
            return false;
        }
    }
    // A single block is read as subfile 1, the only number the old variant accepts.
    return read_into(file, count > 1 ? ask_subfile(count, ui) : 1, record, ui);
}

bool import_multi_spc(const spectrum_file& file, std::int32_t subfile, spectrum_record& record, import_ui& ui)
{
    if (!readable(file, ui)) return false;
    return read_into(file, subfile, record, ui);
}

bool import_perkin_elmer(const spectrum_file& file, spectrum_record& record, import_ui& ui)
{
    if (!readable(file, ui)) return false;
    // The record's present grid goes in as the fallback: a text header without a usable point
    // count keeps its xmin and number of points.
    auto outcome = read_sp(*file.contents(), values_of(record.grid));
    // Messages do not imply refusal here: a header line that fails to convert is reported while
    // the values may still be taken.
    for (const auto& m : outcome.messages)
        ui.message(m);
    return taken(std::move(outcome.values), record);
}

void register_spc_readers(spectrum_reader_registry& registry)
{
    registry.add(spc_import_format,
                 [](const spectrum_file& file, std::int32_t subfile, spectrum_record& record, import_ui& ui) {
                     if (subfile != 0) return read_if(import_multi_spc(file, subfile, record, ui));
                     return read_if(import_spc(file, record, ui));
                 });
    registry.add(sp_import_format,
                 [](const spectrum_file& file, std::int32_t, spectrum_record& record, import_ui& ui) {
                     return read_if(import_perkin_elmer(file, record, ui));
                 });
}

equidistant_values values_of(const equidistant_grid& grid)
{
    return {grid.no_points(), grid.xmin, grid.xmax, grid.y_values};
}

bool export_spc(const std::string& file_name, const equidistant_grid& grid,
                std::optional<std::uint8_t> exponent)
{
    return export_spc(file_name, values_of(grid), exponent);
}

bool export_sp(const std::string& file_name, const equidistant_grid& grid, std::string_view comment)
{
    return export_sp(file_name, values_of(grid), comment);
}

bool export_spc(const std::string& file_name, const equidistant_values& values,
                std::optional<std::uint8_t> exponent)
{
    // Without a given exponent write_spc picks one from the values: for a range of 0 to 1 it is 2,
    // since 2^31 just exceeds the int32 maximum and 2^30 fits.
    return written(file_name, write_spc(values, exponent));
}

bool export_sp(const std::string& file_name, const equidistant_values& values, std::string_view comment)
{
    return written(file_name, write_sp(values, comment));
}

} // namespace framework::spc
