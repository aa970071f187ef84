/*
 * Lets a complete Kramers-Kronig model act as a single term by forwarding the term interface to
 * the nested model. Changing a parameter only marks the nested term list; update_data then
 * recalculates, and calculate merely interpolates the stored grid. A caller must therefore run
 * update_data between setting a parameter and reading values. The registration functions at the
 * end make the models and the terms creatable by type name.
 */
#include "materials/kkr/kkr_suscept.h"

#include "framework/objects/generic_list.h"
#include "materials/core/term_factory.h"

namespace materials {

KKR_suscept::KKR_suscept() : KKR_suscept(std::make_unique<TKKR_df>(nullptr)) {}

// Takes ownership of the model, so a variant differs only in the model it passes and in its type
// name.
KKR_suscept::KKR_suscept(std::unique_ptr<TKKR_df> nested) : nested_df(std::move(nested))
{
    name = "Noname";
    info_text = name;
    type_name = kkr_suscept_type_name;
}

KKR_suscept::~KKR_suscept() = default;

// The type name is set after the base constructor, which has already stored its own.
KKR_suscept_II::KKR_suscept_II() : KKR_suscept(std::make_unique<TKKR_df_zero>(nullptr))
{
    type_name = kkr_suscept_ii_type_name;
}

void KKR_suscept::calculate(float& re, float& im, float x)
{
    nested_df->interpol(re, im, x);
}

void KKR_suscept::update_data()
{
    nested_df->update_data();
}

void KKR_suscept::edit(platform::form* owner)
{
    (void)owner;
    nested_df->show();
}

void KKR_suscept::update_lists()
{
    susceptibility::update_lists();
    nested_df->update_lists();
}

// The term's own data comes before the nested model's; load_config must read in the same order.
void KKR_suscept::store_config(platform::config_stream& stream)
{
    susceptibility::store_config(stream);
    nested_df->store_config(stream);
}

void KKR_suscept::load_config(platform::config_stream& stream)
{
    susceptibility::load_config(stream);
    nested_df->load_config(stream);
}

std::int32_t KKR_suscept::no_of_fit_parameters()
{
    return nested_df->no_of_fit_parameters();
}

// The place gives the nested term and the number within that term. An index that belongs to no
// term leaves digits and value untouched.
void KKR_suscept::get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
{
    if (const auto place = nested_df->place_of_fit_parameter(index); place.term)
        place.term->get_fit_parameter(place.number, digits, value);
}

void KKR_suscept::name_of_fit_parameter(std::int32_t index, std::string& text)
{
    if (const auto place = nested_df->place_of_fit_parameter(index); place.term)
        place.term->name_of_fit_parameter(place.number, text);
}

void KKR_suscept::set_fit_parameter(std::int32_t index, float value)
{
    if (const auto place = nested_df->place_of_fit_parameter(index); place.term)
        place.term->set_fit_parameter(place.number, value);
    // Without this mark the next update_data would keep the old grid values.
    nested_df->suscept_controller->changed = 1;
}

namespace {
// The list that creates the material becomes its owner; a nested model is built with no owner
// instead.
template <class Material> std::unique_ptr<framework::list_object> make(framework::Tgeneric_list& owner)
{
    return std::make_unique<Material>(&owner);
}
} // namespace

void register_kkr_materials(framework::list_item_factory& factory)
{
    factory.add(kkr_df_type_name, make<TKKR_df>);
    factory.add(kkr_df_zero_type_name, make<TKKR_df_zero>);
}

void register_kkr_terms(framework::list_item_factory& factory)
{
    add_term<KKR_suscept>(factory, kkr_suscept_type_name);
    add_term<KKR_suscept_II>(factory, kkr_suscept_ii_type_name);
}

} // namespace materials
