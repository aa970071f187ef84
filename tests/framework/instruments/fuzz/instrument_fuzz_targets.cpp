/*
 * Runs instrument readers on arbitrary bytes and aborts when a refusal has changed the record.
 * Each target hands its reader to run, which reads into a copy of a start record, checks the
 * result against the input size and then compares a refused record with the start. The targets
 * keep no state between calls, so an input gives the same run each time it is replayed.
 */
#include "instrument_fuzz_targets.h"

#include <cstdlib>

#include "framework/instruments/opus_reader.h"
#include "framework/instruments/text_format_readers.h"
#include "framework/instruments/zeiss_reader.h"
#include "spectrum/fuzz/fuzz_support.h"

namespace {

// A refused file leaves the record as it was; a read one holds finite values bounded by the input.
template <typename Reader> int run(Reader read, const std::uint8_t* data, std::size_t size)
{
    // The start stays const beside the working copy, since the comparison after a refusal needs
    // the values from before the read.
    const framework::spectrum_record start = zento_fuzz::start_record();
    framework::spectrum_record record = start;
    zento_fuzz::silent_ui ui;
    const auto status = read(zento_fuzz::bytes(data, size), record, ui);
    // This check comes before the status is looked at, so it covers refused records as well as
    // read ones.
    zento_fuzz::check(record, size);
    if (status == framework::import_status::refused &&
        (record.grid.y_values != start.grid.y_values || record.grid.xmin != start.grid.xmin ||
         record.grid.xmax != start.grid.xmax || record.unit != start.unit))
        std::abort();
    return 0;
}

} // namespace

int fuzz_opus(const std::uint8_t* data, std::size_t size)
{
    return run(framework::instruments::read_opus, data, size);
}
int fuzz_zeiss(const std::uint8_t* data, std::size_t size)
{
    return run(framework::instruments::read_zeiss, data, size);
}
int fuzz_pe_ascii(const std::uint8_t* data, std::size_t size)
{
    return run(framework::instruments::read_pe_ascii, data, size);
}
int fuzz_nanospec(const std::uint8_t* data, std::size_t size)
{
    return run(framework::instruments::read_nanospec, data, size);
}
int fuzz_nanocalc(const std::uint8_t* data, std::size_t size)
{
    return run(framework::instruments::read_nanocalc, data, size);
}
int fuzz_ultrascan(const std::uint8_t* data, std::size_t size)
{
    // The length chooses between the list choice (0) and a given row, including one beyond the file.
    const std::int32_t rows[] = {0, 1, 2, 1000000000};
    // The row follows from the input alone, which keeps a failure repeatable: 7 bytes give 7 % 4 =
    // 3 and so row 1000000000.
    const std::int32_t row = rows[size % 4];
    // The lambda binds the row, giving this reader the three-argument form that run calls.
    return run([row](auto bytes, auto& record, auto& ui) {
        return framework::instruments::read_ultrascan(bytes, row, record, ui);
    }, data, size);
}
int fuzz_special_1(const std::uint8_t* data, std::size_t size)
{
    return run(framework::instruments::read_special_1, data, size);
}
int fuzz_special_2(const std::uint8_t* data, std::size_t size)
{
    return run(framework::instruments::read_special_2, data, size);
}
int fuzz_special_3(const std::uint8_t* data, std::size_t size)
{
    return run(framework::instruments::read_special_3, data, size);
}
