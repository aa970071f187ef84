// A test fixture that runs its tests with the C library's numeric locale set to German (decimal
// comma), compiled once into the build folder since a test machine may have only "C" installed.
#pragma once
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zento_test {

class comma_locale : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        const std::filesystem::path root = std::filesystem::path(ZENTO_BINARY_DIR) / "test_locales";
        const auto target = root / "de_DE.UTF-8";
        if (!std::filesystem::exists(target / "LC_NUMERIC")) {
            std::error_code ec;
            std::filesystem::create_directories(root, ec);
            std::string staging = (root / "staging_XXXXXX").string();
            if (!mkdtemp(staging.data())) return;
            const std::string out = staging + "/de_DE.UTF-8";
            const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", out.c_str(), nullptr};
            pid_t pid = 0;
            int status = -1;
            if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
                waitpid(pid, &status, 0);
            if (status == 0) std::filesystem::rename(out, target, ec); // another test may have won
            std::filesystem::remove_all(staging, ec);
        }
        locpath_ = root.string();
    }

    void SetUp() override
    {
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        setenv("LOCPATH", locpath_.c_str(), 1);
        bool switched = false;
        {
#if defined(__SANITIZE_ADDRESS__)
            // The C library keeps a small copy of LOCPATH for good when it opens a locale through it.
            __lsan::ScopedDisabler glibc_keeps_locpath;
#endif
            switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        }
        if (!switched || std::strcmp(std::localeconv()->decimal_point, ",") != 0)
            GTEST_SKIP() << "no locale with a decimal comma (localedef and the locales package needed)";
    }

    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, saved_.c_str());
        unsetenv("LOCPATH");
    }

  private:
    static inline std::string locpath_;
    std::string saved_;
};

} // namespace zento_test
