// What a spectrum reader made of a file, so that a caller can tell a refused file from a read one.
#pragma once
#include <cstdint>

namespace framework {

enum class import_status : std::uint8_t {
    /// The record holds the file's data (a reader may have reported damage it read past).
    read,
    /// Nothing of the file's data was taken: grid and values are as before (a reader may still have
    /// left a warning in the comment).
    refused,
    /// No reader is registered for the format (import_spectrum only).
    no_reader,
};

/// `read` when `taken`, else `refused`.
constexpr import_status read_if(bool taken)
{
    return taken ? import_status::read : import_status::refused;
}

} // namespace framework
