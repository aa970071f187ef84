#include "framework/spectrum/xy_format_reader.h"

#include "fuzz_support.h"
#include "fuzz_targets.h"

int fuzz_multi_xy_format(const std::uint8_t* data, std::size_t size)
{
    // The length chooses the column, including the out-of-range 0 and a very large one.
    const std::int32_t columns[] = {0, 1, 2, 3, 1000000000};
    framework::spectrum_record record = zento_fuzz::start_record();
    zento_fuzz::silent_ui ui;
    framework::read_multi_xy_format(zento_fuzz::bytes(data, size), columns[size % 5], record, ui);
    zento_fuzz::check(record, size);
    return 0;
}
