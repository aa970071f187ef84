/*
 * Turns entry descriptions into text lines and back. read_description decodes the file's lines
 * into a TDF_Parameter, description_lines lays the fields out again in the same order, and
 * write_text_lines encodes them; a line's position is its only label, so both orders must change
 * together. Numbers take two routes: full width for the file, cut short for display. The functions
 * share no state.
 */
#include "materials/database/df_description.h"

#include <cstdio>
#include <sstream>

#include "framework/text/number_text.h"
#include "platform/config_stream.h"
#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace materials {

bool valid_database_root(const std::string& root)
{
    if (root.empty()) return false;
    for (const char* sub : database_subfolders)
        if (!platform::directory_exists(platform::join_path(platform::normalize_separators(root), sub))) return false;
    return true;
}

std::string materials_folder(const std::string& root)
{
    return platform::join_path(platform::normalize_separators(root), "materials") + "/";
}

bool legal_entry_name(std::string_view name)
{
    // Two dots in a row are refused anywhere, so "a..b" fails while "a.b" passes.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        // Without the cast, bytes from 128 up could be negative where char is signed and count as
        // control characters, refusing names with umlauts.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) return false;
    }
    return true;
}

std::string description_number(long double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", x);
    const std::string text = buffer;
    const auto e = text.find('e');
    if (e == std::string::npos) return text; // not finite: as the C library writes it
    std::string mantissa = text.substr(0, e);
    const int exponent = std::stoi(text.substr(e + 1));
    // The blank stands where a minus would, so the mantissa always has 17 characters and the 6 of
    // the tail bring the total to 23.
    if (mantissa[0] != '-') mantissa.insert(mantissa.begin(), ' ');
    char tail[16];
    // The sign is written apart from the digits because %04d counts a minus in its width: -5 would
    // give "-005" instead of "-0005".
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return mantissa + tail;
}

std::string shortened_number(const std::string& line)
{
    std::string text(platform::trim_blanks(line));
    for (char& c : text)
        if (c == ',') c = '.';
    const auto end = text.find_first_of(" \t");
    const auto value = platform::parse_double(text.substr(0, end));
    if (!value) return line;
    try {
        std::string shown = platform::general_float_text(static_cast<double>(framework::cut_number_text(6, *value)));
        for (char& c : shown)
            if (c == ',') c = '.';
        return shown;
    } catch (const std::invalid_argument&) {
        return line;
    }
}

std::string TDF_Parameter::minimum_shown() const
{
    return shortened_number(minimum);
}

std::string TDF_Parameter::maximum_shown() const
{
    return shortened_number(maximum);
}

std::optional<TDF_Parameter> read_description(const std::string& path)
{
    std::string text;
    try {
        text = platform::read_file_text(path);
    } catch (const platform::stream_error&) {
        return std::nullopt;
    }
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    // A description has ten lines; a longer file is read no further.
    while (lines.size() < 10 && std::getline(in, line)) {
        // getline splits at LF only; a CR left on the type line would spoil the mixture test
        // below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(platform::cp1252_to_utf8(line));
    }
    if (lines.size() < 8) return std::nullopt;
    TDF_Parameter p;
    // The order of this array is the order of the lines in the file.
    std::string* fields[] = {&p.name, &p.type, &p.minimum, &p.maximum, &p.unit, &p.author, &p.date, &p.comment};
    for (std::size_t i = 0; i < 8; ++i) *fields[i] = lines[i];
    if (is_mixture_type(p.type)) {
        if (lines.size() < 10) return std::nullopt;
        p.matrix = lines[8];
        p.particle = lines[9];
    }
    return p;
}

std::vector<std::string> description_lines(const TDF_Parameter& e)
{
    std::vector<std::string> lines{e.name, e.type, e.minimum, e.maximum, e.unit, e.author, e.date, e.comment};
    if (is_mixture_type(e.type)) {
        lines.push_back(e.matrix);
        lines.push_back(e.particle);
    }
    return lines;
}

bool write_text_lines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& l : lines) {
        // One value per line: a line break inside a value would shift every line after it.
        std::string bytes = platform::utf8_to_cp1252(l);
        // Each character is replaced singly, so a CR LF inside a comment becomes two blanks.
        for (char& c : bytes)
            if (c == '\r' || c == '\n') c = ' ';
        text += bytes + "\r\n";
    }
    try {
        platform::write_file_atomically(path, text);
        return true;
    } catch (const platform::stream_error&) {
        return false;
    }
}

} // namespace materials
