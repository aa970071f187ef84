// The system's number, date and time formats, read from the C library's locale data of the user's
// environment (LANG, LC_ALL, LC_NUMERIC, LC_TIME) without changing the process's locale.
#pragma once
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct date_time_texts {
    std::string date; ///< in the short date format
    std::string time; ///< in the long time format
};

/// One locale's formats. Texts are UTF-8; the date and time formats are strftime patterns.
class locale_formats {
public:
    /// The formats of the user's environment, read once; the "C" locale's when the environment names
    /// a locale the system does not have.
    static const locale_formats& system();
    /// The formats of a named locale such as "de_DE.UTF-8"; nullopt when the system does not have it.
    static std::optional<locale_formats> named(const std::string& name);

    const std::string& decimal_separator() const noexcept { return decimal_separator_; }
    const std::string& short_date_format() const noexcept { return short_date_format_; }
    const std::string& long_time_format() const noexcept { return long_time_format_; }

    /// The date and time of a broken-down local time in this locale's formats.
    date_time_texts format_date_time(const std::tm& local_time) const;

private:
    struct handle;
    explicit locale_formats(std::shared_ptr<handle> h);
    std::shared_ptr<handle> handle_;
    std::string decimal_separator_, short_date_format_, long_time_format_;
};

/// The system's decimal separator.
const std::string& decimal_separator();

/// The date and time texts of `local_time` in the system's formats.
date_time_texts format_date_time(const std::tm& local_time);
/// The current local date and time in the system's formats.
date_time_texts format_current_date_time();

/// The shortest general text of `value` with up to 15 significant digits: fixed notation while the
/// decimal exponent lies in -4 .. 14 (0.0001 <= |value| < 1e15 after rounding), else scientific as
/// mantissa, "E", "-" for negative exponents and the exponent's digits ("1E15", "1.5E-5"); no trailing
/// zeros; "0" for zero, "NAN", "INF" and "-INF" for the non-finite values. The separator is the
/// system's unless given.
std::string general_float_text(double value);
std::string general_float_text(double value, std::string_view separator);

} // namespace platform
