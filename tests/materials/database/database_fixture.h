// A material list over a fresh database folder below the build folder, with helpers to add materials,
// answer the export's questions and read the folder.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/objects/database_root.h"
#include "materials/database/material_database.h"
#include "materials/list/df_list.h"
#include "materials/material_fixture.h"

namespace zento_test {

namespace fs = std::filesystem;
using materials::Tdf_list;

// Gives a test its own folder tree on disk and makes it the database root before the list reads
// its path. The list is built with the fixture object, before SetUp has set a root, so SetUp must
// set the root first and then have the list's database take the path again. TearDown undoes both
// the root and the folder.
class database_test : public material_test
{
  protected:
    void SetUp() override
    {
        material_test::SetUp();
        root = fs::path(ZENTO_BINARY_DIR) / ("database_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left, since tests compare the whole folder listing.
        fs::remove_all(root);
        for (const char* sub : {"materials", "coatings", "substrates"}) fs::create_directories(root / sub);
        framework::set_database_root(root.string());
        list.df_database->update_database_path();
    }
    void TearDown() override
    {
        framework::set_database_root("");
        fs::remove_all(root);
        // The read version is global, so it is reset here and no value reaches the next test.
        framework::read_version = 0.0f;
        material_test::TearDown();
    }
    materials::material_database& db() { return static_cast<materials::material_database&>(*list.df_database); }
    materials::TDielectric_function& add(const std::string& type, const std::string& caption)
    {
        list.new_item(type);
        // The new item stands last in the list.
        auto& m = *list.material(list.items.size() - 1);
        m.set_caption(caption);
        return m;
    }
    void answer_questions(const std::string& author, const std::string& comment)
    {
        // The export takes the author first and the comment second, so the answers must be queued
        // in this order.
        host().script_text(author);
        host().script_text(comment);
    }
    std::vector<std::string> lines_of(const fs::path& p)
    {
        // Binary mode keeps the carriage return, so lines compare as "Model\r".
        std::ifstream in(p, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::vector<std::string> folder_files()
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root / "materials")) names.push_back(e.path().filename().string());
        // The directory iterator gives no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path root;
    Tdf_list list{&main};
};

} // namespace zento_test
