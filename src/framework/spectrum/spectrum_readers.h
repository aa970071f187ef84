// The spectrum readers by import format number (1 to 14, the filter index of the spectrum window's
// import dialog): a reader registers under its number, and the import runs whatever is registered.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/spectrum/import_status.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_record.h"

namespace framework {

/// A file to import: its name and its bytes (nullopt when it could not be read).
struct spectrum_file
{
    std::string name;
    std::optional<std::vector<std::uint8_t>> bytes;
    /// Why the bytes could not be read (empty when they were).
    std::string failure;

    std::optional<std::span<const std::uint8_t>> contents() const
    {
        if (!bytes) return std::nullopt;
        return std::span<const std::uint8_t>(*bytes);
    }
};

/// Reads the whole file; bytes nullopt when it is no readable regular file.
spectrum_file load_spectrum_file(const std::string& name);

/// `variant` is the column (formats 1 and 2), subfile (4) or row (14) of the batch imports; 0 means the
/// interactive import (which asks where the format has a question). Returns `read` or `refused`.
using spectrum_reader = std::function<import_status(const spectrum_file& file, std::int32_t variant,
                                                    spectrum_record& record, import_ui& ui)>;

struct import_format
{
    std::int32_t number;
    std::string_view filter_text;
    std::string_view pattern;
};

/// The 14 import formats in filter order.
std::span<const import_format> import_formats();

/// The import dialog's filter: "ZENTO standard format|*.std|xy-format (spreadsheet)|*.xy|...".
std::string import_filter();

class spectrum_reader_registry
{
  public:
    /// Registers (or replaces) the reader of a format number.
    void add(std::int32_t format, spectrum_reader reader);
    /// The reader of a format number, or nullptr.
    const spectrum_reader* find(std::int32_t format) const;

  private:
    std::map<std::int32_t, spectrum_reader> readers_;
};

/// The readers of the standard format (1), the x-y format (2) and JCAMP-DX (3).
void register_own_spectrum_readers(spectrum_reader_registry& registry);

/// The registry of the spectrum windows: the own readers (formats 1 to 3), SPC and SP (4 and 5) and the
/// instrument readers (6 to 14).
spectrum_reader_registry& spectrum_readers();

/// Reads `file_name` with the reader of `format` into the record. A format without a reader says so in a
/// message, leaves the record unchanged and gives `no_reader`; a name that stands for no regular file
/// (folder, FIFO, device) says so and is `refused`; otherwise the reader's status.
import_status import_spectrum(const spectrum_reader_registry& registry, std::int32_t format,
                     const std::string& file_name, std::int32_t variant, spectrum_record& record,
                     import_ui& ui);

/// The message for a format number without a reader.
std::string missing_reader_message(std::int32_t format);

} // namespace framework
