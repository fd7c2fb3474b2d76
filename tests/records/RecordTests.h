#pragma once
// Small helpers shared by the record tests.

#include "data/Catalog.h"

#include <functional>
#include <string>

// The message of the exception the call raises, or "no error".
inline std::string ErrorMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& error) {
        return error.Message;
    }
    return "no error";
}

// Gives a catalog records 1..count at their reset values.
inline void ResizeCatalog(TCatalog& catalog, int count)
{
    catalog.Clear();
    for (int id = 1; id <= count; ++id) catalog.GetOrCreate(id);
}
