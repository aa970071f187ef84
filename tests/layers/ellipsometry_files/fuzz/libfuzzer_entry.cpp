// The libFuzzer entry point of one ellipsometry reader, chosen by ZENTO_FUZZ_TARGET when compiling.
#include "ellipsometry_fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return ZENTO_FUZZ_TARGET(data, size);
}
