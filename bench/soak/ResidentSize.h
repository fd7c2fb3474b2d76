#pragma once
// The process's resident memory, as the kernel reports it, in bytes.

#include <cstdint>

// What is resident now.
uint64_t ResidentBytes();
// The most that was ever resident.
uint64_t PeakResidentBytes();
