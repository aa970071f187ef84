/*
 * Keeps an element's link to one model quantity in two forms: pointers to the bound objects, used
 * while the program runs, and list positions, which go to the file. After loading, update_pointers
 * turns positions into pointers; before storing, refresh_indices turns pointers back into
 * positions. Between the two, read_value and set_value carry the quantity from and to its source,
 * and draw reads before it paints. The model lists are reached through the owner, so the assign
 * methods can bind nothing until a suitable owner is set.
 */
#include "views/parameters/parameter_view.h"

#include "application/fitting/masters/master_parameter.h"
#include "application/fitting/masters/master_parameter_list.h"
#include "framework/fitting/fit_parameter_selector.h"
#include "framework/objects/deletion_question.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "layers/rows/generic_layer.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/core/susceptibility.h"
#include "materials/list/df_list.h"
#include "materials/model/df_model.h"
#include "materials/model/susceptibility_controller.h"
#include "platform/color_dialog.h"
#include "platform/dialogs.h"
#include "views/parameters/model_access.h"

namespace views {

namespace k = parameter_source_kinds;

// Null without an owner and for an owner that is no model_access, so callers test the result
// before using it.
model_access* models_of(view_host* owner)
{
    return dynamic_cast<model_access*>(owner);
}

namespace {

// Compares addresses, not contents. A null list, a null item and an item not in the list all give
// -1.
std::int32_t position_in(const framework::Tgeneric_list* list, const framework::list_object* item)
{
    if (!list || !item) return -1;
    for (std::size_t i = 0; i < list->items.size(); ++i)
        if (list->items[i].get() == item) return static_cast<std::int32_t>(i);
    return -1;
}

// Null for a null material and for one that is not a Tdf_model; callers then treat the material as
// having no terms.
materials::Tsusceptibility_controller* terms_of(framework::Tgeneric_zento_object* material)
{
    auto* model = dynamic_cast<materials::Tdf_model*>(material);
    return model ? model->suscept_controller.get() : nullptr;
}

} // namespace

std::string parameter_value_text(float v, std::int32_t digits)
{
    return framework::real_to_string(v, 10, digits);
}

parameter_view::parameter_view(std::string type_name) : generic_view(std::move(type_name))
{
    left = 100;
    top = 100;
    width = 3000;
    height = 500;
    // The assign methods leave `name` alone, so binding does not replace this text.
    name = "No assignment yet";
}

// Reads positions only; the element stays without pointers until update_pointers runs with the
// owner and its lists in place.
void parameter_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    source_kind = stream.read_int32();
    object_index = stream.read_int32();
    term_index = stream.read_int32();
    index4 = stream.read_int32();
    index5 = stream.read_int32();
    parameter_number = stream.read_int32();
    text_color = static_cast<std::uint32_t>(stream.read_int32());
    // Older files lack this field, and reading it anyway would consume bytes of whatever follows.
    reserved = framework::version_at_least(framework::read_version, 1.67L) ? stream.read_int32() : 0;
}

// Rows may have moved since the binding, so positions are searched anew. With no object bound the
// present object_index is kept; a material, spectrum or master parameter no longer in its list
// gets -1.
bool parameter_view::refresh_indices()
{
    model_access* models = models_of(owner);
    if (!models) return false;
    switch (source_kind) {
    case k::material:
        object_index = material ? position_in(models->material_list(), material) : object_index;
        term_index = term ? position_in(terms_of(material), term) : -1;
        break;
    case k::layer:
        if (layer && models->layer_stack_list())
            object_index = models->layer_stack_list()->layer_index(layer);
        term_index = -1;
        break;
    case k::spectrum:
        if (spectrum) object_index = position_in(models->spectra_list(), spectrum);
        term_index = -1;
        break;
    case k::master:
        if (master) object_index = position_in(models->master_list(), master);
        term_index = -1;
        break;
    default:
        break;
    }
    return true;
}

void parameter_view::store_config(platform::config_stream& stream)
{
    // Without model lists the message appears, but the record is still written with the positions
    // as they stand, so the stream keeps its layout.
    if (!refresh_indices()) platform::message_box(parameter_view_owner_text);
    generic_view::store_config(stream);
    for (std::int32_t v : {source_kind, object_index, term_index, index4, index5, parameter_number})
        stream.write_int32(v);
    stream.write_int32(static_cast<std::int32_t>(text_color));
    if (framework::version_at_least(framework::write_version, 1.67L)) stream.write_int32(reserved);
}

void parameter_view::edit()
{
    platform::color_dialog dialog;
    dialog.colour = text_color;
    if (dialog.execute()) text_color = dialog.colour;
}

// Clearing every pointer first keeps objects of two kinds from being bound at once. object_index,
// term_index and parameter_number are left for the caller to set.
void parameter_view::unbind(std::int32_t kind)
{
    material = nullptr;
    term = nullptr;
    layer = nullptr;
    spectrum = nullptr;
    master = nullptr;
    source_kind = kind;
    index4 = -1;
    index5 = -1;
}

