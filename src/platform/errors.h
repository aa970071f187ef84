// Error types shared by the whole program.
#pragma once
#include <stdexcept>
#include <string>

namespace platform {

/// A floating-point fault of a computation (overflow, invalid operation, division by zero, a value that
/// does not fit a 32-bit float). A recalculation catches it once and reports it.
struct computation_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A binary stream or file that ends early or holds a value that cannot be right.
struct stream_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A form or control touched from a thread other than the GUI thread (a debug build stops at an
/// assertion instead).
struct wrong_thread_error : std::logic_error {
    using std::logic_error::logic_error;
};

} // namespace platform
