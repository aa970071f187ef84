// A fit parameter: one adjustable model quantity with its limits, display settings and variation mode,
// bound at run time to the object it reads its value from and writes it into.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/fitting/fit_object.h"
#include "framework/formula/formula_tree.h"
#include "platform/config_stream.h"
#include "platform/form.h"

namespace framework {

class Tgeneric_zento_object;
class Tgeneric_list;

/// The kinds of sources; the values reach files.
namespace fit_parameter_kinds {
inline constexpr std::int32_t none = -1;
inline constexpr std::int32_t material = 0;
inline constexpr std::int32_t term = 1;
inline constexpr std::int32_t layer = 2;
inline constexpr std::int32_t spectrum = 3;
inline constexpr std::int32_t master = 4;
} // namespace fit_parameter_kinds

/// How the fit treats a parameter; the values reach files.
namespace variation_modes {
inline constexpr std::int32_t frozen = -1;
inline constexpr std::int32_t downhill_simplex = 0;
inline constexpr std::int32_t formula = 1;
inline constexpr std::int32_t grid_10 = 2;
inline constexpr std::int32_t grid_20 = 3;
inline constexpr std::int32_t grid_50 = 4;
inline constexpr std::int32_t grid_100 = 5;
} // namespace variation_modes

/// What a fit parameter of kind master needs of a master parameter: its value, its decimals, its name
/// and the flag that tells its users it changed.
class master_parameter_source : public list_object
{
  public:
    float value = 0.0f;
    std::int32_t digits = 4;
    std::string name;
    std::uint8_t changed = 0;
};

/// The longest name of a fit parameter.
inline constexpr std::size_t fit_parameter_name_length = 30;

class fit_parameter : public list_object
{
  public:
    fit_parameter() = default;
    ~fit_parameter() override = default;

    // Fields, in this order.
    float value = 0.5f;
    float low_limit = 0.0f; ///< equal limits: no limits
    float high_limit = 0.0f;
    std::int32_t digits = 2;
    std::int32_t variation = variation_modes::downhill_simplex;
    std::int32_t kind = fit_parameter_kinds::none;
    std::int32_t parameter_number = 0; ///< 1-based, within the source
    // The run-time binding: only the pointers that the kind names are set.
    Tgeneric_zento_object* material = nullptr; ///< kinds 0 and 1
    fit_object* term = nullptr;                ///< kind 1
    /// The term list of the material's model (kind 1): marked changed when the term's value is sent.
    Tgeneric_list* term_list = nullptr;
    fit_object* layer = nullptr;               ///< kind 2
    Tgeneric_zento_object* spectrum = nullptr; ///< kind 3
    master_parameter_source* master = nullptr; ///< kind 4
    std::string formula;                       ///< used when variation is formula
    formula_tree compiled_formula;
    std::string name; ///< at most 30 characters; empty: the default name
    float factor = 1.0f;
    /// The slider window, made on demand by the slider family; released with the parameter.
    std::unique_ptr<platform::form> slider;

    /// The record: value, limits, variation, digits, the formula when variation is 1 and again when
    /// the kind is none, then from version 1.645 on (above) name and factor. Texts: 256-byte fields
    /// below version 1.62, chunked strings from 1.62 on. The kind is bound before loading.
    virtual void load(platform::config_stream& stream);
    virtual void store(platform::config_stream& stream);
    /// An edit of the fit-parameter grid in column 1 .. 7; true when taken.
    virtual bool set_cell(std::int32_t column, const std::string& text);
    /// `name`, or the source's name of the parameter.
    virtual std::string get_name();
    /// Reads value and digits from the source.
    virtual void get_value();
    /// Reads the value from the source; the digits stay.
    virtual void get_best_value();
    /// Writes the value into the source, without a limit check, and marks what must recompute.
    virtual void send_value();
    /// False, after "Object cannot be deleted - it is used by a fit parameter!", when the object is one
    /// this parameter is bound to.
    bool delete_ok(const list_object* object) override;

  protected:
    /// Reads digits and value of the source; false for an unbound kind.
    bool read_source(std::int32_t& read_digits, float& read_value);
};

/// The message of a refused deletion.
inline constexpr const char* used_by_fit_parameter_text = "Object cannot be deleted - it is used by a fit parameter!";

} // namespace framework
