#pragma once
// Varied, non-default content for the Db* parts, deterministic for a seed:
// round-trip tests, the fuzz corpus and the benchmarks build their databases
// from it. A root (TQelDataBase) must exist.

#include <cstdint>

class TQelSound;
class TQelSystem;
class TSampleRandom;
class TQelVocabulary;
class TCatalog;

// `records` records in every catalog part (ids 1..records).
void FillSampleDatabase(int records, uint32_t seed = 1);

void FillSampleSound(TQelSound& sound, TSampleRandom& random);
void FillSampleSystem(TQelSystem& system, int partySize, uint32_t seed);
void FillSampleVocabulary(TQelVocabulary& vocabulary, uint32_t seed);
// Switch or variable names: records 1..count with names, some left empty.
void FillSampleNames(TCatalog& names, int count, uint32_t seed);
