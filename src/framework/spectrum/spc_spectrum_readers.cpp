/*
 * Connects the SPC and SP importers to the format registry, passing their optional results through
 * one helper into the spectrum record.
 */
#include "framework/spectrum/spc_spectrum_readers.h"

#include "framework/spc/spc_files.h"

namespace framework {

namespace {

spc::equidistant_values values_of(const equidistant_grid& grid)
{
    return {grid.no_points(), grid.xmin, grid.xmax, grid.y_values};
}

void take(const std::optional<spc::equidistant_values>& values, spectrum_record& record)
{
    // An import without a result leaves the record's grid as it was.
    if (!values) return;
    record.grid.xmin = values->xmin;
    record.grid.xmax = values->xmax;
    record.grid.y_values = values->y_values;
}

} // namespace

void register_spc_spectrum_readers(spectrum_reader_registry& registry)
{
    registry.add(4, [](const spectrum_file& file, std::int32_t subfile, spectrum_record& record, import_ui&) {
        take(subfile != 0 ? spc::import_multi_spc(file.name, subfile) : spc::import_spc(file.name), record);
    });
    registry.add(5, [](const spectrum_file& file, std::int32_t, spectrum_record& record, import_ui&) {
        // The importer is handed the present grid as well, so the record must already hold the
        // current spectrum.
        take(spc::import_perkin_elmer(file.name, values_of(record.grid)), record);
    });
}

} // namespace framework
