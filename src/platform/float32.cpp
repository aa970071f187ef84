/*
 * Holds the throwing branch of to_float32 outside its inline code.
 */
#include "platform/float32.h"

namespace platform {

void throw_float32_overflow()
{
    throw computation_error("Floating point overflow");
}

} // namespace platform
