// The simulated spectrum's creation, its editors and the fields they commit to, its fit parameters.
#include "layers/spectra/spectrum_simulation.h"

#include <cctype>

#include "framework/objects/deletion_question.h"
#include "framework/objects/print_page.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "layers/spectra/recording_drag.h"
#include "layers/spectra/spectra_list.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/stack_drags.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/files.h"
#include "platform/float32.h"
#include "platform/panels.h"
#include "platform/strict_number.h"

namespace layers {

namespace {

// A number typed into an editor: the whole text, blanks around it allowed, one number a float holds.
std::optional<float> editor_number(const std::string& text)
{
    const auto v = platform::parse_double(platform::trim_blanks(text));
    // The range is checked before the cast, because converting a double outside the range of float
    // is undefined behaviour.
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

void upper_case_keys(platform::edit& e)
{
    // toupper is defined only for unsigned char values and EOF, so a negative char has to be
    // converted first.
    e.on_key_press = [](char& c) { c = static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
}

// A sub-spectrum created with the spectrum: its caption, a copy of the plot record, the grid's unit and
// range with its axis text.
void set_up_sub_spectrum(framework::Tgeneric_y_field& sub, const TSpectrum_simulation& owner,
                         const char* suffix)
{
    // Everything is copied once from the owner, so the owner's caption, range, unit and plot
    // record must be set before this call; later changes to them do not follow through here.
    sub.set_caption(owner.caption() + suffix);
    sub.plotpara = owner.plotpara;
    sub.spectral_unit = owner.spectral_unit;
    sub.xmin = owner.xmin;
    sub.xmax = owner.xmax;
    sub.set_spectrum_axis();
}

} // namespace

// The order of the steps matters. The angle list must exist before parameters_to_controls, which
// reaches it through update_angles, and the controls must exist before they are filled. The grid
// range and plot record are set before the sub-spectra, which copy them.
TSpectrum_simulation::TSpectrum_simulation(platform::form* owner) : framework::Ty_field(owner)
{
    set_caption(spectrum_simulation_caption);
    spectrum_deviation = 1.0f;
    angle_list = std::make_unique<Tangle_list>(this);
    build_controls();
    build_menus();
    parameters_to_controls();
    xmin = 500;
    xmax = 5000;
    spectral_unit = framework::spectral_units::wavenumber;
    set_spectrum_axis();
    plotpara.title.set("");
    plotpara.x.minimum = 500;
    plotpara.x.maximum = 5000;
    plotpara.x.ticks = 1000;
    plotpara.x.decimals = 0;
    plotpara.y.minimum = 0;
    plotpara.y.maximum = 1;
    plotpara.y.ticks = 0.2f;
    plotpara.y.decimals = 1;
    type_name = spectrum_simulation_type;

    experiment = std::make_unique<framework::Tgeneric_y_field>(this);
    set_up_sub_spectrum(*experiment, *this, " - measured data");
    // Set after the plot record is copied from the owner, which would otherwise overwrite the pen.
    experiment->plotpara.pen_data = 2;
    reference = std::make_unique<framework::Ty_field>(this);
    set_up_sub_spectrum(*reference, *this, " - reference spectrum");
    // The reference starts as the constant 1.0 and the s fraction further down as 0.5, an even
    // split of the polarizations. Each is recalculated right after its formula is set.
    reference->formula_editor->set_text("1.0");
    reference->recalc();
    s_fraction = std::make_unique<framework::Ty_field>(this);
    set_up_sub_spectrum(*s_fraction, *this, " - fraction of s-polarization");
    s_fraction->plotpara.title.set("Fraction of s-polarization");
    s_fraction->plotpara.y.text.set("");
    s_fraction->formula_editor->set_text("0.5");
    s_fraction->recalc();
    // One difference for each grid point; change_no_points keeps the size in step.
    difference.assign(static_cast<std::size_t>(no_points), 0.0f);
    // With no active control, process_key_input passes keys on to the window instead of leaving
    // them to a formula editor.
    set_active_control(nullptr);
}

TSpectrum_simulation::~TSpectrum_simulation()
{
    // The spectrum owns its drag file, so the file goes when the spectrum does; an empty name
    // means there is none.
    if (!spectrum_drag_file.empty()) platform::remove_file(spectrum_drag_file);
}

void TSpectrum_simulation::build_controls()
{
    // The controls go into the toolbar when there is one, otherwise straight onto the window.
    platform::control_parent& top = toolbar ? static_cast<platform::control_parent&>(*toolbar) : *this;
    auto& stack_title = top.add<platform::label>("stack_title");
    stack_title.set_caption("Layer stack");
    Stack_name = &top.add<platform::label>("Stack_name");
    Stack_name->alignment_of_text = platform::text_alignment::center;
    Stack_name->colour = platform::colors::white;
    Stack_name->drop.on_drop = [this](const platform::drop_info& info) {
        // A drag that carries no stack is ignored. The drop only assigns the stack and does not
        // recalculate.
        if (const stack_drag* d = stack_drag_of(info.data)) assign_stack(d->stack);
    };
    auto& type_title = top.add<platform::label>("type_title");
    type_title.set_caption("Spectrum type");
    spectrum_type_editor = &top.add<platform::combo_box>("spectrum_type_editor");
    // The position of an item is the code kept in spectrum_type and written to the stream, so
    // items must not be reordered.
    spectrum_type_editor->set_items({spectrum_type_items.begin(), spectrum_type_items.end()});
    angle_label = &top.add<platform::label>("angle_label");
    angle_label->set_caption("Angle");
    angle_editor = &top.add<platform::edit>("angle_editor");
    angle_up = &top.add<platform::tool_button>("angle_up");
    angle_up->glyph = "arrow_up";
    angle_up->on_click = [this] { angle_upClick(); };
    angle_down = &top.add<platform::tool_button>("angle_down");
    angle_down->glyph = "arrow_down";
    angle_down->on_click = [this] { angle_downClick(); };
    auto& pol_title = top.add<platform::label>("polarization_title");
    pol_title.set_caption("Polarization");
    polarization_editor = &top.add<platform::combo_box>("polarization_editor");
    polarization_editor->set_items({polarization_items.begin(), polarization_items.end()});
    // The inherited formula row is reused for the manipulation formula, and its apply button is
    // hidden.
    if (formula_label) formula_label->set_caption("Manipulation");
    if (apply_formula) apply_formula->hide();
    param_button = &top.add<platform::button>("Button1");
    param_button->set_caption("Param.");
    param_button->on_click = [this] { Button1Click(); };
    auto& atr_title = top.add<platform::label>("atr_title");
    atr_title.set_caption("ATR diel. const.");
    atr_n_editor = &top.add<platform::edit>("atr_n_editor");
    atr_n_editor->set_text("11.7");

    bottom_panel = &add<platform::panel>("bottom_panel");
    bottom_panel->set_align(platform::align::bottom);
    bottom_panel->set_height(30);
    s_button = &bottom_panel->add<platform::tool_button>("s_button");
    s_button->set_caption("S");
    // The drag starts on the press of the button rather than on a click, since a click would come
    // only after the release. False drags the simulated spectrum, true the measured one.
    s_button->on_mouse_down = [this](platform::mouse_button, platform::shift_state, int, int) {
        drag_spectrum(false);
    };
    e_button = &bottom_panel->add<platform::tool_button>("e_button");
    e_button->set_caption("E");
    e_button->on_mouse_down = [this](platform::mouse_button, platform::shift_state, int, int) {
        drag_spectrum(true);
    };
    e_button->drop.on_drop = [this](const platform::drop_info& info) { drop_on_experiment_button(info); };
    auto& dev_title = bottom_panel->add<platform::label>("deviation_title");
    dev_title.set_caption("Deviation");
    deviation_text = &bottom_panel->add<platform::label>("deviation_text");
    auto& weight_title = bottom_panel->add<platform::label>("weight_title");
    weight_title.set_caption("Weight formula:");
    weight_editor = &bottom_panel->add<platform::edit>("weight_editor");
    weight_editor->hint = "Edit the point weight for deviation";
    weight_editor->show_hint = true;
    upper_case_keys(*weight_editor);
    // The inherited handler is copied before it is replaced, and captured by value. Calling
    // drop.on_drag_over from inside the new handler would call that handler itself without end.
    const auto inherited_drag_over = drop.on_drag_over;
    drop.on_drag_over = [this, inherited_drag_over](const platform::drop_info& info) {
        // The list is looked up at each drag rather than kept, so the handler also works when the
        // owner is no spectra list.
        const Tspectra_list* list = dynamic_cast<const Tspectra_list*>(owner());
        return recording_drag_of(info.data) ||
               (list && list->window_drop && info.data.what == platform::drag_data::kind::object) ||
               (inherited_drag_over && inherited_drag_over(info));
    };
    drop.on_drop = [this](const platform::drop_info& info) {
        // A recording is tested first and ends the handling, so it never reaches the list's
        // window_drop as well.
        if (const recording_drag* drag = recording_drag_of(info.data)) {
            bind_recording(*this, *drag);
            return;
        }
        if (auto* list = dynamic_cast<Tspectra_list*>(owner()); list && list->window_drop)
            list->window_drop(*this, info);
    };
}

// Committing cannot fail here: an unreadable number is replaced by a default with a message, so
// the result is always true. It is virtual so that derived spectra can refuse.
bool TSpectrum_simulation::parameters_ok()
{
    controls_to_parameters();
    return true;
}

void TSpectrum_simulation::controls_to_parameters()
{
    const int type = spectrum_type_editor->item_index();
    // With no item selected the index is -1, and the field keeps its former value.
    if (type >= 0 && type < int(spectrum_type_items.size())) spectrum_type = std::uint8_t(type);
    const int pol = polarization_editor->item_index();
    if (pol >= 0 && pol < int(polarization_items.size())) polarization = std::uint8_t(pol);
    if (const auto a = editor_number(angle_editor->text())) {
        angle = *a;
    } else {
        // The entry is replaced in the field only; the editor shows the 0 once
        // parameters_to_controls runs.
        angle = 0;
        framework::message_box("Check angle of incidence!");
    }
    // These two checks only report. An angle of 200 stays in the field, with back_side 0.
    if (angle < 0) framework::message_box("Error: Angle of incidence negative");
    if (angle > 180) framework::message_box("Error: Angle of incidence larger than 180°!");
    // Angles above 90 up to 180 fall on the back side: 90 gives 0, 120 gives 1. load_config
    // derives the side by the same rule, so change both together.
    back_side = angle > 90 && angle <= 180 ? 1 : 0;
    if (const auto e = editor_number(atr_n_editor->text())) {
        atr_epsilon = *e;
    } else {
        atr_epsilon = 11.7f;
        framework::message_box("Check refractive index of ATR element!");
    }
    // The menu item may be missing; the option is then committed as 0.
    import_option = import_measured && import_measured->checked ? 1 : 0;
    manipulation_text = formula_editor->text();
    weight_text = weight_editor->text();
}

void TSpectrum_simulation::parameters_to_controls()
{
    // A code without an item shows no selection, and controls_to_parameters leaves the field alone
    // in that case, so the code survives a round trip through the controls.
    spectrum_type_editor->set_item_index(spectrum_type < spectrum_type_items.size() ? spectrum_type : -1);
    polarization_editor->set_item_index(polarization < polarization_items.size() ? polarization : -1);
    // The text has two decimals, and a later commit reads it back: an angle of 45.678 is shown as
    // 45.68 and then becomes 45.68.
    angle_editor->set_text(framework::real_to_string(angle, 6, 2));
    // Remembered so that update_plot can tell a change of the field from an entry the user is
    // typing.
    shown_angle_ = angle;
    update_angles();
    atr_n_editor->set_text(framework::real_to_string(atr_epsilon, 6, 2));
    if (import_measured) import_measured->checked = import_option == 1;
    formula_editor->set_text(manipulation_text);
    weight_editor->set_text(weight_text);
}

void TSpectrum_simulation::update_angles()
{
    // Any entry in the angle list replaces the single angle, so its editor and label are disabled
    // for as long as the list is not empty.
    angle_distribution_active = angle_list->item_count() > 0 ? 1 : 0;
    angle_label->set_enabled(!angle_distribution_active);
    angle_editor->set_enabled(!angle_distribution_active);
}

void TSpectrum_simulation::update_data()
{
    // Committing and then showing again replaces unreadable entries with the values really used,
    // such as 0 for the angle, before the base class updates its data.
    controls_to_parameters();
    parameters_to_controls();
    framework::Ty_field::update_data();
}

void TSpectrum_simulation::update_plot()
{
    // The controls follow what the recalculation and the fit change (the angle, through a fit parameter
    // or the angle list), without overwriting entries the user has typed and not yet committed.
    if (angle != shown_angle_) {
        // Reached only when the field has moved since it was last shown. If 45 was shown and the
        // user has typed 60 without committing, the field is still 45 and the 60 stays; if a fit
        // sets 47, the editor changes to 47.
        angle_editor->set_text(framework::real_to_string(angle, 6, 2));
        shown_angle_ = angle;
    }
    update_angles();
    framework::Ty_field::update_plot();
    deviation_text->set_caption(deviation_label_text());
    difference_show->checked = difference_visible == 1;
    weight_show->checked = weight_visible == 1;
}

std::string TSpectrum_simulation::deviation_label_text() const
{
    // While the deviation is not valid the field holds the largest float, which would be a
    // meaningless number on the label.
    return deviation_valid ? framework::real_to_string(spectrum_deviation, 9, 7) : "---";
}

void TSpectrum_simulation::angle_upClick()
{
    // Typed entries are committed first, so the step starts from what the editor shows.
    controls_to_parameters();
    // The limit keeps the step from passing 180: 175 becomes 180, while 176 stays.
    if (!(angle > 175)) angle += 5;
    parameters_to_controls();
    recalc();
    update_plot();
}

void TSpectrum_simulation::angle_downClick()
{
    controls_to_parameters();
    // The lower limit works the same way: 5 becomes 0, while 4 stays.
    if (angle >= 5) angle -= 5;
    parameters_to_controls();
    recalc();
    update_plot();
}

// In this class both value functions give the interpolated spectrum itself; they are virtual so
// that a derived spectrum can return two different quantities.
float TSpectrum_simulation::value1_interpol(float x)
{
    return interpol(x);
}

float TSpectrum_simulation::value2_interpol(float x)
{
    return interpol(x);
}

void TSpectrum_simulation::change_no_points(std::int32_t n)
{
    // The base class must run first, because the new no_points is read on the next line.
    framework::Ty_field::change_no_points(n);
    // A negative count is taken as 0, since its conversion to size_t would ask for an enormous
    // vector. Added points start with difference 0.
    difference.resize(static_cast<std::size_t>(no_points < 0 ? 0 : no_points), 0.0f);
}

void TSpectrum_simulation::set_range(std::int32_t n, framework::spectral_unit unit, float range_min,
                                     float range_max)
{
    framework::Ty_field::set_range(n, unit, range_min, range_max);
    // The values belong to the old grid until they are computed again.
    recalc();
}

bool TSpectrum_simulation::delete_ok(const framework::list_object* object)
{
    // Layer stack and spectrometer are held as plain pointers that this spectrum does not own, so
    // deleting either while it is in use would leave a dangling pointer. The refusal here prevents
    // that.
    const bool uses_stack = layer_stack && object == static_cast<const framework::list_object*>(layer_stack);
    // A spectrometer_source is reached through its own interface, so a dynamic_cast finds the list
    // object behind it, or null if there is none.
    const bool uses_spectrometer =
        spectrometer && object == dynamic_cast<const framework::list_object*>(spectrometer);
    if (!uses_stack && !uses_spectrometer) return true;
    framework::refuse_deletion("Object cannot be deleted. It is used by the spectrum " + caption() + ".");
    return false;
}

std::int32_t TSpectrum_simulation::no_of_fit_parameters()
{
    // The angle and the six parameters. Indices count from 1, and the three methods below must
    // agree with this number.
    return 7;
}

std::string TSpectrum_simulation::name_of_fit_parameter(std::int32_t index)
{
    if (index == 1) return "Angle of incidence";
    // Index 2 is element 0 of the names and index 7 is element 5; the values are reached with the
    // same shift.
    if (index >= 2 && index <= 7) return parameter_names[std::size_t(index - 2)];
    return "Noname";
}

framework::fit_parameter_value TSpectrum_simulation::get_fit_parameter(std::int32_t index)
{
    if (index == 1) return {2, angle};
    if (index >= 2 && index <= 7) return {6, parameters[std::size_t(index - 2)]};
    return {2, 0.0f};
}

// Writes the field alone and touches no control, as it may run outside the GUI thread. An index
// outside 1 to 7 is ignored.
void TSpectrum_simulation::set_fit_parameter(std::int32_t index, float value)
{
    // The fit thread sets these: the angle editor follows the field in update_plot's
    // parameters_to_controls, never from here.
    if (index == 1)
        angle = value;
    else if (index >= 2 && index <= 7)
        parameters[std::size_t(index - 2)] = value;
}

void TSpectrum_simulation::assign_stack(Tlayer_controller* stack)
{
    // The stack is not owned, and null removes the assignment. Caption and colour are taken as
    // they are at this moment, and no recalculation is started.
    layer_stack = stack;
    Stack_name->set_caption(stack ? stack->caption() : std::string());
    Stack_name->colour = stack ? stack->object_color : platform::colors::white;
}

void TSpectrum_simulation::bind_spectrometer(const spectrometer_directory& spectrometers)
{
    // A stored 3 asks for position 2 of the directory; 0 or less binds nothing.
    spectrometer =
        spectrometer_number >= 1 ? spectrometers.spectrometer_at(spectrometer_number - 1) : nullptr;
}

void TSpectrum_simulation::process_key_input(platform::key_code key, platform::shift_state shift)
{
    // While one of the formula editors is active, keys are text for it and must not also act as
    // commands of the window.
    if (active_control() == formula_editor || active_control() == weight_editor) return;
    // The call names Tgeneric_y_field, so any key handling in Ty_field is passed over.
    framework::Tgeneric_y_field::process_key_input(key, shift);
}

} // namespace layers
