// The process-wide values that formulas read besides their arguments: the constants C1 to C6 and
// REFERENCE, and the user variables (the master parameters). Written only by the recalculation path,
// which runs on one thread at a time.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace framework {

struct formula_constant_values
{
    std::array<float, 6> c{}; ///< C1 to C6
    float reference = 0;      ///< REFERENCE
};

/// C1 to C6 and REFERENCE, 0 at start; kept between evaluations until set again.
formula_constant_values& formula_constants();

inline constexpr std::size_t formula_variable_limit = 20;
inline constexpr std::size_t formula_variable_name_limit = 30;

/// The user variables of formulas: up to 20 names of up to 30 characters with 32-bit float values.
class formula_variable_table
{
  public:
    /// Enters the names in order: the first 20, each cut to 30 characters (values of entries beyond
    /// them become 0; set_value gives each entry its value). When the names or their order change, the
    /// generation advances, so that trees compiled against the old names are compiled again before they are
    /// evaluated.
    void set_names(std::span<const std::string> names);
    /// Sets the value of entry `index` (0-based); an index beyond the entries is ignored.
    void set_value(std::size_t index, float value);
    void clear();

    std::size_t count() const { return count_; }
    const std::string& name(std::size_t index) const { return names_[index]; }
    float value(std::size_t index) const { return values_[index]; }
    /// The entry whose name equals the text in upper case (the later one of equal names), or -1.
    int find(std::string_view upper_case_text) const;
    /// Advances whenever the names or their order change.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

  private:
    std::size_t count_ = 0;
    std::array<std::string, formula_variable_limit> names_;
    std::array<std::string, formula_variable_limit> upper_names_;
    std::array<float, formula_variable_limit> values_{};
    std::atomic<std::uint64_t> generation_{0};
};

/// The one table of user variables, filled by the fit-parameter list from the master parameters.
formula_variable_table& formula_variables();

} // namespace framework
