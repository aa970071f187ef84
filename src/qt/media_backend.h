// Whether Qt's multimedia backend can make a video player on this machine. Its GStreamer backend builds
// the player's pipeline without checking that the elements exist and ends the program when one is missing,
// so they are looked for before the first player is made.
#pragma once
#include <string>

namespace qt {

/// Why no video player can be made here, or empty when one can. Looked up once per process.
const std::string& media_backend_fault();

} // namespace qt
