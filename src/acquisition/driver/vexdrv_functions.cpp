/*
 * Binds the driver library's functions by ordinal into a table, keeps the pointer to the table in
 * use, and shows the library's messages in the program's own boxes.
 */
#include "acquisition/driver/vexdrv_functions.h"

#include "platform/dialogs.h"

namespace acquisition {

namespace {

// Only the pointer is kept, so the table must outlive the windows that use it.
const vexdrv_functions* current_table = nullptr;

template <class F> bool take(vexdrv_function (*lookup)(int), int ordinal, F& slot, std::string& message)
{
    const vexdrv_function f = lookup ? lookup(ordinal) : nullptr;
    if (!f) {
        message = "The spectrometer driver library vexdrv offers no function of ordinal " +
                  std::to_string(ordinal) + ". The program cannot start.";
        return false;
    }
    // The cast is unchecked: each ordinal must be paired with the slot of its true signature.
    slot = reinterpret_cast<F>(f);
    return true;
}

} // namespace

bool bind_vexdrv_functions(vexdrv_function (*lookup)(int), vexdrv_functions& t, std::string& message)
{
    // The chain stops at the first missing ordinal, which the message names; slots filled before
    // it stay filled.
    return take(lookup, 1, t.close, message) && take(lookup, 2, t.compression, message) &&
           take(lookup, 4, t.get_number_of_pixels, message) && take(lookup, 6, t.get_single_pixel, message) &&
           take(lookup, 7, t.get_wavelengths, message) && take(lookup, 8, t.init, message) &&
           take(lookup, 11, t.load_parameters_eprom, message) && take(lookup, 12, t.measurement, message) &&
           take(lookup, 18, t.set_startpixel, message);
}

int driver_message_box(const char* text, const char* caption, unsigned int style)
{
    const bool retry = (style & VEXDRV_MB_TYPEMASK) == VEXDRV_MB_RETRYCANCEL;
    // Warning is tested first and on all its bits, since in the Windows values (0x30 and 0x10) it
    // contains the error bit.
    const platform::message_kind kind = (style & VEXDRV_MB_ICONWARNING) == VEXDRV_MB_ICONWARNING
                                            ? platform::message_kind::warning
                                        : (style & VEXDRV_MB_ICONERROR) ? platform::message_kind::error
                                                                        : platform::message_kind::information;
    const platform::message_answer a = platform::message_box(
        text ? text : "", caption ? caption : "",
        retry ? platform::message_buttons::retry_cancel : platform::message_buttons::ok, kind);
    // A box without a retry choice reports OK however it was closed.
    if (!retry) return VEXDRV_IDOK;
    return a == platform::message_answer::retry ? VEXDRV_IDRETRY : VEXDRV_IDCANCEL;
}

const vexdrv_functions* vexdrv_table()
{
    return current_table;
}

void set_vexdrv_table(const vexdrv_functions* table)
{
    current_table = table;
}

} // namespace acquisition
