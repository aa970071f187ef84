#pragma once
// One reading of the MiniScan colorimeter over the serial component: the ready signal, the spectrum
// command, and the reply of 31 fixed-width percent values from 400 to 700 nm.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "acquisition/serial/t_qccom32.h"

namespace acquisition {

inline constexpr std::size_t miniscan_points = 31;
inline constexpr std::size_t miniscan_field_width = 7;
/// Reflectance in percent at 400, 410, ..., 700 nm.
using miniscan_values = std::array<float, miniscan_points>;

/// The wavelength (nm) of value k.
inline constexpr float miniscan_wavelength(std::size_t k)
{
    return 400.0f + 10.0f * float(k);
}

/// The instrument's percent values as fractions.
miniscan_values percent_to_fractions(const miniscan_values& percent);

/// From the reply's first blank on, 31 fields of seven characters, each a number; nullopt when the
/// text is too short or a field is not a number.
std::optional<miniscan_values> convert_miniscan_reply(const std::string& reply);

/// Opens the port, waits for the instrument and reads one spectrum. Every failure has been shown when
/// nullopt comes back; without the ready signal no command is sent.
std::optional<miniscan_values> miniscan_measurement(T_QCCom32& port);

} // namespace acquisition
