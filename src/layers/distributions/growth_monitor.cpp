/*
 * Computes reflectance curves for a stack growing layer by layer, at each spectral position and
 * over a range of thickness or time. recalc lists the inner layers with their extents on the x
 * axis, lets take_rates convert those extents to seconds for the time monitor, and then calls
 * set_state for each abscissa before asking the copy for its reflectance. Thicknesses are changed
 * in copy_ alone, so front_ and the stack keep the full layers.
 */
#include "layers/distributions/growth_monitor.h"

#include <algorithm>
#include <cmath>

#include "framework/text/spectral_units.h"
#include "framework/workbook/report_window.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "materials/core/dielectric_function.h"
#include "platform/basic_controls.h"
#include "platform/input_dialogs.h"
#include "platform/threads.h"

namespace layers {

namespace {

void set_reflectance_axis(framework::plot_parameters& p, framework::axis_parameters& parameter_axis)
{
    set_axis(p.y, "Reflectance", "", 0, 1, 0.2f, 1);
    parameter_axis.decimals = 0;
    parameter_axis.ticks = 100;
}

std::string material_of(const simple_layer& l)
{
    return l.df ? l.df->caption() : std::string();
}

} // namespace

TVardon::TVardon(platform::form* owner) : TElectric_field_distribution(owner)
{
    type_name = growth_monitor_type_name;
    set_caption("Optical growth monitor charts");
    plotpara.title.set("Reflectance vs. total thickness");
    set_reflectance_axis(plotpara, parameter_axis);
    // Taken after the title and axes are set, so the backup holds them too. The time monitor
    // changes them again and therefore renews its backup.
    plotpara_backup = plotpara;
    range_label->set_caption("Thickness range:");
}

bool TVardon::through_before(double end, double t)
{
    // The tolerance is relative: at t = 0.5 it is 5e-7, so an end at 0.4999998 is not yet through,
    // while one at 0.4999 is.
    return end < t - 1e-6 * std::max(std::abs(t), std::abs(end));
}

std::int32_t TVardon::set_state(double t)
{
    double done = 0;
    std::int32_t current = -1;
    // Each call sets every inner layer, so abscissae may come in any order. With spans 0.1 and 0.2
    // and one µm per unit, t = 0.15 gives 0.1 and 0.05 µm and returns 1. A negative t empties all
    // layers, and a t past the last end fills them all; both return -1.
    for (std::size_t k = 0; k < inner_.size(); ++k) {
        const inner_layer& l = inner_[k];
        double um = 0;
        if (t >= 0 && current < 0) {
            if (through_before(done + l.span, t)) {
                um = l.full;
                done += l.span;
            } else {
                // The cap matters when t lies just past the end but within the tolerance of
                // through_before; the layer would otherwise grow beyond its full thickness.
                um = std::min((t - done) * l.per_unit, l.full);
                current = std::int32_t(k);
            }
        }
        // The inner layers count in µm, the copy in cm.
        copy_.set_thickness(l.element, um / 1e4);
    }
    return current;
}

void TVardon::find_interfaces()
{
    interfaces_.clear();
    double top = 0;
    for (const inner_layer& l : inner_) {
        top += l.span;
        interfaces_.push_back(top);
    }
}

void TVardon::recalc()
{
    if (!prepare_computation()) return;
    messages_.clear();
    pending_.clear();
    take_controls();
    start_report();
    inner_.clear();
    // Leaves out element 0 and the last element, the two outer media. Written as k + 1 < size so
    // that an empty list cannot wrap the unsigned bound.
    for (std::size_t k = 1; k + 1 < front_.size(); ++k) {
        const simple_layer& l = *front_[k].layer;
        inner_.push_back({k, material_of(l), l.thickness * 1e4, l.thickness * 1e4, 1});
    }
    // Must follow the filling of inner_, whose spans it rewrites, and precede set_state, which
    // reads them. A missing rate ends the run before anything is published.
    if (!take_rates()) return;
    const std::int32_t n = point_count();
    for (std::int32_t j = 0; j < position_count; ++j) {
        const float x = framework::to_wavenumber_safe(position_unit, position(j));
        stack->prepare_wavenumber(x);
        // Copies ε as it stands in the rows, so it has to come after prepare_wavenumber and be
        // repeated for each position. It also resets the thicknesses, which set_state then
        // overwrites.
        copy_.take(front_);
        curve& c = add_pending(j, n);
        for (std::int32_t i = 0; i < n; ++i) {
            const double t = xmin + double(xmax - xmin) * i / (n - 1);
            const std::int32_t current = set_state(t);
            const double R = copy_.reflectance(x, angle, polarization);
            c.grid.y_values[std::size_t(i)] = float(R);
            report_cell(i + 2, 1, report_abscissa(t));
            report_cell(i + 2, j + 2, R);
            // With three positions the reflectances fill columns 2 to 4 and the growing material
            // column 5. The cell stays unwritten where no layer is growing.
            if (current >= 0) report_text(i + 2, position_count + 2, inner_[std::size_t(current)].material);
        }
    }
    find_interfaces();
    publish();
}

// The time monitor.

TVardon_time::TVardon_time(platform::form* owner) : TVardon(owner)
{
    type_name = time_monitor_type_name;
    set_caption("Vardon_time");
    plotpara.title.set("Reflectance vs. time");
    auto& x = plotpara.x;
    x.text.set("Time");
    x.unit.set("s");
    x.decimals = 0;
    x.ticks = 1;
    x.minimum = xmin;
    x.maximum = xmax;
    plotpara_backup = plotpara;
    range_label->set_caption("Time range [s]:");
    Rates1 = &menu().add("Rates", [this] { Rates1Click(); });
    Rates1->name = "Rates1";
    menu().changed();
}

std::optional<double> TVardon_time::rate(const std::string& material)
{
    if (!workbook) return std::nullopt;
    framework::Treport_window& book = *workbook;
    const std::string sheet = rate_sheet();
    int row = 2;
    double value = 0;
    platform::synchronize([&] {
        book.select_or_create_sheet(sheet);
        // Stops at the material's row or at the first empty one, so row is also the place where an
        // answer is written below.
        for (;; ++row) {
            const std::string text = book.read_cell_text(sheet, row, 1);
            if (text.empty()) break;
            if (text == material) {
                value = book.read_cell_number(sheet, row, 2);
                break;
            }
        }
    });
    if (value > 0) return value * 0.001;
    if (!platform::is_gui_thread()) return std::nullopt;
    book.write_cell_text(sheet, row, 1, material);
    for (;;) {
        const std::string answer =
            platform::input_box(rate_title(), std::string(rate_prompt()) + material + " [in nm/s]:", "1.0");
        const auto v = edit_number(answer);
        if (v && *v > 0) {
            book.write_cell_number(sheet, row, 2, *v);
            return *v * 0.001;
        }
    }
}

bool TVardon_time::take_rates()
{
    // Asked from the top layer down, as the user reads the stack.
    for (std::size_t k = inner_.size(); k-- > 0;) {
        // At 2 nm/s the rate is 0.002 µm/s, and a layer of 0.1 µm takes 50 s. A material that
        // occurs twice is found in the sheet the second time, so it is asked for once.
        inner_layer& l = inner_[k];
        const auto r = rate(l.material);
        if (!r) return false;
        l.per_unit = *r;
        l.span = l.full / *r;
    }
    return true;
}

void TVardon_time::Rates1Click()
{
    if (!workbook) return;
    workbook->select_or_create_sheet(rate_sheet());
    workbook->refresh_grid();
    workbook->show();
}

} // namespace layers
