/*
 * Connects import format numbers to the functions that read them. Most readers need just the
 * file's contents, the record and the user interface, so a small adapter gives them the registry's
 * wider signature; UltraScan is registered directly because it also needs the row.
 */
#include "framework/instruments/instrument_readers.h"

#include "framework/instruments/opus_reader.h"
#include "framework/instruments/text_format_readers.h"
#include "framework/instruments/zeiss_reader.h"

namespace framework::instruments {

namespace {
using plain_reader = import_status (*)(file_bytes, spectrum_record&, import_ui&);

// The function pointer is captured by value, so the registered callable does not depend on this
// call's arguments. The variant number is dropped here.
void add_plain(spectrum_reader_registry& registry, std::int32_t format, plain_reader read)
{
    registry.add(format, [read](const spectrum_file& file, std::int32_t, spectrum_record& record, import_ui& ui) {
        return read(file.contents(), record, ui);
    });
}
} // namespace

void register_instrument_readers(spectrum_reader_registry& registry)
{
    add_plain(registry, zeiss_import_format, read_zeiss);
    add_plain(registry, opus_import_format, read_opus);
    add_plain(registry, customer_1_import_format, read_special_1);
    add_plain(registry, pe_ascii_import_format, read_pe_ascii);
    add_plain(registry, nanospec_import_format, read_nanospec);
    add_plain(registry, customer_2_import_format, read_special_2);
    add_plain(registry, customer_3_import_format, read_special_3);
    add_plain(registry, nanocalc_import_format, read_nanocalc);
    // The variant number is passed on as the data line to read.
    registry.add(ultrascan_import_format,
                 [](const spectrum_file& file, std::int32_t row, spectrum_record& record, import_ui& ui) {
                     return read_ultrascan(file.contents(), row, record, ui);
                 });
}

} // namespace framework::instruments
