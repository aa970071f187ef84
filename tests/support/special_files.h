// Things that stand at a path without being a regular file: what readers must refuse without waiting
// and saves must leave as they are.
#pragma once
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace zento_test {

struct special_file {
    const char* what;
    std::string path;
    mode_t kind; // S_IFIFO, S_IFCHR, ...
};

/// Makes in `folder` a FIFO, a bound socket and, where this user may, a character device with the
/// numbers of /dev/zero (reading it never ends). Rows that cannot be made are left out.
inline std::vector<special_file> make_special_files(const std::string& folder)
{
    std::vector<special_file> made;
    const std::string fifo = folder + "/fifo";
    if (::mkfifo(fifo.c_str(), 0666) == 0) made.push_back({"FIFO", fifo, S_IFIFO});
    const std::string device = folder + "/zero";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0) made.push_back({"device node", device, S_IFCHR});
    const std::string socket_path = folder + "/socket";
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (s >= 0 && socket_path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
        if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            made.push_back({"socket", socket_path, S_IFSOCK});
    }
    if (s >= 0) ::close(s);
    return made;
}

/// The special files of make_special_files and the system's own /dev/zero, for readers (reading
/// never changes a device).
inline std::vector<special_file> special_files_to_read(const std::string& folder)
{
    std::vector<special_file> all = make_special_files(folder);
    all.push_back({"/dev/zero", "/dev/zero", S_IFCHR});
    all.push_back({"folder", folder, S_IFDIR});
    return all;
}

/// The kind and permissions of what stands at `path` (symbolic links not followed), 0 when nothing.
inline mode_t mode_at(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

} // namespace zento_test
