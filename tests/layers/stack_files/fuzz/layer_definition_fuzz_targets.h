// Fuzz target of the layer-stack definition reader: it reads arbitrary bytes as a *.ls file and aborts
// when the result breaks what the reader promises.
#pragma once
#include <cstddef>
#include <cstdint>

int fuzz_layer_definition(const std::uint8_t* data, std::size_t size);
