// The members of the automation interface as one table: each entry's name, kind, argument and result
// types, its index guard, lock and model marks, and the call that carries it out.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace application {

class Tzentoole;

/// The three types a member passes: int32, float32 and text (UTF-8).
enum class automation_type { int32, float32, text };
using automation_value = std::variant<std::int32_t, float, std::string>;
using automation_args = std::span<const automation_value>;

/// A property read, a property write (the new value is its last argument) or a method.
enum class member_kind { get, put, method };

/// The ways a call fails; each has its error name on the bus.
enum class automation_failure { index_out_of_range, failed, invalid_args, fit_running, no_user, busy };

class automation_error : public std::runtime_error
{
  public:
    automation_error(automation_failure kind, const std::string& message)
        : std::runtime_error(message), kind(kind)
    {
    }
    automation_failure kind;
};

/// The message of a list whose index lies outside it (`index` 0-based, as the list counts).
std::string list_index_message(std::int64_t index);

struct automation_member
{
    std::string name;
    member_kind kind = member_kind::method;
    /// The arguments in order; a put's value comes last.
    std::vector<automation_type> args;
    /// The result of a get; none for puts and methods.
    std::optional<automation_type> result;
    /// Guarded: the first argument is a 1-based index tested against 1..count(); outside, the call
    /// succeeds without effect (an empty text or 0).
    std::function<std::int32_t(Tzentoole&)> count;
    /// Does nothing while the automation lock is set.
    bool lock = false;
    /// Reads or changes materials, layers, spectra, fit or master parameters: refused while a fit runs.
    bool model = false;
    std::function<automation_value(Tzentoole&, automation_args)> call;

    bool guarded() const { return static_cast<bool>(count); }
    /// The name on the bus: a put is put_<name>.
    std::string bus_name() const { return kind == member_kind::put ? "put_" + name : name; }
};

/// Arguments by position, typed as the table says.
inline std::int32_t int_arg(automation_args a, std::size_t i)
{
    return std::get<std::int32_t>(a[i]);
}
inline float float_arg(automation_args a, std::size_t i)
{
    return std::get<float>(a[i]);
}
inline const std::string& text_arg(automation_args a, std::size_t i)
{
    return std::get<std::string>(a[i]);
}

/// A client's double as float32: rounded to the nearest; a non-finite value or one beyond the float
/// range is refused (invalid_args).
float float32_argument(double value);

/// The empty value of a type (0, 0.0f or "").
automation_value empty_value(automation_type type);

/// The members in the interface's table order.
const std::vector<automation_member>& automation_members();

} // namespace application
