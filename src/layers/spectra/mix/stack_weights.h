// What the spectra over a weighted stack list share: their fit parameters (the spectrum's own, then one
// weight per entry), the stacks they hold on to, the walk over the entries that a recalculation sums,
// and the window's stack label replaced by a list button.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/objects/generic_list.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack_list/layer_list.h"

namespace platform {
class button;
class control_parent;
} // namespace platform

namespace layers::stack_weights {

/// The fit parameters of the spectrum itself; number own_parameters + k is the weight of entry k.
inline constexpr std::int32_t own_parameters = 7;

std::int32_t count(const Tlayer_list& list);
/// The name of a weight (or "Noname" beyond the entries); nullopt for the spectrum's own numbers.
std::optional<std::string> name(Tlayer_list& list, std::int32_t index);
/// A weight with 4 digits (0 with 2 beyond the entries); nullopt for the spectrum's own numbers.
std::optional<framework::fit_parameter_value> value(Tlayer_list& list, std::int32_t index);
/// Sets a weight; false for the spectrum's own numbers.
bool set(Tlayer_list& list, std::int32_t index, float value);

/// False, with the message of a stack in use, when the object is a stack of one of the entries.
bool deletion_allowed(const Tlayer_list& list, const framework::list_object* object,
                      const std::string& caption);

/// The entries in list order: `stack` := the entry's stack, its back side := `back_side`, and when
/// `prepare()` (which prepares `stack`) succeeds, `add(weight)` adds the entry's share. An entry
/// without a stack, or whose stack does not prepare, adds nothing, and the answer is then false.
/// `stack` is left at the last entry's stack.
template <class Prepare, class Add>
bool add_entries(const Tlayer_list& list, Tlayer_controller*& stack, std::uint8_t back_side,
                 Prepare&& prepare, Add&& add)
{
    bool unprepared = false;
    for (std::int32_t k = 0; k < list.item_count(); ++k) {
        const tlayer_entry& e = *list.entry(std::size_t(k));
        stack = e.stack;
        if (!stack) {
            unprepared = true;
            continue;
        }
        stack->back_side = back_side;
        if (!prepare()) {
            unprepared = true;
            continue;
        }
        add(e.weight);
    }
    return !unprepared;
}

/// Hides the stack label and its title and adds the button that shows the list.
platform::button& replace_stack_label(platform::control_parent& top, const char* button_name);

} // namespace layers::stack_weights
