// Spectra dragged between windows: the source writes its spectrum into a temporary SPC file and hands
// over three texts (the marker, the file name, the unit name); the target reads the file with the
// checked SPC reader, or reads a file dropped from the desktop by its extension.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/spectrum/equidistant_grid.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_readers.h"
#include "framework/spectrum/spectrum_record.h"
#include "framework/text/spectral_units.h"
#include "platform/control.h"

namespace framework {

inline constexpr const char* object_information_marker = "ZENTO object information";

/// Removes the previous drag file (`drag_file` names it; emptied), writes the spectrum into a new
/// temporary SPC file named there and returns the three texts of the drag; nullopt (and no file
/// left) when no temporary file can be made or the values cannot be written, with the message shown.
std::optional<std::vector<std::string>>
prepare_spectrum_drag(std::string& drag_file, const equidistant_grid& grid, spectral_unit unit);

/// Removes the file of the last drag, if any, and empties the name.
void remove_drag_file(std::string& drag_file);

/// Starts the drag of a spectrum from `source` through the platform layer; false when it cannot start.
bool start_spectrum_drag(platform::control& source, std::string& drag_file, const equidistant_grid& grid,
                         spectral_unit unit);

/// The temporary file of a window's last drag, as an owner that removes it with itself.
class drag_file
{
  public:
    drag_file() = default;
    drag_file(const drag_file&) = delete;
    drag_file& operator=(const drag_file&) = delete;
    ~drag_file() { remove(); }

    /// prepare_spectrum_drag on this file.
    std::optional<std::vector<std::string>> prepare(const equidistant_grid& grid, spectral_unit unit)
    {
        return prepare_spectrum_drag(name_, grid, unit);
    }
    void remove() { remove_drag_file(name_); }
    const std::string& name() const noexcept { return name_; }

  private:
    friend bool start_spectrum_drag(platform::control&, drag_file&, const equidistant_grid&, spectral_unit);
    std::string name_;
};

/// start_spectrum_drag with the file kept by a drag_file.
bool start_spectrum_drag(platform::control& source, drag_file& file, const equidistant_grid& grid,
                         spectral_unit unit);

/// What a drop did to the record.
struct drop_outcome
{
    bool read = false; ///< a reader ran
    bool ask_unit =
        false; ///< a file from the desktop: the window asks for the unit (range dialog, unit only)
};

/// The reader format of a dropped file's extension (".SPC" 4, ".STD" 1, ".XY" 2, ".DX" 3, ".SP" 5,
/// without regard to case); 0 for every other extension.
std::int32_t drop_format(const std::string& file_name);

/// Receives a drop: a spectrum drag is read from its SPC file and takes the unit named in the third
/// text when there is one and it is not empty; any other list reads its first file by extension.
/// Only the first file is read; other extensions change nothing.
drop_outcome receive_spectrum_drop(const std::vector<std::string>& names,
                                   const spectrum_reader_registry& readers, spectrum_record& record,
                                   import_ui& ui);

} // namespace framework
