#pragma once
// Line speeds of any value (28800 and 20900 have no B-constant), through the kernel's termios2 interface.

namespace serial {

/// Programs input and output speed of the open terminal fd; false when the device refuses.
bool set_line_speed(int fd, unsigned int rate);
/// The output speed of the open terminal fd, 0 when it cannot be read.
unsigned int line_speed(int fd);

} // namespace serial
