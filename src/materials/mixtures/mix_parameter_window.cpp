/*
 * Builds the parameter windows of the mixtures and keeps what the user enters there: the volume
 * fraction and the two component materials. Typed text goes through read_fraction, while drops on
 * the two material labels go through assign, which the mixture also uses when it binds components
 * after loading. The derived windows change only captions, colours and visibility, so they share
 * this state and its checks.
 */
#include "materials/mixtures/mix_parameter_window.h"

#include "materials/core/dielectric_function.h"
#include "platform/colors.h"
#include "platform/strict_number.h"

namespace materials {

namespace {

platform::label& add_label(platform::form& f, std::string name, std::string caption, int left, int top)
{
    auto& l = f.add<platform::label>(std::move(name));
    l.set_caption(std::move(caption));
    l.set_bounds(left, top, 150, 17);
    return l;
}

// The window of a closed-form mixture: its caption, the fraction label, white labels.
void style_closed_form(TGeneric_Para_mix_df& w, std::string caption)
{
    w.set_caption(std::move(caption));
    w.Label1->set_caption("Volume fraction f:");
    for (auto* l : {w.Label1, w.Label2, w.Label3, w.matrix_label, w.particle_label})
        l->colour = platform::colors::white;
}

} // namespace

TGeneric_Para_mix_df::TGeneric_Para_mix_df(platform::form* owner) : platform::form(owner)
{
    name = "Generic_Para_mix_df";
    set_caption("Parameters");
    set_client_size(420, 150);
    Label1 = &add_label(*this, "Label1", "Volume fraction :", 16, 16);
    vf_edit = &add<platform::edit>("vf_edit");
    vf_edit->set_bounds(180, 12, 100, 21);
    // Set before the handler is attached, so the initial text does not run vf_editChange.
    vf_edit->set_text("0.0");
    vf_edit->on_change = [this] { vf_editChange(); };
    Label2 = &add_label(*this, "Label2", "Matrix material : ", 16, 56);
    Label3 = &add_label(*this, "Label3", "Particle material : ", 16, 96);
    matrix_label = &add_label(*this, "matrix_label", "none", 180, 56);
    particle_label = &add_label(*this, "particle_label", "none", 180, 96);
    for (auto [l, slot] : {std::pair{matrix_label, mixture_slot::matrix}, {particle_label, mixture_slot::particle}}) {
        // Any drag is accepted while it hovers; whether it carries a material is decided in
        // drop_on_label.
        l->drop.on_drag_over = [](const platform::drop_info&) { return true; };
        l->drop.on_drop = [this, slot](const platform::drop_info& info) { drop_on_label(slot, info); };
    }
}

bool TGeneric_Para_mix_df::delete_ok(const framework::list_object* material) const
{
    // A material used in either slot blocks its own deletion, since the window holds plain
    // pointers to it.
    return material == nullptr || (material != matrix_df && material != particle_df);
}

void TGeneric_Para_mix_df::update()
{
    if (matrix_set && matrix_df) matrix_label->set_caption(matrix_df->caption());
    if (particle_set && particle_df) particle_label->set_caption(particle_df->caption());
}

bool TGeneric_Para_mix_df::read_fraction(platform::edit& editor, float& value)
{
    const std::string_view text = platform::trim_blanks(editor.text());
    double v = 0;
    // Empty or blank text counts as 0.
    if (!text.empty()) {
        const auto parsed = platform::parse_double(text);
        // Text that is not a number stays in the editor, so a half-typed entry is not overwritten,
        // and the caller's value stays as it was.
        if (!parsed) return false;
        v = *parsed;
    }
    // A number outside the range, such as 1.5, resets the text to 0.0 but still returns false
    // without writing the value.
    if (v < 0 || v > 1) {
        editor.set_text("0.0");
        return false;
    }
    value = static_cast<float>(v);
    return true;
}

void TGeneric_Para_mix_df::vf_editChange()
{
    // The result can be ignored because volume_fraction is written only on success.
    read_fraction(*vf_edit, volume_fraction);
}

bool TGeneric_Para_mix_df::assign(mixture_slot slot, TDielectric_function* material)
{
    if (slot == mixture_slot::none) return false;
    // Asked before anything is written, so a refusal leaves pointer, flag and label unchanged. A
    // null material skips the question and empties the slot.
    if (material && accepts && !accepts(*material)) return false;
    auto& df = slot == mixture_slot::matrix ? matrix_df : particle_df;
    auto& set = slot == mixture_slot::matrix ? matrix_set : particle_set;
    auto& shown = slot == mixture_slot::matrix ? *matrix_label : *particle_label;
    // The pointer and its flag change together; components_set in the mixture looks only at the
    // flags.
    df = material;
    set = material != nullptr;
    // Needed because update writes captions only for filled slots and would leave the old name on
    // an emptied one.
    if (!material) shown.set_caption("none");
    update();
    return true;
}

void TGeneric_Para_mix_df::drop_on_label(mixture_slot slot, const platform::drop_info& info)
{
    // A drop that carries no material is ignored.
    if (const auto* drag = material_drag_of(info.data)) assign(slot, drag->material);
}

TPara_mwg_df::TPara_mwg_df(platform::form* owner) : TGeneric_Para_mix_df(owner)
{
    name = "Para_mwg_df";
    style_closed_form(*this, "Maxwell Garnett effective medium formula");
}

TPara_brugge_df::TPara_brugge_df(platform::form* owner) : TGeneric_Para_mix_df(owner)
{
    name = "Para_brugge_df";
    style_closed_form(*this, "Bruggeman effective medium formula");
    colour = platform::colors::silver;
}

TPara_looy_df::TPara_looy_df(platform::form* owner) : TGeneric_Para_mix_df(owner)
{
    name = "Para_looy_df";
    style_closed_form(*this, "Looyenga effective medium formula");
}

// Reuses the two slots for the components of an anisotropic material: the matrix slot holds the x,
// y function and the particle slot the z function. The fraction has no role in this window, so its
// label and editor are hidden.
Tanisotropic_data::Tanisotropic_data(platform::form* owner) : TGeneric_Para_mix_df(owner)
{
    name = "anisotropic_data";
    set_caption("Anisotropic Data");
    Label2->set_caption("DF [x, y]: ");
    Label3->set_caption("DF [z]: ");
    Label1->hide();
    vf_edit->hide();
}

} // namespace materials
