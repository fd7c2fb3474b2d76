#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <string>

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder, ending in '/'.
    const std::string& Path() const { return FPath; }
    // Writes a file (its folders made first) under the folder; returns its path.
    std::string Write(const std::string& relative, const std::string& contents = "x") const;

private:
    std::string FPath;
};
