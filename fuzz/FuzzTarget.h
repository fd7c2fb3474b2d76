#pragma once
// What every fuzz target defines. The shared entry point runs FuzzOne on each
// input: the program's own failures (Exception and its kinds: "Stream read
// error" and its siblings) are the expected answer to a bad file; anything
// else (a crash, a sanitizer report, another exception, a failed check, a
// hang) is a finding.

#include <cstddef>
#include <cstdint>
#include <vector>

void FuzzOne(const uint8_t* data, size_t size);

// The seed corpus, made by the game builder.
std::vector<std::vector<uint8_t>> FuzzCorpus();

// A property the target checks on an input that loaded; aborts when it fails.
void FuzzCheck(bool holds, const char* what);