void parameter_view::assign_material_parameter(std::int32_t material_index, std::int32_t n)
{
    assign_term_parameter(material_index, -1, n);
}

// The numbers are stored before any lookup, so a failed lookup still keeps them for a later
// update_pointers. A negative t binds the material itself.
void parameter_view::assign_term_parameter(std::int32_t material_index, std::int32_t t, std::int32_t n)
{
    unbind(k::material);
    object_index = material_index;
    term_index = t;
    parameter_number = n;
    model_access* models = models_of(owner);
    materials::Tdf_list* list = models ? models->material_list() : nullptr;
    // A negative index has to stop here, since the cast to size_t below would make it a huge
    // position.
    if (!list || material_index < 0) return;
    materials::TDielectric_function* m = list->material(static_cast<std::size_t>(material_index));
    if (!m) return;
    if (t < 0) {
        material = m;
        return;
    }
    // A term is looked up only in a model; a material of another class is bound alone.
    material = m;
    if (materials::Tsusceptibility_controller* terms = terms_of(m))
        term = terms->term(static_cast<std::size_t>(t));
}

void parameter_view::assign_layer_parameter(std::int32_t layer_index, std::int32_t n)
{
    unbind(k::layer);
    object_index = layer_index;
    term_index = -1;
    parameter_number = n;
    model_access* models = models_of(owner);
    if (models && models->layer_stack_list()) layer = models->layer_stack_list()->get_layer(layer_index);
}

void parameter_view::assign_spectrum_parameter(std::int32_t spectrum_index, std::int32_t n)
{
    unbind(k::spectrum);
    object_index = spectrum_index;
    term_index = -1;
    parameter_number = n;
    model_access* models = models_of(owner);
    layers::Tspectra_list* list = models ? models->spectra_list() : nullptr;
    // A row within range still leaves the element unbound when it is not a Tgeneric_zento_object.
    if (list && spectrum_index >= 0 && spectrum_index < list->item_count())
        spectrum = dynamic_cast<framework::Tgeneric_zento_object*>(
            list->items[static_cast<std::size_t>(spectrum_index)].get());
}

void parameter_view::assign_master_parameter(std::int32_t master_index)
{
    unbind(k::master);
    object_index = master_index;
    term_index = -1;
    // A master parameter holds a single value, which read_value and set_value reach without a
    // number.
    parameter_number = -1;
    model_access* models = models_of(owner);
    if (models && models->master_list()) master = models->master_list()->master(master_index);
}

// Works the opposite way to the other assign methods: the objects come from the selection and
// their positions are searched for. The third term of the first material in the list gives
// object_index 0 and term_index 2.
void parameter_view::assign_fit_parameter(const framework::fit_parameter& p)
{
    namespace f = framework::fit_parameter_kinds;
    model_access* models = models_of(owner);
    // This return and the one for an unknown kind come before unbind, so the earlier binding
    // survives them.
    if (p.kind == f::none || !models) return;
    std::int32_t kind = k::none;
    switch (p.kind) {
    case f::material:
    // Both become kind material; afterwards only the term pointer and term_index tell them apart.
    case f::term:
        kind = k::material;
        break;
    case f::layer:
        kind = k::layer;
        break;
    case f::spectrum:
        kind = k::spectrum;
        break;
    case f::master:
        kind = k::master;
        break;
    default:
        return;
    }
    unbind(kind);
    parameter_number = p.parameter_number;
    term_index = -1;
    switch (kind) {
    case k::material:
        material = p.material;
        object_index = position_in(models->material_list(), p.material);
        if (p.kind == f::term) {
            term = p.term;
            term_index = position_in(terms_of(p.material), p.term);
        }
        break;
    case k::layer:
        // An object that is not a generic_layer casts to null, which leaves the element unbound at
        // position -1.
        layer = dynamic_cast<layers::generic_layer*>(p.layer);
        object_index =
            layer && models->layer_stack_list() ? models->layer_stack_list()->layer_index(layer) : -1;
        break;
    case k::spectrum:
        spectrum = p.spectrum;
        object_index = position_in(models->spectra_list(), p.spectrum);
        break;
    // Only a master parameter gets here, as the first switch returns for kinds it does not know.
    default:
        master = dynamic_cast<application::master_parameter*>(p.master);
        object_index = position_in(models->master_list(), p.master);
        break;
    }
}

// The owner must be set first. If the dialog leaves `chosen` at kind none, the binding stays as it
// was.
void parameter_view::bind_by_selection()
{
    model_access* models = models_of(owner);
    if (!models) return;
    framework::Tfit_parameter_selector selector;
    selector.set_caption("Parameter view selection");
    selector.range_flag = 1;
    framework::fit_parameter chosen;
    models->process_fp_selector_dialog(selector, chosen);
    assign_fit_parameter(chosen);
}

