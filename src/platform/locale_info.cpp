/*
 * Reads number, date and time formats out of a C library locale object and builds texts with them.
 * Each locale_formats shares ownership of a handle that keeps the locale and the name of its code
 * set; the constructor fills the format texts from it, and format_date_time goes back to the same
 * handle. The free functions work on the system instance, which is created on first use and then
 * kept. general_float_text lays out its digits itself and takes nothing but the separator from the
 * locale.
 */
#include "platform/locale_info.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

// Owns the locale object. Copies of a locale_formats share one handle, so the locale is freed when
// the last copy goes.
struct locale_formats::handle {
    locale_t loc = static_cast<locale_t>(0);
    std::string codeset;
    ~handle()
    {
        if (loc) freelocale(loc);
    }
};

namespace {

bool is_ascii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool is_utf8_codeset(const std::string& codeset)
{
    return codeset == "UTF-8" || codeset == "utf8" || codeset == "UTF8" || codeset == "utf-8";
}

// The locale's texts are in its own code set; the program's texts are UTF-8.
std::string to_utf8(std::string_view text, const std::string& codeset)
{
    // Text that needs no conversion, or whose code set has no name, comes back byte for byte, as
    // it does when iconv knows no such code set.
    if (is_ascii(text) || is_utf8_codeset(codeset) || codeset.empty()) return std::string(text);
    iconv_t cd = iconv_open("UTF-8", codeset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out(text.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(text.data());
    std::size_t src_left = text.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    // Four output bytes per input byte always suffice; a byte that does not convert is dropped.
    while (src_left > 0 && iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) {
        // iconv has already moved src up to the input it could not convert, so skipping one byte
        // resumes right behind it with the output so far kept.
        ++src;
        --src_left;
    }
    iconv_close(cd);
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

std::string format_tm(const char* pattern, const std::tm& t, locale_t loc)
{
    // An empty pattern would make strftime_l return 0 at every buffer size.
    if (!*pattern) return {};
    // The buffer doubles from 64 to 4096 bytes, seven tries at most; a text that still does not
    // fit comes back empty.
    std::string buffer(64, '\0');
    // strftime returns 0 both for "too small" and for an empty result: stop growing at a sane size.
    while (buffer.size() <= 4096) {
        const std::size_t n = strftime_l(buffer.data(), buffer.size(), pattern, &t, loc);
        if (n > 0) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

} // namespace

locale_formats::locale_formats(std::shared_ptr<handle> h) : handle_(std::move(h))
{
    const locale_t loc = handle_->loc;
    // The code set has to be read first, because the conversions below depend on it.
    handle_->codeset = nl_langinfo_l(CODESET, loc);
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    decimal_separator_ = to_utf8(*radix ? radix : ".", handle_->codeset);
    short_date_format_ = to_utf8(nl_langinfo_l(D_FMT, loc), handle_->codeset);
    long_time_format_ = to_utf8(nl_langinfo_l(T_FMT, loc), handle_->codeset);
}

const locale_formats& locale_formats::system()
{
    static const locale_formats formats = [] {
        auto h = std::make_shared<handle>();
        h->loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        // Category by category, so that one unknown locale name in the environment spoils only its own
        // category; newlocale keeps the base intact when it fails.
        for (int mask : {LC_CTYPE_MASK, LC_NUMERIC_MASK, LC_TIME_MASK}) {
            if (!h->loc) break;
            // On success newlocale has taken over the old object, so the old value must be neither
            // used nor freed again.
            if (locale_t l = newlocale(mask, "", h->loc)) h->loc = l;
        }
        // A duplicate is needed here because the handle frees its locale, which is not allowed for
        // LC_GLOBAL_LOCALE itself.
        if (!h->loc) h->loc = duplocale(LC_GLOBAL_LOCALE);
        return locale_formats(std::move(h));
    }();
    return formats;
}

std::optional<locale_formats> locale_formats::named(const std::string& name)
{
    auto h = std::make_shared<handle>();
    // Without a base, the categories outside the mask come from the "C" locale.
    h->loc = newlocale(LC_CTYPE_MASK | LC_NUMERIC_MASK | LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!h->loc) return std::nullopt;
    return locale_formats(std::move(h));
}

date_time_texts locale_formats::format_date_time(const std::tm& local_time) const
{
    return {to_utf8(format_tm(short_date_format_.c_str(), local_time, handle_->loc), handle_->codeset),
            to_utf8(format_tm(long_time_format_.c_str(), local_time, handle_->loc), handle_->codeset)};
}

const std::string& decimal_separator() { return locale_formats::system().decimal_separator(); }

date_time_texts format_date_time(const std::tm& local_time)
{
    return locale_formats::system().format_date_time(local_time);
}

date_time_texts format_current_date_time()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return format_date_time(local);
}

std::string general_float_text(double value) { return general_float_text(value, decimal_separator()); }

std::string general_float_text(double value, std::string_view separator)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero compares equal to 0 as well, so it loses its sign here.
    if (value == 0) return "0";
    // 15 significant digits, correctly rounded, independent of the process locale.
    char buf[64];
    // One digit before the point and 14 after it make 15. Rounding happens here, before the
    // notation is chosen: 999999999999999.9 becomes 1.00000000000000e+15 and so ends up as "1E15".
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    const bool negative = sci.front() == '-';
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::string_view exp_text = sci.substr(e + 1);
    // from_chars does not accept a leading plus sign.
    if (exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent >= 0) {
            // 1234.5 has digits "12345" and exponent 3, so four digits go before the separator.
            // 1500 has digits "15" left after trimming, and two zeros are put back.
            const std::size_t int_digits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= int_digits) {
                out += digits;
                out.append(int_digits - digits.size(), '0');
            } else {
                out += digits.substr(0, int_digits);
                out += separator;
                out += digits.substr(int_digits);
            }
        } else {
            out += '0';
            out += separator;
            // 0.00015 has digits "15" and exponent -4, so three zeros follow the separator.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits.front();
    if (digits.size() > 1) {
        out += separator;
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

} // namespace platform
