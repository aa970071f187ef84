// A stack's computation list as seen from its front, whatever its back_side: the list a preparation
// with back_side clear gives, copied, and the stack left as its own preparation leaves it.
#pragma once
#include "layers/distributions/field_profile.h"
#include "layers/stack/prepared_layer.h"

namespace layers {

class Tlayer_controller;

/// Prepares the stack with back_side clear and copies its prepared list into `front` (element 0 the exit
/// medium, each roughness link at its interface); then the stack's back_side is restored and its list
/// turned as its own preparation would turn it. False (front emptied) when the preparation fails or the
/// stack holds an anisotropic row, whose prepared list is no computation list.
bool prepare_front(Tlayer_controller& stack, bool show_messages, prepared_layer_list& front);

/// The elements of `front` at the rows' current ε, incidence medium first, into the profile.
void fill_elements(const prepared_layer_list& front, field_profile& profile);

} // namespace layers
