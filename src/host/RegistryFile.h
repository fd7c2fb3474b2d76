#pragma once
// The registry of the Linux layer: one ini file of the user's,
// $XDG_CONFIG_HOME/myr-rt/registry.ini (default ~/.config/myr-rt/), with one
// section per key path, e.g. [Software\VORNA\MYRSET].

#include <string>

// The registry file's path; "" when the user has no home folder.
std::string RegistryFileName();

// One key of the registry file, opened as an ini file: its sub-keys are the
// sections named "<key>\<sub-key>", its own values are in the section of the
// key itself (sub-key "").
class TRegistryIniFile {
public:
    // Opens the key, adding it to the file (and making the file) when missing.
    explicit TRegistryIniFile(const std::string& keyPath);

    // Reads the file anew on every call (where the user's folders say it is
    // now); the default when the file, the
    // sub-key or the value is missing.
    std::string ReadString(const std::string& subKey, const std::string& name,
                           const std::string& defaultValue) const;

private:
    std::string FKey;
};
