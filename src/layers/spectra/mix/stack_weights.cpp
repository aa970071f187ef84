/*
 * Places the weights of a layer list behind a spectrum's own fit parameters. Indices up to
 * own_parameters yield no value or false, which tells the caller to ask its base class;
 * own_parameters + 1 is the first entry and reaches the list as 1.
 */
#include "layers/spectra/mix/stack_weights.h"

#include "framework/text/user_messages.h"
#include "layers/stack/layer_controller.h"
#include "platform/basic_controls.h"

namespace layers::stack_weights {

std::int32_t count(const Tlayer_list& list)
{
    return own_parameters + list.item_count();
}

std::optional<std::string> name(Tlayer_list& list, std::int32_t index)
{
    if (index <= own_parameters) return std::nullopt;
    // An index past the last entry gets a placeholder here and does not go back to the caller's
    // base class.
    if (index > count(list)) return "Noname";
    return list.get_stack_name(index - own_parameters);
}

std::optional<framework::fit_parameter_value> value(Tlayer_list& list, std::int32_t index)
{
    if (index <= own_parameters) return std::nullopt;
    if (index > count(list)) return framework::fit_parameter_value{2, 0.0f};
    return framework::fit_parameter_value{4, list.get_weight(index - own_parameters)};
}

bool set(Tlayer_list& list, std::int32_t index, float value)
{
    if (index <= own_parameters) return false;
    list.set_weight(index - own_parameters, value);
    return true;
}

bool deletion_allowed(const Tlayer_list& list, const framework::list_object* object,
                      const std::string& caption)
{
    for (std::int32_t k = 0; k < list.item_count(); ++k) {
        // Entries are counted from 0 here, unlike the names and weights, and one without a stack
        // blocks nothing.
        const Tlayer_controller* s = list.entry(std::size_t(k))->stack;
        if (s && object == static_cast<const framework::list_object*>(s)) {
            framework::message_box("Object cannot be deleted. It is used by the spectrum " + caption + ".");
            return false;
        }
    }
    return true;
}

platform::button& replace_stack_label(platform::control_parent& top, const char* button_name)
{
    // The old controls are only hidden, and a name that is not found is skipped.
    for (const char* hidden : {"stack_title", "Stack_name"})
        if (auto* c = top.find_control(hidden)) c->set_visible(false);
    auto& b = top.add<platform::button>(button_name);
    b.set_caption("Stack list");
    return b;
}

} // namespace layers::stack_weights
