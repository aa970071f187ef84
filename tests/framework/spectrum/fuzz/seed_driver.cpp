// Runs one fuzz target over the files of a seed folder and over simple mutations of them (cuts, byte
// changes, repeated and inserted pieces), from a fixed random seed, so that every run is the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Pieces that carry meaning for the readers: line ends, separators, signs, header labels, and
// numbers at or past a limit. For example, 1e38 fits a float and 1e39 does not, and 2147483647 is
// the largest 32-bit signed integer.
const char* const fragments[] = {"\r\n",
                                 "\n",
                                 " ",
                                 "\t",
                                 ",",
                                 "+",
                                 "-",
                                 "E-",
                                 "e+9",
                                 "1e38",
                                 "1e39",
                                 "-0",
                                 ".5",
                                 "2147483647",
                                 "-2147483648",
                                 "999999999999",
                                 "##XYDATA=",
                                 "##NPOINTS=",
                                 "##JCAMP-DX=4.24",
                                 "##FIRSTX=",
                                 "##LASTX=",
                                 "##YFACTOR=",
                                 "\xA0",
                                 "0\r\n0\r\n"};

bytes mutate(const bytes& seed, std::mt19937& random)
{
    bytes out = seed;
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < steps; ++s) {
        // The position may equal the size, which means the end: cutting and inserting accept it,
        // while changing or erasing a byte must handle it separately.
        const std::size_t at = out.empty() ? 0 : random() % (out.size() + 1);
        switch (random() % 5) {
        case 0:
            out.resize(at);
            break;
        case 1:
            // The remainder maps the end position to byte 0, and the empty test avoids a division
            // by zero.
            if (!out.empty()) out[at % out.size()] = static_cast<std::uint8_t>(random());
            break;
        case 2: {
            const char* f = fragments[random() % std::size(fragments)];
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), f,
                       f + std::char_traits<char>::length(f));
            break;
        }
        case 3: {
            // The tail is copied first, because inserting a vector's own range into itself is not
            // allowed. Ten bytes with position 4 grow by the last six to 16.
            const bytes piece(out.begin() + static_cast<std::ptrdiff_t>(at), out.end());
            // Repeated doubling would soon make inputs huge, so a result of 65536 bytes or more is
            // not built.
            if (out.size() + piece.size() < 65536) out.insert(out.end(), piece.begin(), piece.end());
            break;
        }
        default:
            if (at < out.size()) out.erase(out.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <seed folder> [mutations per seed]\n", argv[0]);
        return 2;
    }
    // A text that is no number gives 0 rounds, and then just the unchanged seeds run.
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 2000;
    std::vector<bytes> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 2;
    }
    // Added after the check above, so that an empty folder is still reported.
    seeds.emplace_back(); // the empty input
    // One generator serves all seeds in turn, so the mutations of a seed depend on how many draws
    // came before it.
    std::mt19937 random(12345);
    std::size_t runs = 0;
    for (const bytes& seed : seeds) {
        // The unchanged seed runs before its mutations. Three files and 2000 rounds make (3 + 1) *
        // 2001 = 8004 inputs.
        ZENTO_FUZZ_TARGET(seed.data(), seed.size());
        ++runs;
        for (int r = 0; r < rounds; ++r) {
            const bytes input = mutate(seed, random);
            ZENTO_FUZZ_TARGET(input.data(), input.size());
            ++runs;
        }
    }
    std::printf("%zu inputs read\n", runs);
    return 0;
}
