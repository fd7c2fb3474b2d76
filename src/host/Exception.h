#pragma once
// The exception base of the whole program. Every failure the program reports
// is an Exception carrying its message text; EAbort is the silent kind that
// the application's exception handler never shows.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    explicit EAbort(std::string message) : Exception(std::move(message)) {}
};

// The system's "not enough memory" failure; the application shows it as
// "Out of memory" instead of its own text.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};
