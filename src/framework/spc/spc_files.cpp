#include "framework/spc/spc_files.h"

#include <span>

#include "framework/spc/sp_format.h"
#include "framework/spc/spc_format.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/config_stream.h"
#include "platform/input_dialogs.h"
#include "platform/strict_number.h"

namespace framework::spc {
namespace {

std::optional<equidistant_values> shown(read_outcome outcome)
{
    if (!outcome.message.empty()) message_box(outcome.message);
    return std::move(outcome.values);
}

std::int32_t ask_subfile(std::int32_t count)
{
    const std::string number = int_to_string(count, 3);
    const std::string prompt = "There are " + number + " subfiles. Read from ";
    for (;;) {
        const std::string answer = platform::input_box("Select subfile", prompt, number);
        const auto k = platform::parse_int(platform::trim_blanks(answer));
        if (k && *k >= 1 && *k <= count) return static_cast<std::int32_t>(*k);
    }
}

bool written(const std::string& file_name, const write_outcome& outcome)
{
    if (!outcome.message.empty()) {
        message_box(outcome.message);
        return false;
    }
    platform::write_file_atomically(file_name, outcome.bytes);
    return true;
}

} // namespace

std::optional<equidistant_values> import_spc(const std::string& file_name)
{
    const auto stream = platform::config_stream::from_file(file_name);
    const std::span<const std::uint8_t> bytes = stream.bytes();
    const std::int32_t count = spc_subfile_count(bytes);
    return shown(read_spc(bytes, count > 1 ? ask_subfile(count) : 1));
}

std::optional<equidistant_values> import_multi_spc(const std::string& file_name, std::int32_t subfile)
{
    const auto stream = platform::config_stream::from_file(file_name);
    return shown(read_spc(stream.bytes(), subfile));
}

std::optional<equidistant_values> import_perkin_elmer(const std::string& file_name, const equidistant_values& current)
{
    const auto stream = platform::config_stream::from_file(file_name);
    auto outcome = read_sp(stream.bytes(), current);
    for (const auto& m : outcome.messages) message_box(m);
    return std::move(outcome.values);
}

bool export_spc(const std::string& file_name, const equidistant_values& values, std::optional<std::uint8_t> exponent)
{
    return written(file_name, write_spc(values, exponent));
}

bool export_sp(const std::string& file_name, const equidistant_values& values, std::string_view comment)
{
    return written(file_name, write_sp(values, comment));
}

} // namespace framework::spc
