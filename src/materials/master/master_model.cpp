/*
 * Runs a dielectric-function model in which some term parameters are computed from six master
 * values. The fit sees one numbering: the masters first, then the term parameters no slave binds,
 * which free_parameter maps back to a term and a position. Before each computation compute_slaves
 * evaluates the formulas and writes the results into the terms, so the inherited model code works
 * on ordinary term parameters. The slaves point into the term list held by the base class, so
 * deleting a term and loading a record both have to respect that link.
 */
#include "materials/master/master_model.h"

#include "framework/formula/formula_evaluate.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "materials/master/master_parameter_dialog.h"
#include "materials/model/computation_place.h"

namespace materials {

Tmaster_model::Tmaster_model(platform::form* owner) : Tdf_model(owner)
{
    name = "Master_model";
    type_name = master_model_type_name;
    set_caption("Master model");
    slave_list = std::make_unique<TSlave_parameter_list>(this);
    // Without this pointer the slave list finds no terms: it binds nothing and creates no slave.
    slave_list->owner_model = this;
    Parameters1 = &menu().add("Parameters");
    Parameters1->name = "Parameters1";
    Parameters1->add("Masters", [this] { MastersClick(); }).name = "Masters1";
    Parameters1->add("Slaves", [this] { SlavesClick(); }).name = "Slaves1";
}

Tmaster_model::~Tmaster_model()
{
    slave_list.reset();
}

bool Tmaster_model::parameter_is_slave(std::int32_t t, std::int32_t e)
{
    return slave_list->binds(t, e);
}

std::int32_t Tmaster_model::no_of_model_parameters()
{
    // Agrees with the numbering of free_parameter only while each slave binds a different,
    // existing term parameter.
    return Tdf_model::no_of_fit_parameters() - slave_list->item_count();
}

std::int32_t Tmaster_model::no_of_fit_parameters()
{
    return static_cast<std::int32_t>(master_count) + no_of_model_parameters();
}

term_parameter_place Tmaster_model::free_parameter(std::int32_t k)
{
    // Counting starts at the six masters and skips slaves. If the first term has three parameters
    // and the second is a slave, k = 7 gives parameter 1, k = 8 gives parameter 3, and k = 9 is
    // the first free parameter of the next term.
    std::int32_t number = static_cast<std::int32_t>(master_count);
    const auto& items = suscept_controller->items;
    for (std::size_t t = 0; t < items.size(); ++t) {
        auto& term = static_cast<susceptibility&>(*items[t]);
        const std::int32_t n = term.no_of_fit_parameters();
        for (std::int32_t e = 1; e <= n; ++e) {
            if (parameter_is_slave(static_cast<std::int32_t>(t), e)) continue;
            if (++number == k) return {&term, static_cast<std::int32_t>(t), e};
        }
    }
    // An empty place means k lies past the last free parameter; callers test its term before use.
    return {};
}

std::string Tmaster_model::name_of_fit_parameter(std::int32_t index)
{
    if (index <= 0) return "Test";
    if (index <= static_cast<std::int32_t>(master_count))
        return caption() + ": " + master_names[static_cast<std::size_t>(index - 1)];
    const auto place = free_parameter(index);
    if (!place.term) return Tgeneric_zento_object::name_of_fit_parameter(index);
    std::string text;
    place.term->name_of_fit_parameter(place.number, text);
    return caption() + ": " + text;
}

framework::fit_parameter_value Tmaster_model::get_fit_parameter(std::int32_t index)
{
    framework::fit_parameter_value v{4, 0.0f};
    if (index <= 0) return v;
    if (index <= static_cast<std::int32_t>(master_count)) {
        const auto i = static_cast<std::size_t>(index - 1);
        return {master_digits[i], master_values[i]};
    }
    // Beyond the last number the outputs stay as the base object leaves them.
    v = Tgeneric_zento_object::get_fit_parameter(index);
    if (const auto place = free_parameter(index); place.term)
        place.term->get_fit_parameter(place.number, v.digits, v.value);
    return v;
}

void Tmaster_model::set_fit_parameter(std::int32_t index, float value)
{
    if (index >= 1 && index <= static_cast<std::int32_t>(master_count)) {
        master_values[static_cast<std::size_t>(index - 1)] = value;
        // A master can feed several slaves, so the whole model is marked for recalculation.
        changed = 1;
        return;
    }
    if (index > static_cast<std::int32_t>(master_count)) {
        if (const auto place = free_parameter(index); place.term) {
            place.term->set_fit_parameter(place.number, value);
            return;
        }
    }
    changed = 1;
}

void Tmaster_model::update_data()
{
    if (suscept_controller->changed != 0 || changed != 0) recalc();
    // Cleared after recalc, so that a mark set on the term list while slave values are sent does
    // not survive either.
    suscept_controller->changed = 0;
}

void Tmaster_model::compute_slaves()
{
    for (std::size_t i = 0; i < slave_list->items.size(); ++i) {
        auto& s = slave_list->slave(i);
        // A slave whose term left the list (a load of an old model file) sends nothing.
        if (slave_list->term_index_of(s) < 0) continue;
        s.compile();
        // Without a parsed formula the term keeps the value it had.
        if (!s.slave_tree) continue;
        const auto& c = master_values;
        // The masters stand for C1 to C6: with C1 = 2 and C2 = 3, the formula C1*C2 sends 6 to its
        // term parameter.
        s.value = platform::to_float32(
            framework::evaluate_formula_with_constants(s.slave_tree, 0, c[0], c[1], c[2], c[3], c[4], c[5]));
        s.send_value();
    }
}

void Tmaster_model::recalc()
{
    in_material(caption(), [this] {
        // Must come before the base recalculation, which would otherwise sum the terms with the
        // previous slave values.
        compute_slaves();
        Tdf_model::recalc();
    });
}

void Tmaster_model::calculate_explicitly(float& re, float& im, float wavenumber)
{
    in_material(caption(), [&] {
        compute_slaves();
        // Stands between sending and summing, so that the terms have taken in the new slave values
        // before the sum is formed.
        suscept_controller->update_terms();
        suscept_controller->calculate_suscept(re, im, wavenumber);
    });
}

bool Tmaster_model::delete_ok(const framework::list_object* object)
{
    // The base answer is kept in a variable first, so both the model and the slave list are asked
    // even when one of them refuses.
    const bool base = Tdf_model::delete_ok(object);
    return slave_list->delete_ok(object) && base;
}

// The record: the model's, then the masters, the slave list and one closing byte.

void Tmaster_model::store_config(platform::config_stream& stream)
{
    Tdf_model::store_config(stream);
    for (const float v : master_values) stream.write_float32(v);
    for (const std::uint8_t d : master_digits) stream.write_byte(d);
    for (const auto& n : master_names) framework::write_short_string(stream, n, 31);
    slave_list->store_config(stream);
    stream.write_byte(1);
}

void Tmaster_model::load_config(platform::config_stream& stream)
{
    Tdf_model::load_config(stream);
    for (float& v : master_values) v = stream.read_float32();
    for (std::uint8_t& d : master_digits) d = stream.read_byte();
    for (auto& n : master_names) n = framework::read_short_string(stream, 31);
    // Slaves are stored with the index of their term, so the terms must already have been loaded
    // by the base class call above.
    slave_list->load_config(stream);
    // The closing byte is read only to keep the stream in step; its value is ignored.
    stream.read_byte();
    changed = 1;
}

void Tmaster_model::MastersClick()
{
    master_parameter_dialog(*this);
}

void Tmaster_model::SlavesClick()
{
    slave_list->show();
}

namespace {
std::unique_ptr<framework::list_object> make_master(framework::Tgeneric_list& owner)
{
    return std::make_unique<Tmaster_model>(&owner);
}
} // namespace

void register_master_materials(framework::list_item_factory& factory)
{
    factory.add(master_model_type_name, make_master);
}

} // namespace materials
