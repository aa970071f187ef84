/*
 * Checks how numbers, dates and times turn into text. Numbers go through general_float_text with
 * an explicit separator, and once with the separator of the running system. Dates go through
 * locale_formats loaded by name, and one shared sample time makes the C, German and US results
 * comparable. The compiled_locales fixture builds its two locales before its first test and points
 * LOCPATH at them while a test runs, so load() belongs inside tests of that fixture.
 */
#include "platform/locale_info.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// POSIX leaves this declaration to the program. posix_spawnp takes it below, so localedef runs
// with the environment of the test.
extern char** environ;

namespace {

struct float_text_case {
    double value;
    const char* text;
};

TEST(general_float_text, follows_the_general_format_with_15_digits)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The rows sit on both sides of each switch between plain and exponent form. Fifteen integer
    // digits stay plain while 1e15, which needs sixteen, becomes 1E15; 0.0001 stays plain while
    // 0.00009 becomes 9E-5. Trailing zeros go, so 0.30000000000000004 rounds at 15 digits to 0.3,
    // and negative zero loses its sign.
    const float_text_case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {10.0, "10"},
        {12.34, "12.34"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"}, // rounds to 16 integer digits
        {1.5e20, "1.5E20"},
        {-1.23456789012345678e100, "-1.23456789012346E100"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00009, "9E-5"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {5e-324, "4.94065645841247E-324"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {0.30000000000000004, "0.3"},
        {2.31001f, "2.31000995635986"}, // a stored float shows its widened value
        {std::nan(""), "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::general_float_text(c.value, "."), c.text) << c.text;
    // The separator replaces the point in both forms, before an exponent too.
    EXPECT_EQ(platform::general_float_text(-1234.5, ","), "-1234,5");
    EXPECT_EQ(platform::general_float_text(1.5e-9, ","), "1,5E-9");
}

TEST(general_float_text, uses_the_system_separator)
{
    // The expected text is built from the reported separator, so the test holds whatever locale
    // the machine runs in.
    const std::string& sep = platform::decimal_separator();
    ASSERT_FALSE(sep.empty());
    EXPECT_EQ(platform::general_float_text(0.5), "0" + sep + "5");
}

// Day 7 and month 3 differ, so a swapped order shows, and the one-digit values show zero padding.
// The hour 14 tells a 24-hour clock from a 12-hour one.
std::tm sample_time()
{
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so this date is 7 March 2026.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2; // March
    t.tm_mday = 7;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    // 6 is Saturday, counted from Sunday as 0. It is set by hand because filling the other fields
    // does not derive it.
    t.tm_wday = 6;
    return t;
}

TEST(locale_formats, c_locale_formats)
{
    const auto c = platform::locale_formats::named("C");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->decimal_separator(), ".");
    EXPECT_EQ(c->short_date_format(), "%m/%d/%y");
    EXPECT_EQ(c->long_time_format(), "%H:%M:%S");
    const auto texts = c->format_date_time(sample_time());
    EXPECT_EQ(texts.date, "03/07/26");
    EXPECT_EQ(texts.time, "14:05:09");
    // An unknown locale name gives an empty result instead of falling back to the C formats.
    EXPECT_FALSE(platform::locale_formats::named("xx_NOWHERE.UTF-8"));
}

TEST(locale_formats, system_formats_give_texts_for_now)
{
    const auto& sys = platform::locale_formats::system();
    EXPECT_FALSE(sys.short_date_format().empty());
    EXPECT_FALSE(sys.long_time_format().empty());
    const auto now = platform::format_current_date_time();
    EXPECT_FALSE(now.date.empty());
    EXPECT_FALSE(now.time.empty());
    // Both sides format the fixed sample, because two readings of the clock could fall on
    // different days.
    EXPECT_EQ(platform::format_date_time(sample_time()).date, sys.format_date_time(sample_time()).date);
}

// Compiles locales from the C library's sources once into the build folder, since a test machine may
// have none installed beyond "C".
class compiled_locales : public ::testing::Test {
protected:
    // Each locale is built in a private staging folder and then renamed into place, so a parallel
    // test process does not meet a half-written locale under the final name. A later run finds
    // LC_TIME there and skips the build.
    static void SetUpTestSuite()
    {
        const std::filesystem::path root = std::filesystem::path(ZENTO_BINARY_DIR) / "test_locales";
        for (const char* name : {"de_DE", "en_US"}) {
            const auto target = root / (std::string(name) + ".UTF-8");
            if (std::filesystem::exists(target / "LC_TIME")) continue;
            std::filesystem::create_directories(root);
            std::string staging = (root / "staging_XXXXXX").string();
            // mkdtemp overwrites the XXXXXX in the string itself, hence the writable data().
            // Returning here leaves locpath_ empty, which makes SetUp skip the tests.
            if (!mkdtemp(staging.data())) return;
            const std::string out = staging + "/" + name + ".UTF-8";
            std::string i = name, f = "UTF-8";
            const char* argv[] = {"localedef", "-i", i.c_str(), "-f", f.c_str(), out.c_str(), nullptr};
            pid_t pid = 0;
            // Starts as a failure, so the rename below is skipped when localedef cannot be started
            // at all.
            int status = -1;
            if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
                waitpid(pid, &status, 0);
            std::error_code ec;
            if (status == 0) std::filesystem::rename(out, target, ec); // another test process may have won
            // The error code keeps a failed cleanup from throwing out of the suite's setup.
            std::filesystem::remove_all(staging, ec);
        }
        locpath_ = root.string();
    }
    void SetUp() override
    {
        if (locpath_.empty()) GTEST_SKIP() << "localedef unavailable";
        // The C library looks in LOCPATH for locale files, so this must be set before load() is
        // called.
        setenv("LOCPATH", locpath_.c_str(), 1);
    }
    void TearDown() override { unsetenv("LOCPATH"); }
    static std::optional<platform::locale_formats> load(const char* name)
    {
#if defined(__SANITIZE_ADDRESS__)
        // The C library keeps a small copy of LOCPATH for good when it opens a locale through it.
        __lsan::ScopedDisabler glibc_keeps_locpath;
#endif
        auto l = platform::locale_formats::named(name);
        // ADD_FAILURE is used because an ASSERT cannot return from a function with a result. The
        // empty optional goes back, and the caller's ASSERT_TRUE ends the test.
        if (!l) ADD_FAILURE() << "locale " << name << " not built (is the locales package installed?)";
        return l;
    }
    static inline std::string locpath_;
};

TEST_F(compiled_locales, german_uses_comma_and_day_first)
{
    const auto de = load("de_DE.UTF-8");
    ASSERT_TRUE(de);
    EXPECT_EQ(de->decimal_separator(), ",");
    const auto texts = de->format_date_time(sample_time());
    EXPECT_EQ(texts.date, "07.03.2026");
    EXPECT_EQ(texts.time, "14:05:09");
}

TEST_F(compiled_locales, us_english_uses_point_month_first_and_twelve_hours)
{
    const auto us = load("en_US.UTF-8");
    ASSERT_TRUE(us);
    EXPECT_EQ(us->decimal_separator(), ".");
    const auto texts = us->format_date_time(sample_time());
    EXPECT_EQ(texts.date, "03/07/2026");
    // Hour 14 becomes 02 with PM, still padded to two digits.
    EXPECT_EQ(texts.time, "02:05:09 PM");
}

} // namespace
