#include "game/SaveData.h"

TQelgSystem* LiveSystem = nullptr;
TQelgParty* LiveHero = nullptr;
TQelgPlayer* LiveActors = nullptr;
TQelgPartyInfo* LivePartyInfo = nullptr;
TQelgMap* LiveMap = nullptr;
TQelgMonster* LiveMonsters = nullptr;

namespace {

// Makes one live object and publishes it at once: later constructors read
// the earlier objects through their variables.
template <class T>
void Make(std::unique_ptr<T>& owner, T*& variable)
{
    owner = std::make_unique<T>();
    variable = owner.get();
}

template <class T>
void Free(std::unique_ptr<T>& owner, T*& variable)
{
    if (variable == owner.get())
        variable = nullptr;
    owner.reset();
}

}  // namespace

TQelgSaveData::TQelgSaveData()
{
    Make(FSystem, LiveSystem);
    Make(FHero, LiveHero);
    Make(FActors, LiveActors);
    Make(FPartyInfo, LivePartyInfo);
    Make(FMap, LiveMap);
    Make(FMonsters, LiveMonsters);
}

TQelgSaveData::~TQelgSaveData()
{
    Free(FSystem, LiveSystem);
    Free(FHero, LiveHero);
    Free(FActors, LiveActors);
    Free(FPartyInfo, LivePartyInfo);
    Free(FMap, LiveMap);
    Free(FMonsters, LiveMonsters);
}

void TQelgSaveData::ResetAll()
{
    LiveSystem->Reset();
    LiveHero->Reset();
    LiveActors->ResetActors();
    LivePartyInfo->Reset();
    LiveMap->Reset();
    LiveMonsters->Clear();
}
