// The libFuzzer entry point of the picture readers.
#include "picture_fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return ZENTO_FUZZ_TARGET(data, size);
}
