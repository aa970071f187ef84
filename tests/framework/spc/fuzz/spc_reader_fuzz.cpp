// Fuzz target of the SPC and SP readers: any bytes give values or a message, never a fault; what a
// reader accepts has an extent and finite values, and is written and read back unchanged in its grid.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/spc/sp_format.h"
#include "framework/spc/spc_format.h"

using namespace framework::spc;

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

/// An accepted grid has an extent and finite values.
void accepted_grid(const equidistant_values& v)
{
    check(v.xmin != v.xmax);
    for (float y : v.y_values)
        check(std::isfinite(y));
}

void accepted_spc(const equidistant_values& v)
{
    check(v.no_points >= 2 && v.y_values.size() == static_cast<std::size_t>(v.no_points) && v.xmin < v.xmax);
    accepted_grid(v);
    const auto out = write_spc(v);
    if (!out.message.empty()) return; // NaN or float values beyond the int32 scale
    const auto back = read_spc(out.bytes, 1);
    check(back.values && back.values->no_points == v.no_points && back.values->xmin == v.xmin &&
          back.values->xmax == v.xmax);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const std::int32_t count = spc_subfile_count(bytes);
    check(count >= 1);
    for (std::int32_t k : {1, count, count < INT32_MAX ? count + 1 : 0, 0}) {
        const auto r = read_spc(bytes, k);
        check(!(r.values && !r.message.empty()));
        if (r.values) accepted_spc(*r.values);
    }

    const equidistant_values current{3, 1, 2, {1, 2, 3}};
    const auto sp = read_sp(bytes, current);
    if (sp.values) {
        check(sp.values->y_values.size() == static_cast<std::size_t>(sp.values->no_points));
        accepted_grid(*sp.values);
        const auto out = write_sp(*sp.values, "fuzz");
        if (out.message.empty()) check(read_sp(out.bytes, current).values.has_value());
    }
    return 0;
}
