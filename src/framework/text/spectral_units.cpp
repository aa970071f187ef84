/*
 * Maps unit texts to codes, codes to names, and values between a unit and wavenumbers. A request
 * goes through wavenumber_from_text, which parses the number, resolves the unit, checks the
 * wavelength and then calls to_wavenumber. The conversions compute in long double and round once,
 * at the end, to a float. Two sets of constants are in use: to_wavenumber has the coarser eV and
 * THz factors, while x_from_wavenumber and to_wavenumber_safe share the finer ones and so match
 * each other.
 */
#include "framework/text/spectral_units.h"

#include <string>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework {

namespace {
// A division as the floating-point unit makes it: a zero divisor is an error, not an infinity.
long double checked_quotient(long double dividend, long double divisor)
{
    if (divisor == 0) throw platform::computation_error("Floating point division by zero");
    return dividend / divisor;
}
} // namespace

spectral_unit spectral_unit_code(std::string_view text)
{
    // Two spellings share this code, so the way back through spectral_unit_name loses one of them:
    // "cm^-1^" returns as "1/cm".
    if (text == "1/cm" || text == "cm^-1^") return spectral_units::wavenumber;
    if (text == "nm") return spectral_units::nanometre;
    if (text == "eV") return spectral_units::electronvolt;
    if (text == "micron" || text == "|m|m") return spectral_units::micron;
    if (text == "THz") return spectral_units::terahertz;
    return spectral_units::none;
}

std::string_view spectral_unit_name(spectral_unit unit)
{
    switch (unit) {
    case spectral_units::wavenumber:
        return "1/cm";
    case spectral_units::nanometre:
        return "nm";
    case spectral_units::electronvolt:
        return "eV";
    case spectral_units::micron:
        return "micron";
    case spectral_units::terahertz:
        return "THz";
    // The unit type is a plain byte, so codes above 5 can arrive here too; they get the empty
    // name, as none does.
    default:
        return "";
    }
}

std::string_view spectral_quantity_name(spectral_unit unit)
{
    switch (unit) {
    case spectral_units::wavenumber:
        return "Wavenumber";
    case spectral_units::nanometre:
    case spectral_units::micron:
        return "Wavelength";
    case spectral_units::electronvolt:
        return "Energy";
    case spectral_units::terahertz:
        return "Frequency";
    default:
        return "";
    }
}

float to_wavenumber(spectral_unit unit, float x)
{
    const long double v = x;
    switch (unit) {
    case spectral_units::nanometre:
        // 500 nm gives 1e7 / 500 = 20000 1/cm.
        return platform::to_float32(checked_quotient(1e7L, v));
    case spectral_units::electronvolt:
        return platform::to_float32(v * 8065.0L);
    case spectral_units::micron:
        return platform::to_float32(checked_quotient(1e4L, v));
    case spectral_units::terahertz:
        return platform::to_float32(v / 0.02998L);
    default:
        return x;
    }
}

float x_from_wavenumber(spectral_unit unit, float w)
{
    const long double v = w;
    switch (unit) {
    case spectral_units::nanometre:
        return platform::to_float32(1e7L / v);
    case spectral_units::electronvolt:
        // The factor differs from the 8065 in to_wavenumber: 1 eV converted there and back here
        // comes out as about 0.99994 eV.
        return platform::to_float32(v / 8065.452L);
    case spectral_units::micron:
        return platform::to_float32(1e4L / v);
    case spectral_units::terahertz:
        return platform::to_float32(v * 0.02997925L);
    default:
        return w;
    }
}

float to_wavenumber_safe(spectral_unit unit, float x)
{
    const long double v = x;
    switch (unit) {
    case spectral_units::nanometre:
        // The limit is tested before the division, so zero and negative wavelengths take the fixed
        // value and never become a divisor.
        return v <= 1e-10L ? 1e10f : platform::to_float32(1e7L / v);
    case spectral_units::electronvolt:
        return platform::to_float32(v * 8065.452L);
    case spectral_units::micron:
        return v <= 1e-10L ? 1e10f : platform::to_float32(1e4L / v);
    case spectral_units::terahertz:
        return platform::to_float32(v / 0.02997925L);
    default:
        return x;
    }
}

bool wavenumber_from_text(std::string_view number_text, std::string_view unit_text, float& wavenumber)
{
    const std::string number_message = "Error in function argument! \"n at\" must be followed by a number!";
    const auto value = platform::parse_double(number_text);
    if (!value) {
        platform::message_box(number_message);
        return false;
    }
    // The unit before the value is stored as a float: a number beyond the float range with an unknown
    // unit gets the unit message, not a computation error.
    const spectral_unit code = spectral_unit_code(unit_text);
    // Must be caught here, because to_wavenumber returns a value without a unit unchanged and it
    // would pass as a wavenumber.
    if (code == spectral_units::none) {
        platform::message_box("Error identifying spectral unit from string \"" + std::string(unit_text) +
                              "\" !");
        return false;
    }
    const float x = platform::to_float32(*value);
    // A wavelength of 0 or below has no wavenumber: refused like a faulty number, not left to divide.
    if ((code == spectral_units::nanometre || code == spectral_units::micron) && x <= 0) {
        platform::message_box(number_message);
        return false;
    }
    // The output is written only on success; after a false return the caller's variable still
    // holds its old value.
    wavenumber = to_wavenumber(code, x);
    return true;
}

} // namespace framework
