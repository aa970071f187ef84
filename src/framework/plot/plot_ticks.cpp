/*
 * Chooses tick spacings for linear axes and formats their labels. tick_spacing starts from a power
 * of ten near the range and tries finer or coarser steps; for each candidate, tick_decimals finds
 * the decimals that tell neighbouring labels apart, and labels_fit measures the resulting labels
 * against the room between ticks. Both walk the axis from first_tick, so they test the same tick
 * positions.
 */
#include "framework/plot/plot_ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/plot/vector_text.h"
#include "framework/text/number_text.h"

namespace framework {

namespace {

/// A double as a float for the number formatting, saturated at the float range.
float as_float(double v)
{
    constexpr double big = std::numeric_limits<float>::max();
    // NaN has to be handled before the clamp, which would pass it through; limiting the rest keeps
    // the narrowing cast defined.
    if (std::isnan(v)) return 0;
    return static_cast<float>(std::clamp(v, -big, big));
}

std::string strip_leading_blanks(std::string s)
{
    const std::size_t at = s.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : s.substr(at);
}

bool has_nonzero_digit(const std::string& s)
{
    return s.find_first_of("123456789") != std::string::npos;
}

std::string formatted(double value, int decimals)
{
    // The limit of 60 keeps the width d + 3 within a std::uint8_t.
    const int d = std::clamp(decimals, 0, 60);
    return real_to_string(as_float(value), static_cast<std::uint8_t>(d + 3), d);
}

// Every tick walk is bounded: the spacing is at least a fortieth (automatic: about a fifth) of the
// range, so no honest axis has more ticks than this.
constexpr int max_ticks = 10000;

bool labels_fit(double q, int d, double lo, double hi, double factor, double length, double height)
{
    tvector_text probe(1, 0, 0, "", static_cast<float>(height), 0, 0, 0);
    double widest = 0;
    double v = first_tick(lo, hi, q);
    // The small tolerance keeps the last tick when repeated addition has carried v slightly past
    // the end.
    for (int i = 0; i < max_ticks && v <= hi + 1e-5 * (hi - lo); ++i, v += q)
        widest = std::max(widest, vector_text_width(probe, tick_label(v, factor, d)));
    // The right side is the distance between ticks: a length of 100 mm, a range of 10 and a step
    // of 2 give 20 mm, so the widest label must stay below about 15.4 mm.
    return 1.3 * widest < length * q / (hi - lo);
}

} // namespace

double first_tick(double value, double reference, double step)
{
    // Truncation goes towards zero, so the result may lie outside the axis: from 3 up to 10 with
    // step 2 it gives 2, which is moved to 4, while from -3 upwards it gives -2, which already
    // lies inside.
    const double r = std::trunc(value / step) * step;
    if (value < reference) return r >= value ? r : r + step;
    return r <= value ? r : r - step;
}

std::string tick_label(double value, double factor, int decimals)
{
    std::string s = strip_leading_blanks(formatted(value / factor, decimals));
    if (!s.empty() && s[0] == '-' && !has_nonzero_digit(s)) s.erase(0, 1);
    return s;
}

std::string factor_prefix(double factor)
{
    const std::string e = strip_leading_blanks(real_to_string(as_float(std::log10(factor)), 3, 0));
    // The carets are the superscript markup of tvector_text; a factor of 1000 gives "10^3^ ".
    return e == "0" ? std::string() : "10^" + e + "^ ";
}

int tick_decimals(double q, double minimum, double maximum, double factor)
{
    const double lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
    for (int d = 0; d < max_tick_decimals; ++d) {
        bool enough = true;
        double v = first_tick(lo, hi, q);
        for (int i = 0; i < max_ticks && enough && v <= hi - q; ++i, v += q) {
            const std::string a = formatted(v / factor, d), b = formatted((v + q) / factor, d);
            // The digit test also rejects a pair such as "-0.0" and "0.0", which differ as strings
            // but both read as zero.
            if (a == b || (!has_nonzero_digit(a) && !has_nonzero_digit(b))) enough = false;
        }
        if (enough) return d;
    }
    return max_tick_decimals;
}

double tick_spacing(std::uint8_t, std::int16_t& decimals, double minimum, double maximum, double factor,
                    double offset, double length, double height)
{
    (void)offset;
    const double lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
    double r = hi - lo;
    if (!(std::abs(r) >= 1e-20) || !std::isfinite(r)) r = 1;
    const double k = std::trunc(std::log10(r));
    double q = std::pow(10.0, k - 2);
    // Ends with r between q and 10 q: a range of 50 tries 1, then stops at 10 because 10 * 10 is
    // not below 50.
    do
        q *= 10;
    while (10 * q < r);

    // The labels are measured against the range actually drawn.
    const double span_hi = hi - lo >= 1e-20 ? hi : lo + r;
    auto dec = [&](double step) { return tick_decimals(step, lo, span_hi, factor); };
    auto fit = [&](double step, int d) { return labels_fit(step, d, lo, span_hi, factor, length, height); };

    int d = dec(q);
    if (fit(q, d)) {
        // Fewer than five steps calls for a finer spacing. A range of 30 with q = 10 goes to 5; a
        // range of 20 would have only four steps of 5, so 2 is tried and 5 is kept if those labels
        // do not fit.
        if (std::trunc(r / q) < 5) {
            const double half = q / 2;
            d = dec(half);
            if (fit(half, d)) {
                if (std::trunc(r / half) >= 5) {
                    q = half;
                } else {
                    const double fifth = q / 5;
                    d = dec(fifth);
                    q = fit(fifth, d) ? fifth : half;
                }
            }
        }
    } else {
        const double twice = 2 * q;
        d = dec(twice);
        // The step of 5 q is the last resort and is taken without measuring its labels.
        q = fit(twice, d) ? twice : 5 * q;
    }
    // Computed anew because d may belong to a candidate that was rejected.
    decimals = static_cast<std::int16_t>(dec(q));
    return q;
}

} // namespace framework
