// The ellipsometry spectrum's creation, its editors and fields, the lookups of its curves and requests.
#include "layers/ellipsometry/ellipsometry_spectrum.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "framework/text/number_text.h"
#include "framework/text/request_text.h"
#include "framework/text/spectral_units.h"
#include "framework/text/user_messages.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/panels.h"

namespace layers {

namespace {

// Changes characters as they are typed; text put in by set_text stays as it is. The cast to
// unsigned char is needed because toupper is undefined for negative values.
void upper_case_keys(platform::edit& e)
{
    e.on_key_press = [](char& c) { c = static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
}

// Only `text` is lowered, so `head` must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view head)
{
    if (text.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(head[i]))
            return false;
    return true;
}

// The value at u on an equidistant grid: linear between the points, the end values beyond them (also
// within the first interval below the grid, which a truncation towards zero would extrapolate into); a
// grid of fewer than 2 points or equal limits answers its first value.
float grid_value(const std::vector<float>& v, float lo, float hi, float u)
{
    const std::size_t n = v.size();
    if (n == 0) return 0;
    if (n < 2 || hi == lo) return v[0];
    // The position counted in grid intervals: five values over 500..4500 and u = 1750 give 1250 /
    // 4000 * 4 = 1.25, hence v[1] plus a quarter of the step to v[2]. A descending grid works too,
    // as both differences change sign.
    const double f = (double(u) - lo) / (double(hi) - lo) * double(n - 1);
    // Written as a negation so that a position that is no number also ends here and never reaches
    // the conversion to an index.
    if (!(f > 0)) return v[0];
    // Keeps i + 1 inside the vector, since at f = n - 1 the interpolation would read v[n].
    if (f >= double(n - 1)) return v[n - 1];
    const auto i = static_cast<std::size_t>(std::trunc(f));
    return float(v[i] + (f - double(i)) * (double(v[i + 1]) - v[i]));
}

} // namespace

// Both outputs are set on each path. Only codes 1 and 2 need Ψ as an angle, so only they can
// return false.
bool ellipsometry_representation(std::uint8_t code, bool stack_average, float tan_psi, float cos_delta,
                                 float sin_delta, float& first, float& second)
{
    constexpr double degrees = 180.0 / std::numbers::pi;
    const auto psi_degrees = [&](float& out) {
        // An infinite tan Ψ is refused as well as one that is no number, although the arctangent
        // of infinity exists.
        if (!std::isfinite(tan_psi)) {
            out = tan_psi;
            return false;
        }
        out = float(std::atan(double(tan_psi)) * degrees);
        return true;
    };
    const auto delta_degrees = [&] {
        const double c = std::clamp(double(cos_delta), -1.0, 1.0);
        // A cos Δ that is no number passes through clamp unchanged; it gives Δ = 0 here and does
        // not make the function return false.
        if (std::isnan(c)) return cos_delta <= -1 ? 180.0f : 0.0f;
        const double d = std::acos(c) * degrees;
        // A sin Δ just below 0 with cos Δ rounded to 1 would give 360: Δ stays below 360.
        const float flipped = float(360 - d);
        // The arccos covers 0 to 180 only, and the sign of sin Δ selects the other half: cos Δ =
        // 0.5 gives 60 for a positive sin Δ and 300 for a negative one.
        return sin_delta < 0 && flipped < 360 ? flipped : float(d);
    };
    bool ok = true;
    switch (code) {
    case ellipsometry_types::psi_delta:
        ok = psi_degrees(first);
        second = delta_degrees();
        break;
    case ellipsometry_types::sin_2psi: {
        float psi = 0;
        ok = psi_degrees(psi);
        if (!ok) {
            first = second = psi;
            break;
        }
        // Ψ comes back in degrees and is turned into radians again: Ψ = 45 gives sin(90°) = 1.
        const double s2 = std::sin(2 * double(psi) / degrees);
        // Going through the angle restores a cosine and sine that belong together. For averaged
        // values cos Δ = 0.5 and sin Δ = 0.5 this branch uses 60°, so a sine of 0.866, while the
        // other one keeps 0.5.
        if (stack_average) {
            const double d = double(delta_degrees()) / degrees;
            first = float(s2 * std::cos(d));
            second = float(s2 * std::sin(d));
        } else {
            first = float(s2 * cos_delta);
            second = float(s2 * sin_delta);
        }
        break;
    }
    case ellipsometry_types::test:
        if (stack_average) {
            first = tan_psi;
            second = cos_delta;
        } else {
            first = cos_delta;
            second = sin_delta;
        }
        break;
    // Serves code 0 and also any code outside the list.
    default:
        first = tan_psi;
        second = cos_delta;
        break;
    }
    return ok;
}

TEllipsometry::TEllipsometry(platform::form* owner) : TSpectrum_simulation(owner)
{
    set_caption(ellipsometry_caption);
    type_name = ellipsometry_type;
    plotpara.title.set("");
    plotpara.x.minimum = 500;
    plotpara.x.maximum = 5000;
    plotpara.x.ticks = 1000;
    plotpara.x.decimals = 0;
    plotpara.y.minimum = -1.5f;
    plotpara.y.maximum = 1.5f;
    plotpara.y.ticks = 0.2f;
    plotpara.y.decimals = 1;
    // The backups are copied once the defaults are set, so they hold this class's axis ranges and
    // not those of the base class.
    plotpara_backup = plotpara;
    delta_plotpara = plotpara;
    // A frame mode of 0 means that there is no separate second graph, and set_axis_texts then
    // writes the joint text.
    delta_plotpara.frame_mode = 0;
    delta_plotpara.line_mode = 3;
    delta_plotpara_backup = delta_plotpara;
    std::fill(y_values.begin(), y_values.end(), 0.0f);
    // Sized by the no_points that the base constructor left, so that both simulated curves have
    // equal length from the start.
    value2_array.assign(std::size_t(no_points), 0.1f);
    exp_count = 100;
    exp_min = xmin;
    exp_max = xmax;
    // Each measured curve must hold exp_count values. take_measured and change_no_exp_points keep
    // the same rule.
    psi_exp.assign(std::size_t(exp_count), 0.2f);
    delta_exp.assign(std::size_t(exp_count), 0.3f);
    for (framework::Tgeneric_y_field* sub : {static_cast<framework::Tgeneric_y_field*>(experiment.get()),
                                             static_cast<framework::Tgeneric_y_field*>(reference.get()),
                                             static_cast<framework::Tgeneric_y_field*>(s_fraction.get())}) {
        // The measured data of this spectrum live in psi_exp and delta_exp, so the inherited
        // sub-spectra are cut down to two points.
        sub->change_no_points(2);
    }
    opus_helper = std::make_unique<framework::Tgeneric_y_field>(this);
    opus_helper->close();
    // Controls come before parameters_to_controls, which selects an item in the type box and fills
    // the two editors created here.
    build_ellipsometry_controls();
    build_ellipsometry_menus();
    parameters_to_controls();
    set_active_control(nullptr);
}

TEllipsometry::~TEllipsometry() = default;

void TEllipsometry::build_ellipsometry_controls()
{
    // Without a toolbar the controls are looked up and placed on the form itself.
    platform::control_parent& top = toolbar ? static_cast<platform::control_parent&>(*toolbar) : *this;
    spectrum_type_editor->set_items({ellipsometry_type_items.begin(), ellipsometry_type_items.end()});
    // Looked up by name, and a control that is not there is passed over.
    for (const char* hidden : {"polarization_title", "polarization_editor", "atr_title", "atr_n_editor"})
        if (auto* c = top.find_control(hidden)) c->set_visible(false);
    // The measured data are the two measured curves, not the measured sub-spectrum.
    e_button->set_visible(false);
    if (formula_label) formula_label->set_caption("Psi:    Y(X,Y,Z)=");
    auto& delta_label = top.add<platform::label>("formula_label2");
    delta_label.set_caption("Delta: Z(X,Y,Z)=");
    formula_editor2 = &top.add<platform::edit>("formula_editor2");
    upper_case_keys(*formula_editor2);
    if (auto* c = dynamic_cast<platform::label*>(bottom_panel->find_control("weight_title")))
        c->set_caption("Weight Psi:");
    auto& weight2_label = bottom_panel->add<platform::label>("weight_title2");
    weight2_label.set_caption("Delta:");
    weight_editor2 = &bottom_panel->add<platform::edit>("weight_editor2");
    upper_case_keys(*weight_editor2);
    lock_graphics = &bottom_panel->add<platform::check_box>("lock_graphics");
    lock_graphics->set_caption("Lock graphics");
    lock_graphics->set_checked(true);
}

void TEllipsometry::build_ellipsometry_menus()
{
    auto& bar = menu();
    if (Import1) Import1->on_click = [this] { Import1Click(); };
    if (Export1) Export1->on_click = [this] { Export1Click(); };
    if (auto* objects = bar.find("Objects")) objects->visible = false;
    if (auto* acquire = bar.find("Acquire")) acquire->visible = false;
    bar.add("Angles", [this] { angle_list->show(); });
    if (Editplotparameters1) Editplotparameters1->visible = false;
    if (graphics1) {
        graphics1->add("Psi", [this] { Psi1Click(); });
        graphics1->add("Delta", [this] { Delta1Click(); });
    }
    // The two entries stay in the Weight menu but get an empty handler, so clicking them does
    // nothing.
    if (auto* options = Options1 ? Options1 : bar.find("Options"))
        if (auto* weight = options->find("Weight"))
            for (const char* inert : {"Pen", "Line mode"})
                if (auto* item = weight->find(inert)) item->on_click = [] {};
    // Every workbook item of the simulated spectrum is hidden; the measured and simulated curves are
    // exchanged as three columns instead.
    platform::menu_item* workbook = nullptr;
    // Goes through the whole bar because more than one menu may be called Workbook: all of them
    // have their items hidden, and the first one takes the new items. These are added after the
    // loop, or they would be hidden as well.
    for (std::size_t i = 0; i < bar.count(); ++i) {
        platform::menu_item& m = bar.item(i);
        if (m.caption != "Workbook") continue;
        for (std::size_t k = 0; k < m.count(); ++k)
            m.item(k).visible = false;
        if (!workbook) workbook = &m;
    }
    if (!workbook) workbook = &bar.add("Workbook");
    // import_workbook only takes the data, so refreshing the data and the plot is done here.
    workbook->add("Import measured data (x, psi, delta)", [this] {
        import_workbook();
        update_data();
        update_plot();
    });
    workbook->add("Export measured data (x, psi, delta)", [this] { export_measured_workbook(); });
    workbook->add("Export simulated data (x, psi, delta)", [this] { export_simulated_workbook(); });
}

void TEllipsometry::controls_to_parameters()
{
    TSpectrum_simulation::controls_to_parameters();
    const int type = spectrum_type_editor->item_index();
    // With no item selected the index is -1 and the stored type is kept. Since
    // parameters_to_controls shows an unknown type as -1, such a type survives the way to the
    // controls and back.
    if (type >= 0 && type < int(ellipsometry_type_items.size())) spectrum_type = std::uint8_t(type);
    // Only the texts are taken over here; prepare_ellipsometry_points compiles them at the next
    // recalculation.
    delta_manipulation_text = formula_editor2->text();
    delta_weight_text = weight_editor2->text();
}

void TEllipsometry::parameters_to_controls()
{
    TSpectrum_simulation::parameters_to_controls();
    spectrum_type_editor->set_item_index(spectrum_type < ellipsometry_type_items.size() ? spectrum_type : -1);
    if (formula_editor2) formula_editor2->set_text(delta_manipulation_text);
    if (weight_editor2) weight_editor2->set_text(delta_weight_text);
}

void TEllipsometry::process_key_input(platform::key_code key, platform::shift_state shift)
{
    // While one of the two Delta editors has the focus, its keys are plain text and must not reach
    // the base class as commands for the window.
    if (active_control() == formula_editor2 || active_control() == weight_editor2) return;
    TSpectrum_simulation::process_key_input(key, shift);
}

void TEllipsometry::update_plot()
{
    TSpectrum_simulation::update_plot();
    // Takes the focus away from the editors, so that process_key_input passes keys on to the base
    // class again.
    set_active_control(nullptr);
}

void TEllipsometry::change_no_points(std::int32_t n)
{
    if (n == no_points) return;
    TSpectrum_simulation::change_no_points(n);
    // Uses no_points as the base class left it, not `n`, so that both curves get the same length.
    // Existing values keep their index and added ones are 0.
    value2_array.resize(std::size_t(no_points < 0 ? 0 : no_points), 0.0f);
}

// Values keep their index and the limits do not move, so a kept value ends up at another x: on
// 500..5000 the step grows from about 45.5 at 100 points to about 91.8 at 50. Added points are 0
// and a negative count is taken as 0.
void TEllipsometry::change_no_exp_points(std::int32_t n)
{
    if (n == exp_count) return;
    exp_count = n < 0 ? 0 : n;
    psi_exp.resize(std::size_t(exp_count), 0.0f);
    delta_exp.resize(std::size_t(exp_count), 0.0f);
}

ellipsometry_record TEllipsometry::measured_record() const
{
    ellipsometry_record r;
    r.exp_min = exp_min;
    r.exp_max = exp_max;
    r.psi_exp = psi_exp;
    r.delta_exp = delta_exp;
    r.angle = angle;
    return r;
}

void TEllipsometry::take_measured(const ellipsometry_record& record)
{
    exp_min = record.exp_min;
    exp_max = record.exp_max;
    psi_exp = record.psi_exp;
    delta_exp = record.delta_exp;
    // The count follows from the record, so it matches the two curves just copied.
    exp_count = record.exp_count();
    // An angle that differs from the present one also moves the stack side, for example 120 to the
    // back and 70 to the front, and its editor is updated so that a later controls_to_parameters
    // does not read an old text.
    if (record.angle != angle) {
        angle = record.angle;
        back_side = angle > 90 && angle <= 180 ? 1 : 0;
        angle_editor->set_text(framework::real_to_string(angle, 6, 2));
    }
    // The flag is only raised here, never cleared, so earlier changes stay marked.
    if (record.changed) changed = 1;
}

// Takes a wavenumber. The limits are in the spectral unit, so the argument is converted before the
// lookup.
float TEllipsometry::value1_interpol(float x)
{
    return grid_value(y_values, xmin, xmax, x_from_wavenumber(x));
}

float TEllipsometry::value2_interpol(float x)
{
    return grid_value(value2_array, xmin, xmax, x_from_wavenumber(x));
}

// Converts with the simulation's unit, as exp_min and exp_max carry none of their own. Measured
// data in another unit would be looked up at the wrong place, which is what exp_range_dialog warns
// about.
float TEllipsometry::psi_exp_interpol(float x)
{
    return grid_value(psi_exp, exp_min, exp_max, x_from_wavenumber(x));
}

float TEllipsometry::delta_exp_interpol(float x)
{
    return grid_value(delta_exp, exp_min, exp_max, x_from_wavenumber(x));
}

// The base class smooths y_values, so the second curve is swapped into its place for a second
// pass. The handler swaps back before it passes the exception on, otherwise the curves would stay
// exchanged. The first pass needs no handler, as nothing is swapped yet.
void TEllipsometry::do_resolution_smoothing()
{
    TSpectrum_simulation::do_resolution_smoothing();
    std::swap(y_values, value2_array);
    try {
        TSpectrum_simulation::do_resolution_smoothing();
    } catch (...) {
        std::swap(y_values, value2_array);
        throw;
    }
    std::swap(y_values, value2_array);
}

// Copies only what names the x axis, after the base class has set it; the second graph's ranges
// and ticks are left alone.
void TEllipsometry::set_spectrum_axis()
{
    TSpectrum_simulation::set_spectrum_axis();
    delta_plotpara.x.name = plotpara.x.name;
    delta_plotpara.x.text = plotpara.x.text;
    delta_plotpara.x.unit = plotpara.x.unit;
}

// Answers requests that begin with "psi at" or "delta at" from the simulated curves; other
// requests come back with the first flag false and the value unchanged. The answer is the first or
// second curve in the current representation, so with type 0 "psi at" gives tan Ψ and not an
// angle. An argument that cannot be read brings a message and sets the second flag.
framework::evaluation_result TEllipsometry::evaluate_request(std::string_view request, float value)
{
    const bool psi = starts_with_nocase(request, "psi at");
    const bool delta = !psi && starts_with_nocase(request, "delta at");
    if (!psi && !delta) return {false, false, value};
    float x = 0;
    if (!framework::wavenumber_from_text(framework::word_of(request, 3), framework::word_of(request, 4), x)) {
        framework::message_box("Error in function evaluation! Argument:" + std::string(request));
        return {true, true, value};
    }
    return {true, false, psi ? value1_interpol(x) : value2_interpol(x)};
}

} // namespace layers
