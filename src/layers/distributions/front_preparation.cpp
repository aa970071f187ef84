/*
 * Prepares a stack with its back_side cleared, copies the resulting list out, and then hands the
 * stack back with its flag restored and, where needed, its list turned. The copy comes before the
 * turn, so it keeps the order seen from the front. fill_elements later walks such a copy backwards
 * to build a profile.
 */
#include "layers/distributions/front_preparation.h"

#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"

namespace layers {

namespace {

/// Gives a stack back its back_side when the preparation in between throws.
class back_side_guard
{
  public:
    explicit back_side_guard(Tlayer_controller& stack) : stack_(stack), saved_(stack.back_side)
    {
        stack_.back_side = 0;
    }
    ~back_side_guard() { stack_.back_side = saved_; }
    back_side_guard(const back_side_guard&) = delete;
    back_side_guard& operator=(const back_side_guard&) = delete;
    std::uint8_t saved() const { return saved_; }

  private:
    Tlayer_controller& stack_;
    std::uint8_t saved_;
};

} // namespace

bool prepare_front(Tlayer_controller& stack, bool show_messages, prepared_layer_list& front)
{
    front.clear();
    bool ok = false;
    bool turn = false;
    {
        back_side_guard guard(stack);
        ok = stack.prepare_layer_list(show_messages ? 1 : 0);
        ok = ok && stack.calc_mode == calc_modes::isotropic && stack.prepared_list.size() >= 2;
        if (ok) front.assign(stack.prepared_list.begin(), stack.prepared_list.end());
        turn = guard.saved() != 0 && stack.calc_mode == calc_modes::isotropic;
    }
    // Stands after the guard's scope, so the flip runs with back_side already restored. It does
    // not depend on ok: an isotropic list of one element is still turned.
    if (turn) stack.flip_simple_layer_stack();
    return ok;
}

void fill_elements(const prepared_layer_list& front, field_profile& profile)
{
    const std::size_t n = front.size();
    profile.elements.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        // With n = 4, k = 0 reads front[3] and k = 3 reads front[0].
        const simple_layer& l = *front[n - 1 - k].layer;
        auto& e = profile.elements[k];
        e.eps = framework::dc_make(l.eps_re, l.eps_im);
        e.thickness = l.thickness;
        e.halfspace = l.class_code() == layer_type::halfspace;
    }
}

} // namespace layers
