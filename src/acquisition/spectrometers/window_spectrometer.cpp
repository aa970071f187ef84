/*
 * Keeps a spectrum window in step with its list object: the object's name goes to the caption, and
 * axis range, unit and values are copied out when a recording is asked for.
 */
#include "acquisition/spectrometers/window_spectrometer.h"

#include <algorithm>

namespace acquisition {

window_spectrometer::window_spectrometer(Tspectrometer_list* owner,
                                         std::unique_ptr<framework::Tgeneric_y_field> window)
    : generic_spectrometer(owner), window_(std::move(window))
{
    recordings = 1;
    window_->set_caption(name);
}

window_spectrometer::~window_spectrometer()
{
    window_->hide();
}

void window_spectrometer::edit()
{
    window_->show();
}

void window_spectrometer::name_changed()
{
    window_->set_caption(name);
}

bool window_spectrometer::get_recording(std::int32_t index, layers::spectrometer_recording& out)
{
    const framework::Tgeneric_y_field& w = *window_;
    out.xmin = w.xmin;
    out.xmax = w.xmax;
    out.unit = w.spectral_unit;
    // A negative point count gives an empty recording. The zeros stay for an index other than 1
    // and for points beyond the end of y_values.
    out.values.assign(static_cast<std::size_t>(std::max(w.no_points, 0)), 0.0f);
    if (index == 1)
        std::copy_n(w.y_values.begin(), std::min(out.values.size(), w.y_values.size()), out.values.begin());
    return true;
}

} // namespace acquisition
