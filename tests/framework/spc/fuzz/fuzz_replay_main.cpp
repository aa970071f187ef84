// Runs a fuzz target without libFuzzer: a fixed number of inputs mutated deterministically from seed
// files of both formats, so that the CTest run is the same every time. With --write-seeds DIR it
// writes the seeds as files for a libFuzzer run instead.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "framework/spc/spc_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::vector<std::uint8_t>> seeds()
{
    using namespace spc_test;
    return {
        new_spc(2, 400, 4000, {{1, 2, 3, 4}}).get(),
        new_spc(0x80, 4000, 400, {{0x3f800000, 0x40000000}, {0, 0}, {1, 1}}).get(),
        new_spc(0xF0, 1, 2, {{-7, 7, 9}, {1, 2, 3}}).get(),
        old_spc(16, 3, 5000, 1000, {65536, -32768, 3 << 16}).get(),
        binary_sp(3, 400000, 40000, 4194304, 10000, {4194304, -2097152, 0}).get(),
        text_sp({"0.5", "1", "3000", "-10", "4"}, "#DATA", {2, 4, 6, 8}).get(),
        text_sp({"x", "1", "3000", "q", "n"}, "#DATA", {2, 4, 6}).get(),
        text_sp({"1", "0", "3000", "1", "2"}, "#DAT", {2, 4}).get(),
        // Files of other writers: several traces with exponents of their own (one of floats), an x
        // array before the data, 16-bit values.
        flagged_spc(0x04, 32, 400, 800, {{2, {1 << 30, 7}}, {16, {3 << 16, -1}}, {0x80, {0x3f800000, 0}}})
            .get(),
        flagged_spc(0x80, 0x80, 1, 3, {{0, {0x3f800000, 0x40000000, 0}}}, {1, 2, 3}).get(),
        flagged_spc(0x01, 16, 1, 2, {{0, {1, 2, 3, 4}}}).get(),
    };
}

std::vector<std::uint8_t> mutated(std::vector<std::uint8_t> b, std::mt19937& rng)
{
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        switch (rng() % 5) {
        case 0: // one byte
            if (!b.empty()) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
            break;
        case 1: // cut the file
            b.resize(b.empty() ? 0 : rng() % b.size());
            break;
        case 2: // an extreme int32 at a header offset
            if (b.size() >= 32) {
                static constexpr std::uint32_t extremes[] = {0,          1, 0x7fffffff, 0x80000000,
                                                             0xffffffff, 2, 0x7f800000};
                const std::size_t at = rng() % (std::min<std::size_t>(b.size(), 520) - 3);
                const std::uint32_t v = extremes[rng() % std::size(extremes)];
                for (int k = 0; k < 4; ++k)
                    b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
            }
            break;
        case 3: // append bytes
            for (int k = static_cast<int>(rng() % 64); k > 0; --k)
                b.push_back(static_cast<std::uint8_t>(rng()));
            break;
        default: // a carriage return or a marker character
            if (!b.empty()) b[rng() % b.size()] = "\r\n#GRDATA"[rng() % 9];
            break;
        }
    }
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    const auto seed_files = seeds();
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        for (std::size_t i = 0; i < seed_files.size(); ++i) {
            std::ofstream out(std::string(argv[2]) + "/seed" + std::to_string(i), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed_files[i].data()),
                      static_cast<std::streamsize>(seed_files[i].size()));
        }
        return 0;
    }
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    std::mt19937 rng(20261221);
    for (const auto& s : seed_files)
        LLVMFuzzerTestOneInput(s.data(), s.size());
    for (long i = 0; i < runs; ++i) {
        const auto input = mutated(seed_files[static_cast<std::size_t>(i) % seed_files.size()], rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs run\n", runs);
    return 0;
}
