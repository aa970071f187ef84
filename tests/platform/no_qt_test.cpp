// The system's own code builds without Qt: only src/qt/ may include Qt headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(layering, no_qt_include_outside_the_qt_backend)
{
    const fs::path src = fs::path(ZENTO_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    // Matches class headers such as <QWidget> and module paths such as <QtGui/...>, with blanks
    // allowed around the hash. The lower-case form needs a slash, so "qt/..." is caught too: other
    // folders may not include from the backend folder.
    const std::regex qt_include(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]+|qt[a-z]*/|Qt[A-Za-z]+/))");
    std::vector<std::string> offenders;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        // Compares the first part of the path below src, so a folder named qt deeper down is still
        // scanned.
        if (*rel.begin() == "qt") continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, qt_include))
                offenders.push_back(rel.string() + ":" + std::to_string(n) + ": " + line);
    }
    // The list is built inside the message, which is evaluated on failure.
    EXPECT_TRUE(offenders.empty()) << [&] {
        std::string all;
        for (const auto& o : offenders)
            all += o + "\n";
        return all;
    }();
}

} // namespace
