// The fixture of the acquisition tests: the object windows' shared state, a spectrometer list owned by
// the test's main window, and the stream helpers of the records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/list/spectrometer_list.h"
#include "acquisition/spectrometers/generic_spectrometer.h"
#include "framework/objects/object_fixture.h"
#include "framework/objects/stream_version.h"
#include "platform/config_stream.h"
#include "platform/random.h"

namespace zento_test {

class acquisition_test : public object_test
{
  protected:
    void SetUp() override
    {
        object_test::SetUp();
        platform::set_random_seed(7);
    }

    /// A new object of the type, made as the New button does (before the selected row).
    acquisition::generic_spectrometer& add(const std::string& type)
    {
        const int r = list.selected_row();
        const int index = r >= 1 && r <= list.item_count() ? r - 1 : list.item_count();
        list.new_item(type);
        return *list.spectrometer(index);
    }

    /// The bytes of the list's item record at index, written at `version`.
    std::vector<std::uint8_t> item_bytes(int index, float version)
    {
        framework::scoped_write_version v(version);
        platform::config_stream s;
        list.store_action(index, s);
        return s.bytes();
    }

    acquisition::Tspectrometer_list list{&main};
};

inline std::vector<std::uint8_t> le32(std::uint32_t v)
{
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

/// A fixed field: the text, then zeros up to `size` bytes; with a length byte in front when `counted`.
inline std::vector<std::uint8_t> field(const std::string& text, std::size_t size, bool counted)
{
    std::vector<std::uint8_t> out;
    if (counted) out.push_back(std::uint8_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    out.resize(size, 0);
    return out;
}

inline std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace zento_test
