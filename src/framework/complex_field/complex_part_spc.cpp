#include "framework/complex_field/complex_part_spc.h"

#include "framework/spc/spc_files.h"

namespace framework {

spc::equidistant_values complex_part_values(const complex_field_data& data, complex_part part)
{
    const auto values = part == complex_part::real ? data.re_values() : data.im_values();
    return {data.no_points(), data.xmin, data.xmax, std::vector<float>(values.begin(), values.end())};
}

bool export_complex_part_spc(const std::string& file_name, const complex_field_data& data, complex_part part)
{
    return spc::export_spc(file_name, complex_part_values(data, part));
}

} // namespace framework
