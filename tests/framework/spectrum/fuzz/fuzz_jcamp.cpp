#include "framework/spectrum/jcamp_reader.h"

#include "fuzz_support.h"
#include "fuzz_targets.h"

int fuzz_jcamp(const std::uint8_t* data, std::size_t size)
{
    framework::spectrum_record record = zento_fuzz::start_record();
    zento_fuzz::silent_ui ui;
    framework::read_jcamp(zento_fuzz::bytes(data, size), record, ui);
    zento_fuzz::check(record, size);
    // Accepted or refused, the grid has an extent (the start record has one).
    if (record.grid.xmin == record.grid.xmax) std::abort();
    return 0;
}
