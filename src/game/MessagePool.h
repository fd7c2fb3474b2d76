#pragma once
// The message pool: a first-in first-out queue of message lines that
// level-ups and battles fill and the field interpreter and the battle scene
// show in pages of up to four lines; an empty line ends a page. It lives with
// the live state rather than with the windows because the actors fill it.

#include <deque>
#include <string>

class TQelMessagePool {
public:
    int Count() const { return static_cast<int>(FLines.size()); }
    void Clear() { FLines.clear(); }
    void Add(const std::string& line) { FLines.push_back(line); }
    // Removes and returns the first line; "" when the pool is empty.
    std::string Take();

private:
    std::deque<std::string> FLines;
};

// The form's message pool while it exists.
extern TQelMessagePool* MessagePool;
