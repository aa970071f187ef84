/*
 * Reads an OPUS file into a separate spectrum and copies its values into one of the two curves,
 * only after the reader reports success.
 */
#include "layers/ellipsometry_files/opus_curve.h"

#include <algorithm>

#include "framework/instruments/opus_reader.h"

namespace layers {

void take_opus_curve(const framework::grid_view& opus, opus_curve which, ellipsometry_record& record)
{
    if (opus.no_points() < 1) return;
    // Must come before the copy, which does not enlarge its target; the view's y_values may
    // therefore hold no more than no_points() values.
    record.change_no_exp_points(opus.no_points());
    auto& target = which == opus_curve::psi ? record.psi_exp : record.delta_exp;
    std::copy(opus.y_values.begin(), opus.y_values.end(), target.begin());
    record.exp_min = opus.xmin;
    record.exp_max = opus.xmax;
}

void import_opus_curve(const framework::spectrum_reader_registry& readers, const std::string& file_name,
                       opus_curve which, ellipsometry_record& record, framework::import_ui& ui)
{
    // Marked before reading, so the mark stands whatever status the reader returns.
    record.changed = true;
    framework::spectrum_record opus;
    const auto status =
        framework::import_spectrum(readers, framework::instruments::opus_import_format, file_name, 0, opus, ui);
    if (status == framework::import_status::read) take_opus_curve(opus.grid.view(), which, record);
}

} // namespace layers