// Binds by the stored positions, whatever was bound before. The numbers go in by value, so the
// assign methods can overwrite the same fields while using them.
void parameter_view::update_pointers()
{
    switch (source_kind) {
    case k::material:
        assign_term_parameter(object_index, term_index, parameter_number);
        break;
    case k::layer:
        assign_layer_parameter(object_index, parameter_number);
        break;
    case k::spectrum:
        assign_spectrum_parameter(object_index, parameter_number);
        break;
    case k::master:
        assign_master_parameter(object_index);
        break;
    default:
        break;
    }
}

void parameter_view::read_value()
{
    // The term is tested first because a term binding sets `material` too; testing the material
    // alone would look the number up among the material's own parameters.
    if (material && term) {
        term->get_fit_parameter(parameter_number, decimals, value);
    } else if (material) {
        const framework::fit_parameter_value v = material->get_fit_parameter(parameter_number);
        decimals = v.digits;
        value = v.value;
    } else if (layer) {
        layer->get_fit_parameter(parameter_number, decimals, value);
    } else if (master) {
        decimals = master->digits;
        value = master->value;
    } else if (spectrum) {
        const framework::fit_parameter_value v = spectrum->get_fit_parameter(parameter_number);
        decimals = v.digits;
        value = v.value;
    }
}

void parameter_view::set_value(float v)
{
    if (material) {
        if (term)
            term->set_fit_parameter(parameter_number, v);
        else
            material->set_fit_parameter(parameter_number, v);
        // Writing a term alters its material as well, so the material and, for a model, its term
        // list are flagged whichever of the two was written.
        material->changed = 1;
        if (materials::Tsusceptibility_controller* terms = terms_of(material)) terms->changed = 1;
    } else if (layer) {
        layer->set_fit_parameter(parameter_number, v);
    } else if (master) {
        master->value = v;
    } else if (spectrum) {
        spectrum->set_fit_parameter(parameter_number, v);
    }
}

// Refuses any object this element points to, because the pointers are not owned and would dangle
// after the deletion. With a term bound, both the term and its material are refused.
bool parameter_view::delete_ok(const framework::list_object* object)
{
    if (!object) return true;
    const bool used =
        object == material || object == term || object == layer || object == spectrum || object == master;
    if (!used) return true;
    framework::refuse_deletion(used_in_view_text);
    return false;
}

std::string parameter_view::cell_name(int column)
{
    // Column 6 describes the source and is built from the bound objects at each call; it is empty
    // for an unbound element.
    if (column != 6) return generic_view::cell_name(column);
    std::string text;
    if (material && term) {
        std::string parameter;
        term->name_of_fit_parameter(parameter_number, parameter);
        // `name` is a member of susceptibility, not reached through fit_object, hence the cast; a
        // term of another class contributes an empty name.
        auto* t = dynamic_cast<materials::susceptibility*>(term);
        return material->caption() + " " + (t ? t->name : std::string()) + " " + parameter;
    }
    if (material) return material->caption() + " " + material->name_of_fit_parameter(parameter_number);
    if (layer) {
        layer->name_of_fit_parameter(parameter_number, text);
        return text;
    }
    if (master) return master->name;
    if (spectrum) return spectrum->caption() + " " + spectrum->name_of_fit_parameter(parameter_number);
    return {};
}

// Leaves its settings on the canvas, so a caller saves the brush before and restores it after.
// Only the brush style changes; its colour is carried over.
void parameter_view::select_text(platform::canvas& canvas, double height_px) const
{
    canvas.set_text_align(platform::text_align::top_left);
    canvas.set_brush({platform::brush_style::hollow, canvas.brush().colour});
    canvas.set_text_color(text_color);
    platform::font_desc font;
    font.face = "Times New Roman";
    font.height = static_cast<int>(round_half_even(height_px));
    canvas.set_font(font);
}

void parameter_view::centred_text(platform::canvas& canvas, const view_scales& scales, double x, double y,
                                  const std::string& text) const
{
    // The width is measured in the font now selected, so select_text has to run first. At x =
    // 2100, scale 0.1 and a text 50 pixels wide, the text starts at 210 - 25 = 185.
    const int w = canvas.text_extent(text).width;
    canvas.text_out(static_cast<int>(round_half_even(x * scales.x - w / 2.0)),
                    static_cast<int>(round_half_even(y * scales.y)), text);
}

void parameter_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    read_value();
    const platform::brush_desc brush = canvas.brush();
    select_text(canvas, static_cast<double>(height) * scales.y);
    canvas.text_out(to_pixel(left, scales.x), to_pixel(top, scales.y), name);
    // With top-left alignment the value starts at the element's right edge and runs on beyond it.
    // The sum is taken in 64 bits so that it cannot overflow.
    canvas.text_out(to_pixel(std::int64_t{left} + width, scales.x), to_pixel(top, scales.y),
                    parameter_value_text(value, decimals));
    canvas.set_brush(brush);
}

} // namespace views
