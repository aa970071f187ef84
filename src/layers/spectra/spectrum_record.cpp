// The stream record of a simulated spectrum, with the fields of each version from 1.0 on.
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/layer_stack_owner.h"
#include "platform/errors.h"

namespace layers {

namespace {

// The writer and the reader of the parameter names both take this length, so a change here affects
// how names in existing records are read back.
constexpr std::size_t parameter_name_field = 31;
// load_config splits at the first separator, so a manipulation formula must not contain a CR
// itself: the rest of it would land in the weight formula.
constexpr char formula_separator = '\r';

} // namespace

// The order of the writes is the record format. load_config reads the same fields in the same
// order behind the same version limits, so a new field goes in at the same place in both methods,
// behind a new limit. Otherwise every later field is read from the wrong bytes.
void TSpectrum_simulation::store_config(platform::config_stream& stream)
{
    using framework::version_at_least;
    const float v = framework::write_version;
    // The formula field holds both formulas, joined by a CR, for the time of the write.
    const std::string shown = formula_editor->text();
    // The committed texts are stored, not an entry the user is still typing; that entry is kept in
    // shown and put back afterwards.
    formula_editor->set_text(manipulation_text + formula_separator + weight_text);
    try {
        framework::Ty_field::store_config(stream);
    } catch (...) {
        // Without this, a failed write would leave the joined text in the editor, and the next
        // controls_to_parameters would commit it as the manipulation formula.
        formula_editor->set_text(shown);
        throw;
    }
    formula_editor->set_text(shown);
    stream.write_byte(spectrum_type);
    stream.write_byte(polarization);
    stream.write_float32(atr_epsilon);
    stream.write_float32(angle);
    // The three sub-spectra are complete records nested in this one; their order matches
    // load_config.
    experiment->store_config(stream);
    s_fraction->store_config(stream);
    reference->store_config(stream);
    if (version_at_least(v, 1.51L)) {
        for (float c : parameters) stream.write_float32(c);
        for (const auto& n : parameter_names) framework::write_short_string(stream, n, parameter_name_field);
    }
    // The stack is stored as its position in the stack list, -1 for none, because a pointer means
    // nothing in a later session.
    if (version_at_least(v, 1.63L))
        stream.write_int32(stack_list && layer_stack ? stack_list->index_of_stack(layer_stack) : -1);
    if (version_at_least(v, 1.67L)) angle_list->store_config(stream);
    if (version_at_least(v, 1.69L)) {
        stream.write_byte(difference_visible);
        stream.write_int32(difference_line_mode);
        stream.write_int32(difference_pen);
    }
    if (version_at_least(v, 2.17L)) stream.write_byte(import_option);
    if (version_at_least(v, 2.18L)) {
        // Only a list of the main window knows the spectrometers; elsewhere the numbers are forgotten.
        const auto* list = dynamic_cast<const Tspectra_list*>(owner());
        const spectrometer_directory* spectrometers = list ? list->spectrometers : nullptr;
        if (spectrometers) {
            // Positions are stored from 1, so that 0 can mean no spectrometer: position 2 in the
            // directory is written as 3, and bind_spectrometer subtracts the 1 again.
            spectrometer_number = spectrometer ? 1 + spectrometers->index_of_spectrometer(spectrometer) : 0;
        } else {
            // This resets the members as well as the record, so storing can change the object.
            spectrometer_number = 0;
            spectrum_number = 0;
        }
        stream.write_int32(spectrometer_number);
        stream.write_int32(spectrum_number);
    }
    if (version_at_least(v, 2.19L)) stream.write_float32(resolution);
    framework::write_section_end(stream);
}

void TSpectrum_simulation::load_config(platform::config_stream& stream)
{
    using framework::version_at_least;
    // The base class puts the stored formula text, still joined, into formula_editor; it is split
    // from there.
    framework::Ty_field::load_config(stream);
    const float v = framework::read_version;
    const std::string both = formula_editor->text();
    const auto cr = both.find(formula_separator);
    if (cr == std::string::npos) {
        manipulation_text = both;
    } else {
        // For "A", CR, "B" the separator is at 1: the first part is substr(0, 1), the second
        // starts at 2, past the separator.
        manipulation_text = both.substr(0, cr);
        weight_text = both.substr(cr + 1);
    }
    spectrum_type = stream.read_byte();
    polarization = stream.read_byte();
    atr_epsilon = stream.read_float32();
    angle = stream.read_float32();
    // The side is not in the record but derived from the angle: 90 gives 0, 120 gives 1, 200 gives
    // 0.
    back_side = angle > 90 && angle <= 180 ? 1 : 0;
    experiment->load_config(stream);
    s_fraction->load_config(stream);
    reference->load_config(stream);
    // An older record leaves the parameters and names as they are, which in a new object is 1 and
    // "None".
    if (version_at_least(v, 1.51L)) {
        for (float& c : parameters) c = stream.read_float32();
        for (auto& n : parameter_names) n = framework::read_short_string(stream, parameter_name_field);
    }
    if (version_at_least(v, 1.63L)) {
        const std::int32_t index = stream.read_int32();
        Tlayer_controller* stack = nullptr;
        if (index >= 0) {
            // stack_list must be set before loading: without it, any index from 0 up counts as a
            // missing stack and throws. The fields read so far keep their new values then.
            stack = stack_list ? stack_list->stack_at(index) : nullptr;
            if (!stack) throw platform::stream_error("The spectrum " + caption() + " names a layer stack that does not exist.");
        }
        assign_stack(stack);
    }
    if (version_at_least(v, 1.67L)) angle_list->load_config(stream);
    else angle_list->clear();
    if (version_at_least(v, 1.69L)) {
        difference_visible = stream.read_byte();
        difference_line_mode = stream.read_int32();
        difference_pen = stream.read_int32();
    } else {
        // Older records get the same values as the member initializers, so nothing remains from an
        // earlier load into this object.
        difference_visible = 0;
        difference_pen = 2;
        difference_line_mode = 1;
    }
    difference_show->checked = difference_visible == 1;
    import_option = version_at_least(v, 2.17L) ? stream.read_byte() : 1;
    if (version_at_least(v, 2.18L)) {
        // Only the numbers are restored here; the spectrometer pointer is set when
        // bind_spectrometer is called with a directory.
        spectrometer_number = stream.read_int32();
        spectrum_number = stream.read_int32();
    } else {
        spectrometer_number = spectrum_number = 0;
    }
    resolution = version_at_least(v, 2.19L) ? stream.read_float32() : 0.0f;
    framework::read_section_end(stream);
    // This must come last: it shows the loaded fields, and it replaces the joined text in the
    // formula editor with the manipulation formula alone.
    parameters_to_controls();
}

} // namespace layers
