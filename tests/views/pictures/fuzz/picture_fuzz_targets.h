// Fuzz target of the picture readers: arbitrary bytes as the stored image of a metafile or bitmap
// element; it aborts when a reader's answer breaks what the reader promises.
#pragma once
#include <cstddef>
#include <cstdint>

int fuzz_picture_images(const std::uint8_t* data, std::size_t size);
