// The hidden panel of guide buttons on the picture: one step of the routine each (materials, layer
// stack, spectra, fit parameters, the fit).
#pragma once

namespace application {

class TZENTO_98_main;

/// Makes the panel, hidden, with its five buttons on the window; the window keeps them in
/// `guide_buttons`, so that a window of its own kind may caption them anew.
void build_guide_buttons(TZENTO_98_main& window);

} // namespace application
