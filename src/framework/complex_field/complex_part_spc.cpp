/*
 * Copies one part of the field with its x limits into a spectrum's grid and passes that to the SPC
 * writer, whose result is returned unchanged. The grid owns its values, so later changes to the
 * field do not reach it.
 */
#include "framework/complex_field/complex_part_spc.h"

#include "framework/spc/spc_files.h"

namespace framework {

equidistant_grid complex_part_grid(const complex_field_data& data, complex_part part)
{
    const auto values = part == complex_part::real ? data.re_values() : data.im_values();
    equidistant_grid grid;
    grid.xmin = data.xmin;
    grid.xmax = data.xmax;
    grid.y_values.assign(values.begin(), values.end());
    return grid;
}

bool export_complex_part_spc(const std::string& file_name, const complex_field_data& data, complex_part part)
{
    return spc::export_spc(file_name, complex_part_grid(data, part));
}

} // namespace framework
