#include "platform/CadenzoBridge.h"

#include "host/FileNames.h"
#include "host/Host.h"
#include "platform/HelperUtils.h"

namespace {

#define CADENZO_POINTER_TYPE(name, params, args) using T##name = int32_t(*) params;
CADENZO_ENTRY_POINTS(CADENZO_POINTER_TYPE)
#undef CADENZO_POINTER_TYPE

struct TCadenzoEntries {
#define CADENZO_POINTER_FIELD(name, params, args) T##name name = nullptr;
    CADENZO_ENTRY_POINTS(CADENZO_POINTER_FIELD)
#undef CADENZO_POINTER_FIELD
};

void* Library = nullptr;
TCadenzoEntries Entries;

// A path argument on its way to the library: the native name of the file
// when it exists, else the name as given (the library then finds nothing).
struct TNativePath {
    std::string Name;
    operator const char*() const { return Name.c_str(); }
};

TNativePath ToLibrary(const char* path)
{
    std::string name = path ? path : "";
    std::string native = ResolveFileName(name);
    return TNativePath{native.empty() ? name : native};
}
int32_t ToLibrary(int32_t value) { return value; }

template <class TFunction>
struct TInvoker {
    TFunction Function;
    template <class... TArgs>
    int32_t operator()(TArgs... args) const
    {
        return Function ? Function(ToLibrary(args)...) : 0;
    }
};
template <class TFunction>
TInvoker<TFunction> Invoke(TFunction function) { return TInvoker<TFunction>{function}; }

}  // namespace

void LoadCadenzo(const std::string& folder)
{
    if (Library)
        return;
    if (folder.empty()) {
        Library = Host().LoadLibrary(CadenzoLibraryName);
    } else {
        std::string path = IncludeTrailingBackslash(folder) + CadenzoLibraryName;
        std::string native = ResolveFileName(path);
        Library = Host().LoadLibrary(native.empty() ? path : native);
    }
    if (!Library)
        return;
#define CADENZO_LOOK_UP(name, params, args) \
    Entries.name = reinterpret_cast<T##name>(Host().GetProcAddress(Library, #name));
    CADENZO_ENTRY_POINTS(CADENZO_LOOK_UP)
#undef CADENZO_LOOK_UP
}

void UnloadCadenzo()
{
    if (!Library)
        return;
    Entries = TCadenzoEntries();
    Host().FreeLibrary(Library);
    Library = nullptr;
}

bool CadenzoLoaded() { return Library != nullptr; }

#define CADENZO_DEFINE_CALL(name, params, args) \
    int32_t name params { return Invoke(Entries.name) args; }
CADENZO_ENTRY_POINTS(CADENZO_DEFINE_CALL)
#undef CADENZO_DEFINE_CALL
