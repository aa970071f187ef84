// The dialog "Incoherence" of an incoherent layer: whether all orders of multiple reflection are summed,
// and else the weights of the orders 0 to 6.
#pragma once
#include <array>

#include "platform/basic_controls.h"
#include "platform/form.h"

namespace layers {

class simple_layer;

class TIncoherence : public platform::form
{
  public:
    explicit TIncoherence(platform::form* owner = nullptr);

    platform::check_box* all_orders_box = nullptr; ///< "Use all orders"
    std::array<platform::label*, 7> order_labels{};
    std::array<platform::edit*, 7> order_editors{}; ///< orders 0 to 6
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;

    /// The order editors are enabled only while "Use all orders" is unchecked.
    void update_all();
};

/// Fills the dialog from the layer and shows it modally. On OK the check box is taken, and each order
/// text that is a number of 0 or more; any other text shows "Error with the expression <text>" and its
/// weight stays. Cancel changes nothing.
void run_incoherence_dialog(simple_layer& layer);

} // namespace layers
