// The libFuzzer entry point of one instrument target, chosen by ZENTO_FUZZ_TARGET when compiling.
#include "instrument_fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return ZENTO_FUZZ_TARGET(data, size);
}
