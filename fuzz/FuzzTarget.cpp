/*
 * Connects libFuzzer's entry points to the linked target's FuzzOne and FuzzCorpus; with
 * MYR_FUZZ_WRITE_CORPUS set, the program writes the seeds and exits instead of fuzzing.
 */
#include "FuzzTarget.h"

#include "host/Exception.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("MYR_FUZZ_WRITE_CORPUS");
    if (!folder) return 0;
    int index = 0;
    for (const std::vector<uint8_t>& input : FuzzCorpus()) {
        std::string path = std::string(folder) + "/seed-" + std::to_string(++index);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // The close is checked too, since buffered bytes may fail only when flushed.
        if (!file || std::fwrite(input.data(), 1, input.size(), file) != input.size() || std::fclose(file) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        FuzzOne(data, size);
    } catch (const Exception&) {
    }
    return 0;
}

void FuzzCheck(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // Aborting, unlike throwing an Exception, cannot be swallowed by the catch around FuzzOne.
    std::abort();
}
