// A binary stream of little-endian numbers and fixed byte fields, as the configuration and object
// files store them. A read past the end throws stream_error and leaves the position unchanged.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace platform {

class config_stream {
public:
    config_stream() = default;
    /// A stream for reading the given bytes.
    explicit config_stream(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}

    // Writing appends at the end.
    void write_int32(std::int32_t v);
    void write_int16(std::int16_t v);
    void write_byte(std::uint8_t v);
    void write_float32(float v);
    void write_bytes(std::span<const std::uint8_t> bytes);
    void write_bytes(std::string_view bytes);
    /// Exactly `length` bytes: the given bytes, cut or filled with `fill`.
    void write_fixed(std::string_view bytes, std::size_t length, std::uint8_t fill = 0);

    // Reading advances the read position.
    std::int32_t read_int32();
    std::int16_t read_int16();
    std::uint8_t read_byte();
    float read_float32();
    std::vector<std::uint8_t> read_bytes(std::size_t n);
    /// `n` raw bytes as a byte string (no conversion of the text's code page).
    std::string read_string_bytes(std::size_t n);
    void skip(std::size_t n);

    /// Throws stream_error unless `n` more bytes can be read: check counts from the file before
    /// allocating for them.
    void require(std::size_t n) const;
    std::size_t remaining() const noexcept { return data_.size() - pos_; }
    bool at_end() const noexcept { return pos_ >= data_.size(); }
    std::size_t position() const noexcept { return pos_; }
    void seek(std::size_t pos);

    const std::vector<std::uint8_t>& bytes() const noexcept { return data_; }
    std::size_t size() const noexcept { return data_.size(); }

    /// Reads a whole file; throws stream_error when it cannot be read.
    static config_stream from_file(const std::string& path);
    /// Writes the bytes through a temporary file in the same folder that is renamed over the target
    /// only when everything was written; throws stream_error on failure, the old file kept.
    void save_to_file(const std::string& path) const;

private:
    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 0;
};

/// The largest file a reader takes, far above any real one.
inline constexpr std::size_t max_file_size = std::size_t{256} << 20;

/// The one checked open for reading: the whole of a regular file (never a FIFO, device, socket or
/// folder, which are refused without waiting), at most `max_size` bytes; throws stream_error with the
/// reason when it cannot be read.
std::vector<std::uint8_t> read_file_bytes(const std::string& path, std::size_t max_size = max_file_size);
/// read_file_bytes as a byte string.
std::string read_file_text(const std::string& path, std::size_t max_size = max_file_size);

/// The one atomic writer. Writes `bytes` to `path` through an exclusively made temporary file beside
/// the target, renamed over it only when everything was written and synced. A symbolic link is saved
/// through to its target; a target that is no regular file, or one this user may not write, is refused.
/// Throws stream_error with the reason, the old file kept and no temporary file left.
void write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes);
/// write_file_atomically of a byte string.
void write_file_atomically(const std::string& path, std::string_view bytes);

} // namespace platform
