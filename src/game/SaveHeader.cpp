/*
 * Gathers a summary of the live party at the moment of saving and maps its fields to numbered
 * catalog entries. SaveToStream refills every field before the base class writes them, so values
 * set by hand beforehand are lost.
 */
#include "game/SaveHeader.h"

#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/Host.h"

TQelgSaveHeader* LiveSaveHeader = nullptr;

void TQelgSaveHeader::Describe(int32_t id, TCatalogVarData& d, bool /*reading*/)
{
    if (id >= 21 && id <= 28) {
        // Ids come in pairs per member, odd for the face name and even for its index: 26 gives (26
        // - 21) / 2 = 2, the index of member 2.
        const auto member = static_cast<size_t>((id - 21) / 2);
        if (id % 2 == 1)
            d.InitString(MemberFaceName[member], true);
        else
            d.InitInteger(MemberFaceIndex[member], 0);
        return;
    }
    switch (id) {
    case 1: d.InitDouble(TimeStamp, 0); break;
    case 11: d.InitString(LeaderName, true); break;
    case 12: d.InitInteger(LeaderLevel, 0); break;
    case 13: d.InitInteger(LeaderHp, 0); break;
    }
}

void TQelgSaveHeader::Reset()
{
    TimeStamp = 0;
    LeaderName.clear();
    LeaderLevel = LeaderHp = 0;
    for (std::string& name : MemberFaceName)
        name.clear();
    MemberFaceIndex.fill(0);
}

void TQelgSaveHeader::SaveToStream(TMemoryStream& stream)
{
    // Clears what the last save or load left, so places without a member are written blank.
    Reset();
    TimeStamp = Host().Now();
    for (int32_t member = 0; member < SaveHeaderFaces; ++member) {
        const TQelgPlayerItem* actor = LivePartyInfo->Member(member);
        if (!actor)
            continue;
        // Only place 0 supplies the leader; if it is empty, the leader fields stay blank even when
        // later places hold members.
        if (member == 0) {
            LeaderName = actor->GetName();
            LeaderLevel = actor->Level;
            LeaderHp = actor->Hp;
        }
        MemberFaceName[static_cast<size_t>(member)] = actor->FaceName();
        MemberFaceIndex[static_cast<size_t>(member)] = actor->FaceIndex();
    }
    TCatalogBaseItem::SaveToStream(stream);
}

std::string TQelgSaveHeader::FaceName(int32_t member) const
{
    return member >= 0 && member < SaveHeaderFaces ? MemberFaceName[static_cast<size_t>(member)] : std::string();
}

int32_t TQelgSaveHeader::FaceIndex(int32_t member) const
{
    return member >= 0 && member < SaveHeaderFaces ? MemberFaceIndex[static_cast<size_t>(member)] : 0;
}
