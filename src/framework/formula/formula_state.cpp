/*
 * Holds the state that formulas read from outside their text. Constants and the random generator
 * are thread-local and need no lock, while one variable table serves the whole process. The table
 * hands out its current set by shared pointer: new values are written into that set, but new names
 * produce a fresh set with the next generation. Holders of an older set can thus go on reading it.
 */
#include "framework/formula/formula_state.h"

#include <algorithm>
#include <optional>
#include <random>

#include "platform/random.h"

namespace framework {

namespace {
// Changes ASCII letters only, as the parser does with formula texts; bytes of multi-byte
// characters pass through unchanged.
std::string upper_case(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The first `n` characters of a UTF-8 text.
std::string first_characters(std::string_view text, std::size_t n)
{
    std::size_t chars = 0;
    // Continuation bytes (10xxxxxx) are not counted, so the cut falls only where a character
    // starts: "aéb" with n = 2 stops at byte 3 and keeps "aé".
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == n)
            return std::string(text.substr(0, i));
    return std::string(text);
}
} // namespace

formula_constant_values& formula_constants()
{
    thread_local formula_constant_values constants;
    return constants;
}

namespace {
std::optional<std::mt19937_64>& thread_generator()
{
    thread_local std::optional<std::mt19937_64> generator;
    return generator;
}
} // namespace

double formula_random_uniform()
{
    auto& g = thread_generator();
    // A thread that was seeded explicitly before its first draw skips this and takes nothing from
    // the shared generator.
    if (!g) g.emplace(static_cast<std::uint64_t>(platform::random_between(0, INT64_MAX)));
    // The top 53 bits as a fraction: exactly representable and never 1.0.
    return static_cast<double>((*g)() >> 11) * 0x1.0p-53;
}

void set_formula_random_seed(std::uint64_t seed)
{
    thread_generator().emplace(seed);
}

formula_variable_table& formula_variables()
{
    static formula_variable_table table;
    return table;
}

formula_variable_set::formula_variable_set(std::span<const formula_variable_entry> entries,
                                           std::uint64_t generation)
    : count_(std::min(entries.size(), formula_variable_limit)), generation_(generation)
{
    for (std::size_t i = 0; i < count_; ++i) {
        names_[i] = first_characters(entries[i].name, formula_variable_name_limit);
        upper_names_[i] = upper_case(names_[i]);
        values_[i].store(entries[i].value, std::memory_order_relaxed);
    }
}

int formula_variable_set::find(std::string_view upper_case_text) const
{
    // Runs backwards so that the later of two equal names wins.
    for (std::size_t i = count_; i-- > 0;)
        if (upper_names_[i] == upper_case_text) return static_cast<int>(i);
    return -1;
}

bool formula_variable_set::same_names(std::span<const formula_variable_entry> entries) const
{
    // Applies the constructor's limits to the entries, so excess entries or characters don't count
    // as a change. A different letter case does.
    if (std::min(entries.size(), formula_variable_limit) != count_) return false;
    for (std::size_t i = 0; i < count_; ++i)
        if (first_characters(entries[i].name, formula_variable_name_limit) != names_[i])
            return false;
    return true;
}

formula_variable_table::formula_variable_table()
    : set_(std::make_shared<formula_variable_set>(std::span<const formula_variable_entry>{}, 0))
{
}

void formula_variable_table::assign(std::span<const formula_variable_entry> entries)
{
    std::lock_guard lock(mutex_);
    if (set_->same_names(entries)) {
        // Trees compiled against this set see the new values without being compiled again.
        for (std::size_t i = 0; i < set_->count(); ++i)
            set_->set_value(i, entries[i].value);
        return;
    }
    const std::uint64_t next = set_->generation() + 1;
    set_ = std::make_shared<formula_variable_set>(entries, next);
    // Stored while the lock is held and after the swap, so whoever sees the new number gets this
    // set or a later one from current().
    generation_.store(next, std::memory_order_release);
}

void formula_variable_table::set_value(std::size_t index, float value)
{
    std::lock_guard lock(mutex_);
    if (index < set_->count()) set_->set_value(index, value);
}

void formula_variable_table::clear()
{
    assign({});
}

std::shared_ptr<const formula_variable_set> formula_variable_table::current() const
{
    std::lock_guard lock(mutex_);
    return set_;
}

} // namespace framework
