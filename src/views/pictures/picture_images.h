// The pictures that elements store inside configurations: enhanced metafiles (drawn through SVG, made
// once when a picture is read, loaded or pasted) and bitmap files, each checked against the bytes there
// are before anything is allocated; and the empty images written for an element without a picture.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/config_stream.h"
#include "views/pictures/picture_checks.h"

namespace views {

/// A picture that is stored with its element: the file bytes as read (so that a save writes them back
/// unchanged) and what the canvas draws of them.
struct stored_picture
{
    std::vector<std::uint8_t> bytes;
    platform::encoded_image drawn;
    bool empty() const { return bytes.empty(); }
};

/// The metafile image at the stream's position: its header's byte count, every record inside it; no
/// picture for an empty one. A damaged image throws stream_error with the fault.
stored_picture read_metafile_image(platform::config_stream& stream);
void write_metafile_image(platform::config_stream& stream, const stored_picture& picture);
/// The bitmap file image at the stream's position ("BM" and the size its header gives).
stored_picture read_bitmap_image(platform::config_stream& stream);
void write_bitmap_image(platform::config_stream& stream, const stored_picture& picture);

/// A metafile as an element keeps it, converted for drawing; nullopt with the fault in `fault`.
std::optional<stored_picture> metafile_picture(std::vector<std::uint8_t> bytes, std::string* fault = nullptr);
/// A bitmap file as an element keeps it; a wrong size field in its header is set to the file's length.
std::optional<stored_picture> bitmap_picture(std::vector<std::uint8_t> bytes, std::string* fault = nullptr);

/// The file's bytes, nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> read_picture_file(const std::string& path);

/// The program's own picture "pictures/<file>" (beside the program); with `report`, a missing file shows
/// "<path> not found. Assign your own picture.".
std::optional<stored_picture> program_metafile(const std::string& file, bool report);

} // namespace views
