#include "framework/text/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "framework/text/user_messages.h"

namespace framework {

std::string temp_file_name()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (!ec) {
        std::string pattern = (folder / "zenXXXXXX.tmp").string();
        const int fd = mkstemps(pattern.data(), 4);
        if (fd >= 0) {
            ::close(fd);
            return pattern;
        }
    }
    message_box("Warning - creation of temporary file failed");
    return {};
}

std::string program_file_path(std::string_view name)
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string folder = ec ? std::string("./") : exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + std::string(name);
}

bool file_exists(std::string_view name)
{
    const std::string path(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info
    {
    };
    const bool is_file = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return is_file;
}

} // namespace framework
