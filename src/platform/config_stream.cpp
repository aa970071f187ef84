#include "platform/config_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace platform {

namespace {
template <typename T> void put_le(std::vector<std::uint8_t>& out, T v)
{
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T)); // x86-64 and ARM64 are little-endian, as the files are
    out.insert(out.end(), b, b + sizeof(T));
}
} // namespace

void config_stream::write_int32(std::int32_t v) { put_le(data_, v); }
void config_stream::write_int16(std::int16_t v) { put_le(data_, v); }
void config_stream::write_byte(std::uint8_t v) { data_.push_back(v); }
void config_stream::write_float32(float v) { put_le(data_, v); }
void config_stream::write_bytes(std::span<const std::uint8_t> bytes)
{
    data_.insert(data_.end(), bytes.begin(), bytes.end());
}
void config_stream::write_bytes(std::string_view bytes)
{
    data_.insert(data_.end(), bytes.begin(), bytes.end());
}
void config_stream::write_fixed(std::string_view bytes, std::size_t length, std::uint8_t fill)
{
    const std::size_t n = std::min(bytes.size(), length);
    data_.insert(data_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    data_.insert(data_.end(), length - n, fill);
}

void config_stream::require(std::size_t n) const
{
    if (n > remaining()) throw stream_error("Read beyond end of stream");
}

std::int32_t config_stream::read_int32()
{
    require(4);
    std::int32_t v;
    std::memcpy(&v, data_.data() + pos_, 4);
    pos_ += 4;
    return v;
}
std::int16_t config_stream::read_int16()
{
    require(2);
    std::int16_t v;
    std::memcpy(&v, data_.data() + pos_, 2);
    pos_ += 2;
    return v;
}
std::uint8_t config_stream::read_byte()
{
    require(1);
    return data_[pos_++];
}
float config_stream::read_float32()
{
    require(4);
    float v;
    std::memcpy(&v, data_.data() + pos_, 4);
    pos_ += 4;
    return v;
}
std::vector<std::uint8_t> config_stream::read_bytes(std::size_t n)
{
    require(n);
    std::vector<std::uint8_t> out(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                  data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
}
std::string config_stream::read_string_bytes(std::size_t n)
{
    require(n);
    std::string out(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return out;
}
void config_stream::skip(std::size_t n)
{
    require(n);
    pos_ += n;
}
void config_stream::seek(std::size_t pos)
{
    if (pos > data_.size()) throw stream_error("Seek beyond end of stream");
    pos_ = pos;
}

namespace {

// A save goes to the file a symbolic link names (also a target that does not exist yet), so that the
// link stays a link. Relative targets count from the link's own folder.
std::string save_target(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
            throw stream_error("Cannot write file " + path + ": its symbolic link cannot be read");
        target.resize(static_cast<std::size_t>(n));
        const auto slash = path.rfind('/');
        path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    throw stream_error("Cannot write file " + path + ": too many symbolic links");
}

// Throws unless `target` is missing or a regular file this user may write; gives the existing file's
// status in `old_file`.
bool check_save_target(const std::string& target, struct stat& old_file)
{
    if (::lstat(target.c_str(), &old_file) != 0) {
        if (errno == ENOENT) return false;
        throw stream_error("Cannot write file " + target + ": " + std::strerror(errno));
    }
    if (!S_ISREG(old_file.st_mode)) throw stream_error("Cannot write file " + target + ": it is no regular file");
    // The effective ids decide, as they do for an open; root may write a read-only file.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw stream_error("Cannot write file " + target + ": it is write-protected");
    return true;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void sync_folder(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

std::vector<std::uint8_t> read_file_bytes(const std::string& path, std::size_t max_size)
{
    // Only regular files are opened: opening a FIFO waits for a writer, opening a device may act on it
    // and reading one may never end. The kind is checked before the open, and O_NONBLOCK keeps the open
    // from waiting should the name change kind in between; the descriptor's own kind decides.
    const std::string not_regular = "Cannot open file " + path + ": it is no regular file";
    if (is_special_file(path)) throw stream_error(not_regular);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw stream_error("Cannot open file " + path);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw stream_error(not_regular);
    }
    // A regular file is read with ordinary blocking reads (a file on a network share may be slow).
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const std::string too_large =
        "Cannot read file " + path + ": it is larger than " + std::to_string(max_size >> 20) + " MB";
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > max_size) {
        ::close(fd);
        throw stream_error(too_large);
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            throw stream_error("Cannot read file " + path);
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > max_size) {
            ::close(fd);
            throw stream_error(too_large);
        }
        bytes.insert(bytes.end(), block, block + n);
    }
    ::close(fd);
    return bytes;
}

std::string read_file_text(const std::string& path, std::size_t max_size)
{
    const std::vector<std::uint8_t> bytes = read_file_bytes(path, max_size);
    return std::string(bytes.begin(), bytes.end());
}

config_stream config_stream::from_file(const std::string& path) { return config_stream(read_file_bytes(path)); }

void config_stream::save_to_file(const std::string& path) const { write_file_atomically(path, data_); }

void write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const std::string target = save_target(path);
    struct stat old_file {};
    const bool replaces = check_save_target(target, old_file);
    const std::string folder = extract_file_path(target);
    // mkstemp makes the temporary file exclusively (O_EXCL, so a planted link is not followed) under an
    // unpredictable name beside the target, so that the rename stays within one file system. A name
    // too long for the folder is cut to leave room for the random part.
    std::string base = extract_file_name(target);
    if (base.size() > NAME_MAX - 8) base.resize(NAME_MAX - 8);
    std::string tmp = folder + base + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) throw stream_error("Cannot create file " + path + ": " + std::strerror(errno));
    bool ok = write_all(fd, bytes);
    // The file keeps the owner and permissions of the one it replaces (without set-id bits); a new one
    // gets rw-r--r--, not mkstemp's 0600.
    if (replaces && (old_file.st_uid != ::geteuid() || old_file.st_gid != ::getegid()))
        (void)::fchown(fd, old_file.st_uid, old_file.st_gid);
    if (ok) ok = ::fchmod(fd, replaces ? (old_file.st_mode & 0777) : 0644) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    try {
        if (!ok) throw stream_error("Cannot write file " + path);
        // The target may have changed kind while the file was written.
        struct stat now {};
        check_save_target(target, now);
        if (std::rename(tmp.c_str(), target.c_str()) != 0)
            throw stream_error("Cannot write file " + path + ": " + std::strerror(errno));
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    sync_folder(folder);
}

void write_file_atomically(const std::string& path, std::string_view bytes)
{
    write_file_atomically(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace platform
