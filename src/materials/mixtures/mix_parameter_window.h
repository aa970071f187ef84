// The small parameter window of a two-component material: the volume fraction and the two labels on
// which the component materials are dropped from the material list. The anisotropic layer keeps its
// two materials in the same window.
#pragma once
#include <functional>
#include <string>

#include "framework/objects/list_object.h"
#include "materials/drag/material_drag.h"
#include "platform/basic_controls.h"
#include "platform/form.h"

namespace materials {

class TDielectric_function;

class TGeneric_Para_mix_df : public platform::form
{
  public:
    explicit TGeneric_Para_mix_df(platform::form* owner = nullptr);

    float volume_fraction = 0; ///< 0 to 1
    TDielectric_function* matrix_df = nullptr;   ///< not owned
    TDielectric_function* particle_df = nullptr; ///< not owned
    bool matrix_set = false;
    bool particle_set = false;

    platform::edit* vf_edit = nullptr;
    platform::label* Label1 = nullptr;
    platform::label* Label2 = nullptr;
    platform::label* Label3 = nullptr;
    platform::label* matrix_label = nullptr;
    platform::label* particle_label = nullptr;

    /// False when the material is one of the two components.
    virtual bool delete_ok(const framework::list_object* material) const;
    /// The label captions: the components' names where they are set.
    void update();
    /// The editor's text as the fraction: empty counts as 0; a number outside 0 to 1 resets the text to
    /// "0.0" and keeps the fraction; a text that is no number (yet) changes nothing.
    void vf_editChange();

    /// Asked before a material becomes a component; shows its own message when it refuses. Without
    /// it every material is taken.
    std::function<bool(TDielectric_function& material)> accepts;
    /// Makes the material a component (nullptr: none); false, with nothing changed, when refused.
    bool assign(mixture_slot slot, TDielectric_function* material);
    /// A material dragged from the material list onto one of the labels.
    void drop_on_label(mixture_slot slot, const platform::drop_info& info);

  protected:
    /// Reads an editor as a fraction in 0 to 1 into `value` with the rule of vf_editChange; true when
    /// the value was taken.
    static bool read_fraction(platform::edit& editor, float& value);
};

/// The three closed-form mixtures' windows: caption, "Volume fraction f:", white labels.
class TPara_mwg_df : public TGeneric_Para_mix_df
{
  public:
    explicit TPara_mwg_df(platform::form* owner = nullptr);
};

class TPara_brugge_df : public TGeneric_Para_mix_df
{
  public:
    explicit TPara_brugge_df(platform::form* owner = nullptr);
};

class TPara_looy_df : public TGeneric_Para_mix_df
{
  public:
    explicit TPara_looy_df(platform::form* owner = nullptr);
};

/// The "Anisotropic Data" window of an anisotropic layer: `matrix_df` is the material for x and y,
/// `particle_df` the one for z.
class Tanisotropic_data : public TGeneric_Para_mix_df
{
  public:
    explicit Tanisotropic_data(platform::form* owner = nullptr);
};

} // namespace materials
