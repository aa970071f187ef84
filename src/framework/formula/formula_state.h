// The values that formulas read besides their arguments: the constants C1 to C6 and REFERENCE and the
// generator of RND, one of each per thread, and the process-wide user variables (the master parameters).
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace framework {

struct formula_constant_values
{
    std::array<float, 6> c{}; ///< C1 to C6
    float reference = 0;      ///< REFERENCE
};

/// C1 to C6 and REFERENCE of the calling thread, 0 at its start; kept between evaluations until set
/// again. Threads that compute spectra side by side thus never see each other's constants.
formula_constant_values& formula_constants();

/// RND's number uniform in [0, 1) from the calling thread's generator. A thread's generator is seeded
/// on its first draw from the program's shared generator (platform/random.h), so a fixed seed there
/// fixes the sequence of the thread that draws first after it.
double formula_random_uniform();
/// Seeds the calling thread's RND generator: the same seed gives the same sequence.
void set_formula_random_seed(std::uint64_t seed);

inline constexpr std::size_t formula_variable_limit = 20;
inline constexpr std::size_t formula_variable_name_limit = 30;

/// One master parameter as the table receives it.
struct formula_variable_entry
{
    std::string name;
    float value = 0;
};

/// One state of the user variables: the names never change, the values may be refreshed (atomically,
/// each on its own) while formulas compiled against these names read them from another thread.
class formula_variable_set
{
  public:
    formula_variable_set(std::span<const formula_variable_entry> entries, std::uint64_t generation);
    formula_variable_set(const formula_variable_set&) = delete;
    formula_variable_set& operator=(const formula_variable_set&) = delete;

    std::size_t count() const { return count_; }
    const std::string& name(std::size_t index) const { return names_[index]; }
    float value(std::size_t index) const { return values_[index].load(std::memory_order_relaxed); }
    /// The entry whose name equals the text in upper case (the later one of equal names), or -1.
    int find(std::string_view upper_case_text) const;
    /// Advances with every change of the names or their order.
    std::uint64_t generation() const { return generation_; }
    /// True when the entries hold the same names (as cut to 30 characters) in the same order.
    bool same_names(std::span<const formula_variable_entry> entries) const;

  private:
    friend class formula_variable_table;
    void set_value(std::size_t index, float value) { values_[index].store(value, std::memory_order_relaxed); }

    std::size_t count_ = 0;
    std::array<std::string, formula_variable_limit> names_;
    std::array<std::string, formula_variable_limit> upper_names_;
    std::array<std::atomic<float>, formula_variable_limit> values_{};
    std::uint64_t generation_ = 0;
};

/// The user variables of formulas: up to 20 names of up to 30 characters with 32-bit float values.
/// Safe to read from one thread while another changes it: a change of the names replaces the whole set,
/// so a reader sees the old names with their old values or the new names with their new values.
class formula_variable_table
{
  public:
    formula_variable_table();

    /// Enters names and values in one step: the first 20 entries, each name cut to 30 characters. When
    /// the names or their order change, the generation advances, so that trees compiled against the old
    /// names are compiled again before they are evaluated; with the same names only the values change.
    void assign(std::span<const formula_variable_entry> entries);
    /// Sets the value of entry `index` (0-based); an index beyond the entries is ignored.
    void set_value(std::size_t index, float value);
    void clear();

    /// The current names and values, which stay valid (and keep receiving value refreshes while the names
    /// stay) however the table changes later.
    std::shared_ptr<const formula_variable_set> current() const;
    std::size_t count() const { return current()->count(); }
    /// Advances whenever the names or their order change.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<formula_variable_set> set_;
    std::atomic<std::uint64_t> generation_{0};
};

/// The one table of user variables, filled by the fit-parameter list from the master parameters.
formula_variable_table& formula_variables();

} // namespace framework
