// The options dialog of the U-value and g-value quantities.
#include "quantities/u_options/u_parameter_dialog.h"

#include <string>

#include "framework/dialogs/ok_cancel_buttons.h"
#include "framework/text/number_text.h"
#include "platform/desktop.h"
#include "quantities/glazing/u_value.h"

namespace quantities {

namespace {

constexpr int dialog_width = 420;
constexpr int panel_left = 8;
// Leaves the same margin on both sides: 420 - 2 * 8 = 404.
constexpr int panel_width = dialog_width - 2 * panel_left;
constexpr int pane_height = 35;
// Holds two emissivity rows: the second starts at 50 and its edit is 21 high, so it ends at 71.
// The header's double_glazing_saving depends on this height: gap 88 + pane 35 + two spacings of 3
// = 129, so a change to any of the three must be carried over there.
constexpr int gap_height = 88;
constexpr int spacing = 3;

platform::panel& add_panel(platform::form& f, const char* name, int top, int height)
{
    auto& p = f.add<platform::panel>(name);
    p.set_bounds(panel_left, top, panel_width, height);
    return p;
}

std::string temperature_text(const char* what, float kelvin)
{
    return std::string(what) + framework::real_to_string(kelvin, 5, 1) + " K";
}

} // namespace

// Stacks everything from one running top. The panels land at 30, 68, 159, 197 and 288, which
// leaves top at 326, the inside label at 329, the button row at 352 and a client height of 390.
// The captions set here are placeholders until fill runs.
Tu_parameter_dialog::Tu_parameter_dialog(platform::form* owner) : platform::form(owner)
{
    set_caption("Options for U computation");
    outside_label = &add<platform::label>("outside_label");
    outside_label->set_caption("Temperature outside: 275.5 K");
    outside_label->set_bounds(panel_left, 8, 200, 16);

    int top = 30;
    // Captures top by reference and advances it, so the order of the calls below is the order on
    // the screen.
    const auto next = [&](const char* name, int height) {
        platform::panel& p = add_panel(*this, name, top, height);
        top += height + spacing;
        return &p;
    };
    pane1 = next("pane1", pane_height);
    gap1 = next("gap1", gap_height);
    pane2 = next("pane2", pane_height);
    gap2 = next("gap2", gap_height);
    pane3 = next("pane3", pane_height);
    for (std::size_t k = 0; k < 4; ++k) {
        // Rows 0 and 1 go into gap 1, rows 2 and 3 into gap 2; an even k takes the upper row.
        // Control names count from 1, so the box for surface 2 is compute_box1.
        platform::panel& gap = k < 2 ? *gap1 : *gap2;
        const int row_top = k % 2 == 0 ? 12 : 50;
        const std::string n = std::to_string(k + 1);
        auto& epsilon = gap.add<platform::label>("epsilon_label" + n);
        epsilon.set_caption("ε");
        epsilon.set_bounds(16, row_top + 3, 12, 16);
        platform::check_box& box = gap.add<platform::check_box>("compute_box" + n);
        box.set_caption("Compute");
        box.set_bounds(40, row_top, 90, 21);
        platform::edit& e = gap.add<platform::edit>("emissivity_edit" + n);
        e.set_bounds(140, row_top, 100, 21);
        // box and e are references, so the handler is bound to the controls themselves and stays
        // valid after this pass of the loop ends.
        box.on_click = [&box, &e] { e.set_enabled(!box.checked()); };
        compute_boxes[k] = &box;
        emissivity_edits[k] = &e;
    }
    inside_label = &add<platform::label>("inside_label");
    inside_label->set_caption("Temperature inside: 290.5 K");
    inside_label->set_bounds(panel_left, top + 3, 200, 16);
    const framework::ok_cancel_buttons buttons =
        framework::add_ok_cancel_buttons(*this, panel_left, top + 26);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    set_client_size(dialog_width, top + 64);
    centred_on_screen = true;
}

// Has to run before the dialog is shown and before take, which reads back all four rows whatever
// the glazing.
void Tu_parameter_dialog::fill(const u& q)
{
    outside_label->set_caption(temperature_text("Temperature outside: ", q.temperature_outside));
    inside_label->set_caption(temperature_text("Temperature inside: ", q.temperature_inside));
    for (std::size_t k = 0; k < 4; ++k) {
        emissivity_edits[k]->set_text(framework::real_to_string(q.emissivity[k], 10, 4));
        compute_boxes[k]->set_checked(q.compute_emissivity[k] != 0);
        // Set explicitly, so the edit's state is right whether or not set_checked runs the click
        // handler.
        emissivity_edits[k]->set_enabled(q.compute_emissivity[k] == 0);
    }
    // Pane 1, pane 2, pane 3, gap 1, gap 2.
    const std::array<platform::panel*, 5> panels{pane1, pane2, pane3, gap1, gap2};
    for (std::size_t k = 0; k < 5; ++k)
        panels[k]->set_caption(q.layer_texts[k]);
    // A pane_count of 3 is handled as the double glazing. The visibility test lets the move happen
    // once: a second fill would otherwise shift the controls by another 129. Nothing shows the
    // panels again, so a dialog serves one glazing.
    if (q.pane_count == 3 && gap2->visible()) {
        gap2->set_visible(false);
        pane3->set_visible(false);
        // The inside label goes from 329 to 200, which is 3 below the place where gap 2 began
        // (197), and the buttons keep their distance to it.
        for (platform::control* c :
             {static_cast<platform::control*>(OKBtn), static_cast<platform::control*>(CancelBtn),
              static_cast<platform::control*>(inside_label)})
            c->set_top(c->top() - double_glazing_saving);
        set_height(height() - double_glazing_saving);
    }
}

// Hidden rows and disabled edits are handed over too; they still carry what fill wrote, and the
// flags tell the quantity which texts belong to a computed emissivity.
void Tu_parameter_dialog::take(u& q) const
{
    std::array<bool, 4> flags{};
    std::array<std::string, 4> texts;
    for (std::size_t k = 0; k < 4; ++k) {
        flags[k] = compute_boxes[k]->checked();
        texts[k] = emissivity_edits[k]->text();
    }
    q.take_options(flags, texts);
}

void run_u_parameter_dialog(u& quantity)
{
    // A new dialog for each run starts with the full triple-glazing layout, which fill relies on.
    Tu_parameter_dialog dialog;
    dialog.fill(quantity);
    if (dialog.show_modal() == platform::mr::ok) dialog.take(quantity);
}

} // namespace quantities
