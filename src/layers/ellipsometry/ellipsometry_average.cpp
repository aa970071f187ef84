/*
 * Averages ellipsometry curves over a weighted list of stacks and offers the weights as fit
 * parameters. For each entry, recalc has the two curves computed in the work arrays shared with
 * the base class and adds them to sum1_ and sum2_ before the next entry overwrites them. The sums
 * then return to those arrays and go on to the deviation as a single stack's curves would. The
 * list works on the spectrum's stack_list, which is therefore handed over again before the list is
 * shown, stored or loaded.
 */
#include "layers/ellipsometry/ellipsometry_average.h"

#include <algorithm>

#include "framework/objects/stream_version.h"
#include "framework/text/user_messages.h"
#include "layers/spectra/mix/stack_weights.h"
#include "layers/stack/layer_controller.h"
#include "platform/basic_controls.h"

namespace layers {

TEllipsometry_layer_average::TEllipsometry_layer_average(platform::form* owner) : TEllipsometry(owner)
{
    type_name = ellipsometry_average_type;
    set_caption(ellipsometry_average_caption);
    platform::control_parent& top = toolbar ? static_cast<platform::control_parent&>(*toolbar) : *this;
    Button2 = &stack_weights::replace_stack_label(top, "Button2");
    Button2->on_click = [this] { Button2Click(); };
    layer_list = std::make_unique<Tlayer_list>(this);
    // The list is a window of its own and stays closed until Button2Click shows it.
    layer_list->close();
    follow_stack_list();
}

TEllipsometry_layer_average::~TEllipsometry_layer_average()
{
    // The list was created with this form as its owner, so it goes first, while the form is still
    // whole.
    layer_list.reset();
}

void TEllipsometry_layer_average::follow_stack_list()
{
    layer_list->stack_list = stack_list;
}

void TEllipsometry_layer_average::Button2Click()
{
    follow_stack_list();
    layer_list->set_caption(caption() + ": layer stacks");
    layer_list->show();
}

void TEllipsometry_layer_average::recalc()
{
    invalidate_deviation();
    angle_distribution_active = angle_list->item_count() > 0 ? 1 : 0;
    const std::int32_t n = no_points;
    // Without points the deviation stays invalidated and the curves are left alone.
    if (n < 1) return;
    take_angles();
    prepare_ellipsometry_points();
    const auto count = std::size_t(n);
    sum1_.assign(count, 0.0f);
    sum2_.assign(count, 0.0f);
    const bool prepared = stack_weights::add_entries(
        *layer_list, layer_stack, back_side, [this] { return prepare_stack(); },
        [&](float w) {
            compute_curves(0, n, true);
            const auto& first = work_arrays().values;
            const auto& second = second_values();
            for (std::size_t i = 0; i < count; ++i) {
                // The sum is not divided by the total weight: values 20 and 30 with weights 0.7
                // and 0.3 give 14 + 9 = 23, with weights 1 and 1 they give 50.
                sum1_[i] = sum1_[i] + w * first[i];
                sum2_[i] = sum2_[i] + w * second[i];
            }
        });
    if (!prepared) framework::message_box("Check layer parameters");
    std::copy(sum1_.begin(), sum1_.end(), work_arrays().values.begin());
    std::copy(sum2_.begin(), sum2_.end(), second_values().begin());
    // Code 3 has no axis texts of its own here: they stay as they are.
    const std::uint8_t type = spectrum_type;
    if (type == ellipsometry_types::test) {
        commit_values();
        compute_terms(0, n);
        sum_deviation();
    } else {
        finish_recalc();
    }
}

void TEllipsometry_layer_average::store_config(platform::config_stream& stream)
{
    // Base part, list, section end: load_config reads in this same order, so a change here needs
    // its counterpart there.
    TEllipsometry::store_config(stream);
    follow_stack_list();
    layer_list->store_config(stream);
    framework::write_section_end(stream);
}

void TEllipsometry_layer_average::load_config(platform::config_stream& stream)
{
    follow_stack_list();
    TEllipsometry::load_config(stream);
    layer_list->load_config(stream);
    framework::read_section_end(stream);
}

std::int32_t TEllipsometry_layer_average::no_of_fit_parameters()
{
    // Counts the weights alone. The accessors below still pass an index that the list does not
    // know to the base class, unshifted.
    return stack_weights::count(*layer_list);
}

std::string TEllipsometry_layer_average::name_of_fit_parameter(std::int32_t index)
{
    return stack_weights::name(*layer_list, index).value_or(TEllipsometry::name_of_fit_parameter(index));
}

framework::fit_parameter_value TEllipsometry_layer_average::get_fit_parameter(std::int32_t index)
{
    if (auto v = stack_weights::value(*layer_list, index)) return *v;
    return TEllipsometry::get_fit_parameter(index);
}

void TEllipsometry_layer_average::set_fit_parameter(std::int32_t index, float value)
{
    if (!stack_weights::set(*layer_list, index, value)) TEllipsometry::set_fit_parameter(index, value);
}

bool TEllipsometry_layer_average::delete_ok(const framework::list_object* object)
{
    // If the list refuses, the base class is not asked.
    return stack_weights::deletion_allowed(*layer_list, object, caption()) &&
           TEllipsometry::delete_ok(object);
}

} // namespace layers
