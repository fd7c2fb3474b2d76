/*
 * Runs the parallel common events, one interpreter per database entry. Each frame the list's
 * RunParallel visits the states in order, and each state fetches its record by id, checks its
 * switch and trigger, and starts or continues its own script. Rebuild must follow a change of the
 * database list, since states are made only there and on loading.
 */
#include "game/QGD_CmnEvent.h"

#include "data/DataBaseObj.h"
#include "data/QD_CmnEvent.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"

namespace {

constexpr uint8_t TriggerAutoStart = 3;
constexpr uint8_t TriggerParallel = 4;

// An event without UseSwitch holds whatever its ConditionSwitch contains.
bool ConditionHolds(const TQelCommonEventItem& event)
{
    return !event.UseSwitch || LiveSystem->GetSwitch(event.ConditionSwitch) != 0;
}

}  // namespace

TQelgCommonEventItem::TQelgCommonEventItem(int32_t id)
    : TCatalogItem(id), Interpreter(std::make_unique<TQelgRegularScripter>())
{
}

TQelgCommonEventItem::~TQelgCommonEventItem() = default;

void TQelgCommonEventItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    if (id == 1)
        varData.InitObject(*Interpreter);
}

const TQelCommonEventItem& TQelgCommonEventItem::Record() const { return DbCommonEvents->CommonEventById(Id); }

void TQelgCommonEventItem::RunParallel()
{
    const TQelCommonEventItem& event = Record();
    if (!ConditionHolds(event) || event.Trigger != TriggerParallel)
        return;
    // Start is called only when no script is in progress, so one spread over several frames goes
    // on where it stopped.
    if (!Interpreter->IsRunning())
        Interpreter->Start(0, event.Lines);
    Interpreter->Run();
}

bool TQelgCommonEventItem::IsAutoStartReady() const
{
    const TQelCommonEventItem& event = Record();
    // More than one line is required, so a script of one line or none is never ready.
    return ConditionHolds(event) && event.Trigger == TriggerAutoStart && event.Lines.Count() > 1;
}

void TQelgCommonEvent::Rebuild()
{
    Clear();
    for (int i = 0; i < DbCommonEvents->Count(); ++i)
        GetOrCreate(DbCommonEvents->ItemByIndex(i)->Id);
}

void TQelgCommonEvent::RunParallel()
{
    for (int i = 0; i < Count(); ++i)
        ItemByIndex(i)->RunParallel();
}

void TQelgCommonEvent::LoadFromStream(TReadStream& stream)
{
    // On a stamp mismatch the stream is left unread; GetOrCreate only fills in missing ids.
    if (!ScriptMap->SavedDatabaseStampMatches()) {
        for (int i = 0; i < DbCommonEvents->Count(); ++i)
            GetOrCreate(DbCommonEvents->ItemByIndex(i)->Id);
        return;
    }
    // The stored states go into fresh ones of the database's ids; a state
    // of an id the database lacks has no script to run and is dropped.
    TCatalogOf<TQelgCommonEventItem> stored;
    stored.LoadFromStream(stream);
    Rebuild();
    for (int i = 0; i < Count(); ++i) {
        TQelgCommonEventItem& state = *ItemByIndex(i);
        // Swapping hands over the loaded interpreter; the fresh one goes away with stored.
        if (TQelgCommonEventItem* saved = stored.FindById(state.Id))
            state.Interpreter.swap(saved->Interpreter);
    }
}
