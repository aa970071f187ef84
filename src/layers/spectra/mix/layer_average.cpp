/*
 * Computes one spectrum per entry of its own layer list and adds them up, each times its weight.
 * The base class does the optics on layer_stack, which is lent one stack at a time during recalc
 * and is null again afterwards. Fit parameters and deletion checks go to the stack_weights
 * functions first and to the base class for what those do not settle.
 */
#include "layers/spectra/mix/layer_average.h"

#include <algorithm>

#include "framework/objects/list_item_factory.h"
#include "framework/objects/stream_version.h"
#include "framework/text/user_messages.h"
#include "layers/spectra/mix/stack_weights.h"
#include "layers/stack/layer_controller.h"

namespace layers {

Tlayer_average::Tlayer_average(platform::form* owner) : TSpectrum_simulation(owner)
{
    type_name = layer_average_type;
    set_caption(layer_average_caption);
    // Without a toolbar the button is placed on the spectrum itself.
    platform::control_parent& top = toolbar ? static_cast<platform::control_parent&>(*toolbar) : *this;
    stack_list_button = &stack_weights::replace_stack_label(top, "show_layer_list");
    stack_list_button->on_click = [this] { show_layer_list(); };
    // Must exist before follow_stack_list, which dereferences it.
    layer_list = std::make_unique<Tlayer_list>(this);
    layer_list->close();
    follow_stack_list();
}

Tlayer_average::~Tlayer_average()
{
    // Released while the spectrum is still whole, because the list was created with this object as
    // its owner.
    layer_list.reset();
}

void Tlayer_average::follow_stack_list()
{
    layer_list->stack_list = stack_list;
}

void Tlayer_average::show_layer_list()
{
    follow_stack_list();
    layer_list->set_caption(caption() + ": Layer stack list");
    layer_list->show();
}

void Tlayer_average::recalc()
{
    invalidate_deviation();
    angle_distribution_active = angle_list->item_count() > 0 ? 1 : 0;
    const std::int32_t n = no_points;
    // With no points the work arrays stay untouched, though the deviation has already been
    // invalidated.
    if (n < 1) return;
    take_angles();
    prepare_points();
    spectrum_work& work = work_arrays();
    sum_.resize(std::size_t(n));
    // The buffer is reused and resize keeps old elements, so the sum has to be cleared each time.
    std::fill(sum_.begin(), sum_.end(), 0.0f);
    // Clears layer_stack even when an exception leaves the function, so it does not go on pointing
    // at a stack of the list.
    struct release_stack
    {
        Tlayer_controller*& stack;
        ~release_stack() { stack = nullptr; }
    } release{layer_stack};
    const bool prepared = stack_weights::add_entries(
        *layer_list, layer_stack, back_side, [this] { return prepare_stack(); },
        [&](float w) {
            compute_points(0, n);
            // Each pass overwrites work.values, hence the separate sum. Weights 0.3 and 0.7 with
            // values 0.2 and 0.8 give 0.06 + 0.56 = 0.62; nothing is divided by the sum of the
            // weights.
            for (std::size_t i = 0; i < std::size_t(n); ++i)
                sum_[i] = sum_[i] + w * work.values[i];
        });
    layer_stack = nullptr;
    if (!prepared) framework::message_box("Check layer parameters");
    // The sum must replace the last stack's values before finish_recalc runs.
    std::copy(sum_.begin(), sum_.end(), work.values.begin());
    finish_recalc();
}

void Tlayer_average::store_config(platform::config_stream& stream)
{
    TSpectrum_simulation::store_config(stream);
    follow_stack_list();
    layer_list->store_config(stream);
    framework::write_section_end(stream);
}

void Tlayer_average::load_config(platform::config_stream& stream)
{
    follow_stack_list();
    TSpectrum_simulation::load_config(stream);
    // Base record, layer list and section end follow the order of store_config.
    layer_list->load_config(stream);
    framework::read_section_end(stream);
    layer_stack = nullptr;
}

std::int32_t Tlayer_average::no_of_fit_parameters()
{
    return stack_weights::count(*layer_list);
}

std::string Tlayer_average::name_of_fit_parameter(std::int32_t index)
{
    // The base name is built in every case, because value_or evaluates its argument even when it
    // is not used.
    return stack_weights::name(*layer_list, index)
        .value_or(TSpectrum_simulation::name_of_fit_parameter(index));
}

framework::fit_parameter_value Tlayer_average::get_fit_parameter(std::int32_t index)
{
    if (auto v = stack_weights::value(*layer_list, index)) return *v;
    return TSpectrum_simulation::get_fit_parameter(index);
}

void Tlayer_average::set_fit_parameter(std::int32_t index, float value)
{
    if (!stack_weights::set(*layer_list, index, value)) TSpectrum_simulation::set_fit_parameter(index, value);
}

bool Tlayer_average::delete_ok(const framework::list_object* object)
{
    // The base class is asked only when no entry uses the object.
    return stack_weights::deletion_allowed(*layer_list, object, caption()) &&
           TSpectrum_simulation::delete_ok(object);
}

void register_layer_average(framework::list_item_factory& factory)
{
    factory.add(layer_average_type,
                [](framework::Tgeneric_list& owner) -> std::unique_ptr<framework::list_object> {
                    return std::make_unique<Tlayer_average>(&owner);
                });
}

} // namespace layers
