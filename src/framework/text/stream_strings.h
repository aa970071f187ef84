// Texts of any length in configuration streams: an int32 length, then length div 255 + 1 blocks of
// 256 bytes, each a length byte and up to 255 characters (Windows-1252).
#pragma once
#include <string>
#include <string_view>

#include "platform/config_stream.h"

namespace framework {

/// Writes the UTF-8 text in its Windows-1252 form as a chunked string.
void write_long_string(std::string_view text, platform::config_stream& stream);

/// Reads a chunked string and returns it as UTF-8. A negative length, or one whose blocks do not fit
/// into the rest of the stream, throws platform::stream_error before anything is allocated.
std::string read_long_string(platform::config_stream& stream);

} // namespace framework
