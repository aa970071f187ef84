/*
 * Reads three dialog entries as whole numbers and fills the caller's struct after the last check
 * has passed, so a refused entry leaves nothing half taken.
 */
#include "acquisition/window/averaging_entries.h"

#include "framework/text/user_messages.h"
#include "platform/strict_number.h"

namespace acquisition {

namespace {

// The result is false in every case, so a failed check can show its message and leave in one
// statement.
bool refuse(const char* message)
{
    framework::message_box(message);
    return false;
}

} // namespace

bool take_averaging_entries(const platform::edit& time, const platform::edit& spectra, const platform::edit& scans,
                            averaging_entries& out)
{
    const auto t = platform::parse_int(platform::trim_blanks(time.text()));
    if (!t || *t < 1 || *t > 32767) return refuse("Error: Check integration time input!");
    const auto a = platform::parse_int(platform::trim_blanks(spectra.text()));
    if (!a) return refuse("Error: Check spectrum aveaging input!");
    if (*a < 1 || *a > 1000) return refuse("Error: Check spectrum aveaging input! Allowed range: 1 ... 1000");
    const auto s = platform::parse_int(platform::trim_blanks(scans.text()));
    if (!s) return refuse("Error: Check scan aveaging input!");
    if (*s < 1 || *s > 32) return refuse("Error: Check scan aveaging input! Allowed range: 1 ... 32");
    // The limits checked above, 32767, 1000 and 32, fit into 16 bits, so the narrowing casts keep
    // the values.
    out = {static_cast<std::int16_t>(*t), static_cast<std::int16_t>(*a), static_cast<std::int16_t>(*s)};
    return true;
}

} // namespace acquisition
