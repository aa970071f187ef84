/*
 * Carries a spectrum from one window to another through a temporary SPC file, and sorts out what a
 * drop contains. On the source side prepare_spectrum_drag writes the file and start_spectrum_drag
 * passes its texts to the platform. On the target side receive_spectrum_drop looks at the first
 * text: the marker leads to the SPC reader, anything else to a reader chosen by extension.
 */
#include "framework/navigation/spectrum_drag.h"

#include <cctype>

#include "framework/spc/spc_files.h"
#include "framework/text/program_files.h"
#include "platform/drag_drop.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace framework {

std::optional<std::vector<std::string>>
prepare_spectrum_drag(std::string& drag_file, const equidistant_grid& grid, spectral_unit unit)
{
    // The old file must go before its name is overwritten, or nothing would remove it later.
    remove_drag_file(drag_file);
    drag_file = temp_file_name();
    if (drag_file.empty()) return std::nullopt;
    bool written = false;
    // A stream error and a false result end alike: the partly written file is removed and the name
    // emptied.
    try {
        written = spc::export_spc(drag_file, grid);
    } catch (const platform::stream_error&) {
        written = false;
    }
    if (!written) {
        remove_drag_file(drag_file);
        return std::nullopt;
    }
    return std::vector<std::string>{object_information_marker, drag_file,
                                    std::string(spectral_unit_name(unit))};
}

void remove_drag_file(std::string& drag_file)
{
    // The name is emptied even if the file is already gone, so a second call does nothing.
    if (!drag_file.empty() && platform::file_exists(drag_file)) platform::remove_file(drag_file);
    drag_file.clear();
}

// The file stays after this returns, because the target reads it at the drop; the next drag or the
// owner removes it.
bool start_spectrum_drag(platform::control& source, std::string& drag_file, const equidistant_grid& grid,
                         spectral_unit unit)
{
    auto texts = prepare_spectrum_drag(drag_file, grid, unit);
    if (!texts) return false;
    platform::begin_drag(source, platform::drag_data::of_files(std::move(*texts)));
    return true;
}

bool start_spectrum_drag(platform::control& source, drag_file& file, const equidistant_grid& grid,
                         spectral_unit unit)
{
    return start_spectrum_drag(source, file.name_, grid, unit);
}

std::int32_t drop_format(const std::string& file_name)
{
    std::string ext = platform::extract_file_ext(file_name);
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (auto& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".SPC") return spc::spc_import_format;
    if (ext == ".STD") return 1;
    if (ext == ".XY") return 2;
    if (ext == ".DX") return 3;
    if (ext == ".SP") return spc::sp_import_format;
    return 0;
}

drop_outcome receive_spectrum_drop(const std::vector<std::string>& names,
                                   const spectrum_reader_registry& readers, spectrum_record& record,
                                   import_ui& ui)
{
    drop_outcome out;
    if (names.empty()) return out;
    if (names[0] == object_information_marker) {
        // A marker without a file name leaves the record alone.
        if (names.size() < 2) return out;
        out.read = spc::import_spc(load_spectrum_file(names[1]), record, ui);
        // A refused file changes nothing, the unit included.
        if (out.read && names.size() > 2 && !names[2].empty()) record.unit = spectral_unit_code(names[2]);
        return out;
    }
    const std::int32_t format = drop_format(names[0]);
    if (format == 0) return out;
    // A file that its reader refused still counts as read here; only a missing reader gives false.
    out.read = import_spectrum(readers, format, names[0], 0, record, ui) != import_status::no_reader;
    out.ask_unit = true;
    return out;
}

} // namespace framework
