// Reading Bruker OPUS files: a directory of blocks, from which the data status parameters (point count,
// first and last x, scale factor), the sample origin texts and the float32 values of one data block
// are taken; ratio blocks are preferred to sample and reference blocks.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "framework/spectrum/import_status.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_record.h"

namespace framework::instruments {

inline constexpr std::int32_t opus_import_format = 7;

/// The bit fields of a directory entry's block type.
struct opus_block_type
{
    std::uint32_t complex_part = 0; ///< bits 0 - 1
    std::uint32_t kind = 0;         ///< bits 2 - 3: 1 sample, 2 reference, 3 ratio
    std::uint32_t parameters = 0;   ///< bits 4 - 8: 1 data status, 10 sample origin, 0 none
    std::uint32_t data_class = 0;   ///< bits 10 - 16: above 0 for a data block
    std::uint32_t derivative = 0;   ///< bits 17 - 18
    std::uint32_t extension = 0;    ///< bits 19 - 20
    std::uint32_t flag = 0;         ///< bit 22

    static opus_block_type of(std::uint32_t type);
};

/// import_opus: sets the grid (n points between the smaller and the larger of FXV and LXV, unit 1/cm),
/// the values times CSF (a file from high to low x is stored ascending), the comment "SNM  SFM  CNM"
/// and the sample texts. A file without usable blocks or parameters, with a last directory entry
/// beyond its end, or one that ends inside what it announces is refused with its message and leaves
/// the record unchanged.
import_status read_opus(std::optional<std::span<const std::uint8_t>> bytes, spectrum_record& record,
                        import_ui& ui);

} // namespace framework::instruments
