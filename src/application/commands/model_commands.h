// The common spectral range "&Range" of the main window; refused while a fit runs.
#pragma once

namespace framework {
class main_window_services;
}
namespace materials {
class Tdf_list;
}
namespace layers {
class Tspectra_list;
}

namespace application {

/// "&Range": the first spectrum's range dialog; a confirmed range goes to every material and every
/// spectrum. Recalculates and redraws afterwards, also after a cancelled dialog.
void range_command(framework::main_window_services& window, materials::Tdf_list& materials,
                   layers::Tspectra_list& spectra);

} // namespace application
