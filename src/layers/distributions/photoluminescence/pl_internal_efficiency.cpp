/*
 * Evaluates a sum of transition terms on a spectrum's own grid and keeps the imaginary part as its
 * y values. The terms live in a separate controller window, opened from the menu and stored in the
 * stream right after the spectrum. Editing them does not by itself refresh the curve here: recalc
 * has to run, as it does from Update1.
 */
#include "layers/distributions/photoluminescence/pl_internal_efficiency.h"

#include "platform/choice_controls.h"

namespace layers {

TPL_transition_controller::TPL_transition_controller(platform::form* owner)
    : Tsusceptibility_controller(owner)
{
    set_caption("PL transitions");
    Type_selection->set_items({"Harmonic oscillator", "Brendel oscillator", "Kim oscillator", "Imported data",
                               "OJL interband transition", "Campi-Coriasso model", "Tauc-Lorentz model",
                               "Free formula for imag. part", ""});
    Type_selection->set_item_index(0);
}

TPL_internal_efficiency::TPL_internal_efficiency(platform::form* owner) : Tgeneric_y_field(owner)
{
    set_caption("Internal efficiency");
    transitions = std::make_unique<TPL_transition_controller>(this);
    transitions->close();
    plotpara.title.set("");
    plotpara.y.text.set("Internal efficiency");
    plotpara.y.unit.set("a.u.");
    plotpara_backup = plotpara;
    if (Import1) Import1->visible = false;
    Transitions1 = &menu().add("Transitions", [this] { transitions->show(); });
    Transitions1->name = "Transitions1";
    Update1->on_click = [this] {
        recalc();
        full_redraw();
    };
    menu().changed();
}

TPL_internal_efficiency::~TPL_internal_efficiency()
{
    // The controller was created with this object as its owner; it goes while this object is still
    // complete, before the base destructor runs.
    transitions.reset();
}

void TPL_internal_efficiency::recalc()
{
    for (std::int32_t i = 0; i < no_points; ++i) {
        float re = 0, im = 0;
        // The real part is required by the call and then dropped.
        transitions->calculate_suscept(re, im, wavenumber_from_point(i));
        y_values[std::size_t(i)] = im;
    }
}

void TPL_internal_efficiency::load_config(platform::config_stream& stream)
{
    Tgeneric_y_field::load_config(stream);
    // Reads in the order store_config writes: base data first, then the transitions.
    transitions->load_config(stream);
}

void TPL_internal_efficiency::store_config(platform::config_stream& stream)
{
    Tgeneric_y_field::store_config(stream);
    transitions->store_config(stream);
}

} // namespace layers
