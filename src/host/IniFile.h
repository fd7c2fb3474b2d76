#pragma once
// Read access to an ini file by the profile rules: section and key names
// compared without regard to ASCII case (code-page text), values trimmed of spaces and tabs,
// one pair of quotes around a value dropped, the default returned when the
// file, the section or the key is missing.
// The first occurrence of a section or key wins. Bytes are kept as they are.

#include <map>
#include <string>

class TIniFile {
public:
    TIniFile() = default;
    explicit TIniFile(const std::string& path);  // a missing file reads as empty

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // A value that is not a decimal integer gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    bool HasSection(const std::string& section) const;

    void Parse(const std::string& text);

private:
    std::map<std::string, std::map<std::string, std::string>> FSections;  // lowered names
};

