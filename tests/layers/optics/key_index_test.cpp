// The index from keys to their first numbers, refilled as the stack optics refill it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "layers/optics/key_index.h"

namespace {

struct key
{
    std::int32_t v = 0;
    bool operator==(const key& o) const { return v == o.v; }
    // Few distinct hashes, so that keys share probe chains.
    std::size_t hash() const { return layers::optics::mix_bits(std::uint64_t(v % 5)); }
};

TEST(KeyIndex, ARefilledIndexKnowsOnlyTheKeysOfItsLastFilling)
{
    struct filling
    {
        const char* what;
        std::size_t expected; // as reset is told; fewer than added makes the index grow
        std::vector<std::int32_t> keys;
    };
    const filling fillings[] = {
        {"a first filling", 40, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"fewer keys, some the same", 3, {3, 100, 5, 101}},
        {"growing beyond the expected", 2, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {"the same keys again", 16, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {"none", 0, {}},
        {"one key of the first filling", 1, {1}},
    };
    layers::optics::key_index<key> index;
    std::vector<std::int32_t> last;
    for (const filling& f : fillings) {
        index.reset(f.expected);
        for (std::size_t j = 0; j < f.keys.size(); ++j)
            ASSERT_EQ(index.find_or_add({f.keys[j]}, std::int32_t(j)), -1) << f.what << ", key " << f.keys[j];
        // Every key of this filling has its number; keys of earlier fillings only are unknown.
        for (std::size_t j = 0; j < f.keys.size(); ++j)
            EXPECT_EQ(index.find_or_add({f.keys[j]}, 99), std::int32_t(j)) << f.what << ", key " << f.keys[j];
        for (std::int32_t k : last) {
            bool current = false;
            for (std::int32_t c : f.keys)
                current = current || c == k;
            if (!current) EXPECT_EQ(index.find_or_add({k}, 77), -1) << f.what << ", old key " << k;
        }
        last = f.keys;
    }
}

} // namespace
