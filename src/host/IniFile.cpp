/*
 * Loads ini text into a map of sections, each a map of keys to values, and answers lookups from
 * it. Section and key names pass through FoldAsciiCase both when stored and when looked up, so the
 * two sides must keep folding alike. ReadInteger builds on ReadString.
 */
#include "host/IniFile.h"

#include "host/CodePage.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {
std::string Trim(const std::string& text)
{
    // The file is read in binary, so a CRLF line still ends in \r here.
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A value written in one pair of quotes reads without them.
std::string Unquote(const std::string& value)
{
    // The size test keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}
}  // namespace

TIniFile::TIniFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str());
}

void TIniFile::Parse(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    std::map<std::string, std::string>* section = nullptr;
    while (std::getline(lines, line)) {
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';')
            continue;
        if (trimmed[0] == '[') {
            size_t close = trimmed.find(']');
            // Without a closing bracket the rest of the line is the name; "[ Video ] x" gives
            // "video".
            std::string name = FoldAsciiCase(Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            // A repeated header returns to the same map; the pointer stays good because std::map
            // does not move its elements.
            section = &FSections[name];
            continue;
        }
        size_t equals = trimmed.find('=');
        if (!section || equals == std::string::npos)
            continue;
        std::string key = FoldAsciiCase(Trim(trimmed.substr(0, equals)));
        // emplace leaves an existing key alone, so the first value stays.
        section->emplace(key, Unquote(Trim(trimmed.substr(equals + 1))));
    }
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    auto s = FSections.find(FoldAsciiCase(section));
    if (s == FSections.end())
        return defaultValue;
    auto k = s->second.find(FoldAsciiCase(key));
    return k == s->second.end() ? defaultValue : k->second;
}

bool TIniFile::HasSection(const std::string& section) const
{
    return FSections.count(FoldAsciiCase(section)) != 0;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const
{
    std::string text = ReadString(section, key, "");
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    // The whole text must be used up: "12" gives 12, while "12x", an empty value or one too large
    // for int gives the default.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return (ec == std::errc() && ptr == end && begin != end) ? value : defaultValue;
}
