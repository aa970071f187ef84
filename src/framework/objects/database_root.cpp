/*
 * Holds one string for the whole process in a function-local static, created on first use.
 */
#include "framework/objects/database_root.h"

namespace framework {

namespace {
std::string& root_text()
{
    static std::string root;
    return root;
}
} // namespace

const std::string& database_root()
{
    return root_text();
}

void set_database_root(std::string root)
{
    root_text() = std::move(root);
}

} // namespace framework
