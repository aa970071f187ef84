/*
 * Lets the user edit how a layer treats its orders of multiple reflection. The form builds its
 * controls in the constructor, and run_incoherence_dialog moves the values from the layer into
 * them and, after OK, back again. The layer is not touched while the window is open.
 */
#include "layers/dialogs/incoherence_dialog.h"

#include <string>

#include "framework/dialogs/ok_cancel_buttons.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "layers/rows/simple_layer.h"

namespace layers {

TIncoherence::TIncoherence(platform::form* owner) : platform::form(owner)
{
    name = "Incoherence";
    set_caption("Incoherence");
    set_client_size(260, 300);
    all_orders_box = &add<platform::check_box>("all_orders_box");
    all_orders_box->set_caption("Use all orders");
    all_orders_box->set_bounds(16, 12, 200, 17);
    all_orders_box->on_click = [this] { update_all(); };
    // Rows are 28 apart from 40 on, so order 6 starts at 40 + 6 * 28 = 208 and its editor ends at
    // 229.
    for (std::size_t k = 0; k < order_editors.size(); ++k) {
        const int top = 40 + static_cast<int>(k) * 28;
        order_labels[k] = &add<platform::label>("order_label" + std::to_string(k));
        order_labels[k]->set_caption("Order " + std::to_string(k));
        order_labels[k]->set_bounds(16, top + 4, 60, 17);
        order_editors[k] = &add<platform::edit>("order_editor" + std::to_string(k));
        order_editors[k]->set_bounds(90, top, 140, 21);
    }
    const auto buttons = framework::add_ok_cancel_buttons(*this, 40, 250);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
}

void TIncoherence::update_all()
{
    // Disabling an editor leaves its text alone, so unchecking the box brings the typed weights
    // back into use.
    for (auto* e : order_editors)
        e->set_enabled(!all_orders_box->checked());
}

void run_incoherence_dialog(simple_layer& layer)
{
    TIncoherence dialog;
    dialog.all_orders_box->set_checked(layer.all_orders != 0);
    for (std::size_t k = 0; k < dialog.order_editors.size(); ++k)
        dialog.order_editors[k]->set_text(framework::real_to_string(layer.order_strengths[k], 10, 6));
    // Sets the editors to match the loaded check box before the window appears, whether or not
    // set_checked raises on_click.
    dialog.update_all();
    if (dialog.show_modal() != platform::mr::ok) return;
    layer.all_orders = dialog.all_orders_box->checked() ? 1 : 0;
    // The editors are read even when all orders are used. Each is judged by itself: a rejected
    // text gives its message, and the check box and the other valid weights are still taken.
    for (std::size_t k = 0; k < dialog.order_editors.size(); ++k) {
        const std::string text = dialog.order_editors[k]->text();
        const auto v = layer_number_text(text);
        if (v && *v >= 0)
            layer.order_strengths[k] = static_cast<float>(*v);
        else
            framework::message_box("Error with the expression " + text);
    }
}

} // namespace layers
