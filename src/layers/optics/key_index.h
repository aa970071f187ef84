// A small open-addressing index from keys to the numbers they were first given, reused from one
// build to the next: finding or adding a key costs about the same for the thousandth key as for the
// first, and refilling an index of the same size allocates nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace layers::optics {

/// Key needs operator== (a key unequal to itself, such as a NaN thickness, is never found again) and a
/// member hash() that equal keys share.
template <class Key> class key_index
{
  public:
    /// Empties the index for about `expected` keys. The cells are not cleared: a cell of an earlier
    /// filling is empty because it carries an earlier round.
    void reset(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * expected)
            capacity *= 2;
        if (cells_.size() < capacity) cells_.resize(capacity);
        mask_ = capacity - 1;
        count_ = 0;
        if (++round_ == 0) { // the count wrapped: every cell once more of round 0, the new round 1
            for (cell& c : cells_)
                c.round = 0;
            round_ = 1;
        }
    }

    /// The number of `key` when it is in the index; else it is added with `value` and -1 is returned.
    std::int32_t find_or_add(const Key& key, std::int32_t value)
    {
        if (2 * (count_ + 1) > mask_ + 1) grow();
        std::size_t k = key.hash() & mask_;
        for (;; k = (k + 1) & mask_) {
            cell& c = cells_[k];
            if (c.round != round_) {
                c.key = key;
                c.value = value;
                c.round = round_;
                ++count_;
                return -1;
            }
            if (c.key == key) return c.value;
        }
    }

  private:
    struct cell
    {
        Key key{};
        std::int32_t value = -1;
        std::uint32_t round = 0; ///< the filling that wrote the cell; 0 none
    };
    void grow()
    {
        const std::uint32_t filled = round_;
        std::vector<cell> old(cells_.begin(), cells_.begin() + std::ptrdiff_t(mask_ + 1));
        reset(old.size());
        for (const cell& c : old)
            if (c.round == filled) find_or_add(c.key, c.value);
    }
    std::vector<cell> cells_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
    std::uint32_t round_ = 0;
};

/// Mixes the bits of a 64-bit value for the index.
inline std::size_t mix_bits(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return std::size_t(x);
}

} // namespace layers::optics
