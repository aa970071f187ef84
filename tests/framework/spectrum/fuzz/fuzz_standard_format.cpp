/*
 * Feeds arbitrary bytes to the standard format reader, with the column picked by the input length,
 * and aborts through check when the record left behind holds non-finite values or too many points.
 */
#include "framework/spectrum/standard_format_reader.h"

#include "fuzz_support.h"
#include "fuzz_targets.h"

int fuzz_standard_format(const std::uint8_t* data, std::size_t size)
{
    // The length chooses between the question (0) and a given column.
    const std::int32_t column = static_cast<std::int32_t>(size % 3);
    framework::spectrum_record record = zento_fuzz::start_record();
    zento_fuzz::silent_ui ui;
    framework::read_standard_format(zento_fuzz::bytes(data, size),
                                    column > 0 ? std::optional(column) : std::nullopt, record, ui);
    zento_fuzz::check(record, size);
    return 0;
}
