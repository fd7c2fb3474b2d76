/*
 * Looks up embedded resources by a linear search that ignores case; if several entries match, the
 * first in the list wins.
 */
#include "platform/OrvaneResources.h"

#include "host/Exception.h"

#include <strings.h>

TReadStream TOrvaneResourceModule::Open(const std::string& type, const std::string& name) const
{
    for (const TOrvaneResource& resource : FResources)
        if (strcasecmp(resource.Type.c_str(), type.c_str()) == 0 &&
            strcasecmp(resource.Name.c_str(), name.c_str()) == 0)
            return TReadStream(resource.Data, resource.Size);
    throw Exception("Resource " + name + " not found");
}
