// The fuzz targets: a record that no good file gives, the reader, then the checks of what it leaves.
#include <cmath>
#include <cstdlib>

#include "ellipsometry_fuzz_targets.h"
#include "framework/spectrum/fuzz/fuzz_support.h"
#include "layers/ellipsometry_files/ellipsometry_readers.h"

namespace {

using reader = void (*)(layers::file_bytes, layers::ellipsometry_record&, framework::import_ui&);

int fuzz(reader read, const std::uint8_t* data, std::size_t size)
{
    layers::ellipsometry_record record;
    record.change_no_exp_points(3);
    zento_fuzz::silent_ui ui;
    read(std::span<const std::uint8_t>(data, size), record, ui);
    const auto& r = record;
    if (!r.changed || r.psi_exp.size() != r.delta_exp.size()) std::abort();
    // A grid is bounded by the file: every point takes at least a character and a line end.
    if (r.psi_exp.size() > size / 2 + 3) std::abort();
    if (!std::isfinite(r.exp_min) || !std::isfinite(r.exp_max) || !std::isfinite(r.angle)) std::abort();
    for (std::size_t i = 0; i < r.psi_exp.size(); ++i)
        if (!std::isfinite(r.psi_exp[i]) || !std::isfinite(r.delta_exp[i])) std::abort();
    return 0;
}

} // namespace

int fuzz_ellipsometry_standard(const std::uint8_t* data, std::size_t size)
{
    return fuzz(layers::read_ellipsometry_standard, data, size);
}
int fuzz_ellipsometry_xy(const std::uint8_t* data, std::size_t size)
{
    return fuzz(layers::read_ellipsometry_xy, data, size);
}
int fuzz_ellipsometry_mm302(const std::uint8_t* data, std::size_t size)
{
    return fuzz(layers::read_ellipsometry_mm302, data, size);
}
int fuzz_ellipsometry_sopra(const std::uint8_t* data, std::size_t size)
{
    return fuzz(layers::read_ellipsometry_sopra, data, size);
}
