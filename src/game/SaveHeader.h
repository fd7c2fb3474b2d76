#pragma once
// The save header, chunk 100 and the first of every save file: when the game
// was saved and what a slot window shows of the party without reading the
// rest of the file.

#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"

constexpr int SaveHeaderFaces = 4;

class TQelgSaveHeader : public TCatalogBaseItem {
public:
    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;
    // Fills the header from the live party and stamps it with the host's
    // date before the chunks are written.
    void SaveToStream(TMemoryStream& stream) override;

    // Member 0..3; empty and 0 for any other number.
    std::string FaceName(int32_t member) const;
    int32_t FaceIndex(int32_t member) const;

    double TimeStamp = 0;  // days since 30 December 1899; 0: no save
    std::string LeaderName;
    int32_t LeaderLevel = 0;
    int32_t LeaderHp = 0;
    std::array<std::string, SaveHeaderFaces> MemberFaceName;
    std::array<int32_t, SaveHeaderFaces> MemberFaceIndex{};
};

extern TQelgSaveHeader* LiveSaveHeader;
