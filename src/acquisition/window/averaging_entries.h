#pragma once
// The entries the acquisition dialogs share: integration time, spectra averaging and scans, checked in
// this order with their messages.
#include <cstdint>

#include "platform/basic_controls.h"

namespace acquisition {

struct averaging_entries
{
    std::int16_t integration_time = 0;
    std::int16_t spectra_averaging = 1;
    std::int16_t scans = 1;
};

/// Integration time 1 to 32767 ms, spectra averaging 1 to 1000, scans 1 to 32; false after the message of
/// the first entry that is not valid, and `out` keeps what it held.
bool take_averaging_entries(const platform::edit& time, const platform::edit& spectra, const platform::edit& scans,
                            averaging_entries& out);

} // namespace acquisition
