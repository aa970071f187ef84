#include "platform/config_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

config_stream config_stream::from_file(const std::string& path)
{
    // Read through the descriptor, so that a folder or a failing read is an error and not an empty
    // or cut stream. Only regular files are opened: opening a FIFO waits for a writer, and opening a
    // device may act on it. The kind is checked before the open, and O_NONBLOCK keeps the open from
    // waiting should the name change kind in between; the descriptor's own kind decides.
    const std::string not_regular = "Cannot open file " + path + ": it is no regular file";
    if (is_special_file(path)) throw stream_error(not_regular);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw stream_error("Cannot open file " + path);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw stream_error(not_regular);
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
        bytes.insert(bytes.end(), block, block + n);
    }
    ::close(fd);
    return config_stream(std::move(bytes));
}

void config_stream::save_to_file(const std::string& path) const { write_file_atomically(path, data_); }

void write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::string tmp = path + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) throw stream_error("Cannot create file " + path);
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The file keeps the permissions of the one it replaces; a new one gets rw-r--r--, not mkstemp's 0600.
    struct stat old_file {};
    const mode_t mode = ::stat(path.c_str(), &old_file) == 0 ? (old_file.st_mode & 07777) : 0644;
    if (ok) (void)fchmod(fd, mode);
    if (ok) ok = fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw stream_error("Cannot write file " + path);
    }
}

} // namespace platform
