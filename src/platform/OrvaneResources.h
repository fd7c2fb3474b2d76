#pragma once
// Resources embedded in the program: named byte blocks of a resource type
// ("KRB" pictures, "BITMAP" pictures), found by type and name with case
// ignored, as the program's own module offers them.

#include "platform/OrvaneStreamBytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TOrvaneResource {
    std::string Type;
    std::string Name;
    const uint8_t* Data = nullptr;
    size_t Size = 0;
};

class TOrvaneResourceModule {
public:
    explicit TOrvaneResourceModule(std::vector<TOrvaneResource> resources) : FResources(std::move(resources)) {}

    // A reader over the resource's bytes; "Resource NAME not found" when the
    // module has none of that type and name.
    TReadStream Open(const std::string& type, const std::string& name) const;

private:
    std::vector<TOrvaneResource> FResources;
};

// The player's own pictures LOGO1..LOGO3 ("KRB") and EXFONT ("BITMAP"),
// generated at build time. Defined by the library myr_resources.
const TOrvaneResourceModule& ProgramResources();
