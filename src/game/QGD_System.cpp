/*
 * Keeps the game-wide state that a save holds: switches and variables, message and face settings,
 * the playing music, and overrides of the database's music, sounds, transitions and system
 * graphic. A getter for such a setting returns the override when one is set and the database's
 * value otherwise; a setter given the database's value clears the override. Reset and
 * LoadFromStream then renew what is derived from the state: the system graphic, the face sheet and
 * the reserved sounds. DbSystem must therefore be ready before an object is made.
 */
#include "game/QGD_System.h"

#include <algorithm>

#include "data/DataBaseObj.h"
#include "data/QD_Switch.h"
#include "data/QD_Variable.h"
#include "platform/CadenzoBridge.h"
#include "platform/FaceCell.h"
#include "platform/GR_System.h"
#include "platform/OrvaneDraw.h"
#include "platform/RuntimeData.h"

namespace {

// A floor for the limit: with 500 names in the database ids up to 100000 still work, and with
// 120000 names the limit is 120000.
constexpr int32_t kMinimumIdLimit = 100000;
// Marks an empty slot, so a kind of 255 cannot be told from no override.
constexpr uint8_t kNoTransitionOverride = 255;
const char* const kMusicOff = "(OFF)";

// The reserved system sounds: cursor, decision, cancel and buzzer.
constexpr TSystemSoundSlot kReservedSounds[] = {sssCursor, sssDecision, sssCancel, sssBuzzer};

// Relies on the reserved slots being the lowest ones; this test and kReservedSounds must cover the
// same four.
bool IsReserved(TSystemSoundSlot slot) { return slot <= sssBuzzer; }

const TQelMusic& DatabaseMusic(TSystemMusicSlot slot)
{
    switch (slot) {
    case smsBattle: return DbSystem->BattleMusic;
    case smsVictory: return DbSystem->VictoryMusic;
    case smsInn: return DbSystem->InnMusic;
    case smsBoat: return DbSystem->BoatMusic;
    case smsShip: return DbSystem->ShipMusic;
    case smsAirship: return DbSystem->AirshipMusic;
    case smsGameOver: return DbSystem->GameOverMusic;
    default: return DbSystem->TitleMusic;
    }
}

const TQelSound& DatabaseSound(TSystemSoundSlot slot)
{
    // Indexed by slot, so the order here must match the slot numbers, and the caller must pass a
    // slot within range.
    const TQelSound* sounds[SystemSoundSlotCount] = {
        &DbSystem->CursorSound,      &DbSystem->DecisionSound,     &DbSystem->CancelSound,
        &DbSystem->BuzzerSound,      &DbSystem->BattleStartSound,  &DbSystem->EscapeSound,
        &DbSystem->EnemyAttackSound, &DbSystem->EnemyDamagedSound, &DbSystem->HeroDamagedSound,
        &DbSystem->MissSound,        &DbSystem->EnemyDefeatedSound, &DbSystem->ItemSound};
    return *sounds[slot];
}

uint8_t DatabaseTransition(TSystemTransitionSlot slot)
{
    const uint8_t kinds[SystemTransitionSlotCount] = {
        DbSystem->TeleportErase,    DbSystem->TeleportShow,   DbSystem->BattleStartErase,
        DbSystem->BattleStartShow,  DbSystem->BattleEndErase, DbSystem->BattleEndShow};
    return kinds[slot];
}

// Switches and variables: entry id - 1 of an array kept exactly `count` long.
template <class T>
void ResizeEntries(std::vector<T>& entries, int32_t& count, int32_t newCount, int32_t limit)
{
    // A negative count becomes 0 and a large one stops at the limit. Growing fills with 0;
    // shrinking drops the values past the new end, and a later growth does not bring them back.
    count = std::clamp<int32_t>(newCount, 0, limit);
    entries.resize(static_cast<size_t>(count), 0);
}

template <class T>
T ReadEntry(const std::vector<T>& entries, int32_t count, int32_t id, int32_t limit)
{
    // An entry past the current length reads as 0, so reading never has to grow the array.
    if (id < 1 || id > count || id > limit)
        return 0;
    return entries[static_cast<size_t>(id - 1)];
}

template <class T>
void WriteEntry(std::vector<T>& entries, int32_t& count, int32_t id, T value, int32_t limit)
{
    if (id < 1 || id > limit)
        return;
    // The array grows on the first write past its end: with a count of 3, writing id 10 makes ten
    // entries, ids 4 to 9 hold 0 and the value goes to position 9. Ids outside the limit were
    // dropped above, which bounds the memory one write can claim.
    if (id > count)
        ResizeEntries(entries, count, id, limit);
    entries[static_cast<size_t>(id - 1)] = value;
}

// Save chunks of the music overrides, by slot.
constexpr int32_t kMusicOverrideChunks[SystemMusicSlotCount] = {72, 73, 74, 79, 80, 81, 82, 71};

}  // namespace

// Graphic is made in the initializer list because Reset loads into it; the face sheet likewise
// gets its size before Reset fills it.
TQelgSystem::TQelgSystem() : Graphic(std::make_unique<TQelSystemGraphic>())
{
    FaceSheet.SetSize(48, 48);
    FaceSheet.Transparent = true;
    Reset();
}

TQelgSystem::~TQelgSystem() = default;

void TQelgSystem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // The chunks of the music overrides do not follow slot order, so the table is searched: chunk
    // 79 is slot 3 and chunk 71 the last slot.
    for (int slot = 0; slot < SystemMusicSlotCount; ++slot)
        if (id == kMusicOverrideChunks[slot]) {
            d.InitObject(MusicOverrides[slot]);
            return;
        }
    // The twelve sound slots lie in a row: chunk 93 is slot 2, the cancel sound.
    if (id >= 91 && id <= 102) {
        d.InitObject(SoundOverrides[id - 91]);
        return;
    }
    if (id >= 111 && id <= 116) {
        d.InitBlock(TransitionOverrides[id - 111]);
        return;
    }
    // The defaults below equal the values Reset sets, such as 2 for MessagePosition and 1 for
    // LastSaveSlot; change them together.
    switch (id) {
    case 1: d.InitBlock(Scene); break;
    case 11: d.InitInteger(FrameCount, 0); break;
    case 21: d.InitString(SystemGraphicOverride, true); break;
    case 22: d.InitInteger(WindowBackgroundOverride, 0); break;
    case 23: d.InitInteger(MessageFontOverride, 0); break;
    case 31: d.InitCount(SwitchCount, Switches); break;
    case 32: d.InitDynBlock(Switches, SwitchCount); break;
    case 33: d.InitCount(VariableCount, Variables); break;
    case 34: d.InitDynBlock(Variables, VariableCount); break;
    case 41: d.InitInteger(MessageTransparent, 0); break;
    case 42: d.InitInteger(MessagePosition, 2); break;
    case 43: d.InitBoolean(MessageAvoidHero, true); break;
    case 44: d.InitBoolean(EventsMoveWhileRunning, false); break;
    case 51: d.InitString(FaceName, true); break;
    case 52: d.InitInteger(FaceIndex, 0); break;
    case 53: d.InitInteger(FaceRight, 0); break;
    case 54: d.InitBoolean(FaceFlipped, false); break;
    case 55: d.InitBoolean(EventMessage, false); break;
    case 61: d.InitBoolean(MusicStopped, false); break;
    case 75: d.InitObject(PlayingMusic); break;
    case 76: d.InitObject(MusicBeforeVehicle); break;
    case 77: d.InitObject(MusicBeforeBattle); break;
    case 78: d.InitObject(MemorizedMusic); break;
    case 121: d.InitBoolean(TeleportAllowed, true); break;
    case 122: d.InitBoolean(EscapeAllowed, true); break;
    case 123: d.InitBoolean(SaveAllowed, true); break;
    case 124: d.InitBoolean(MenuAllowed, true); break;
    case 125: d.InitString(BattleBackdrop, true); break;
    case 131: d.InitInteger(SaveCount, 0); break;
    case 132: d.InitInteger(LastSaveSlot, 1); break;
    default: break;
    }
}

void TQelgSystem::Reset()
{
    Scene = 0;
    FrameCount = 0;
    SystemGraphicOverride.clear();
    WindowBackgroundOverride = 0;
    MessageFontOverride = 0;
    Switches.clear();
    SwitchCount = 0;
    Variables.clear();
    VariableCount = 0;
    MessageTransparent = 0;
    MessagePosition = 2;
    MessageAvoidHero = 1;
    EventsMoveWhileRunning = 0;
    FaceName.clear();
    FaceIndex = 0;
    FaceRight = 0;
    FaceFlipped = 0;
    EventMessage = 0;
    MusicStopped = 0;
    for (TQelMusic* music : {&PlayingMusic, &MusicBeforeVehicle, &MusicBeforeBattle, &MemorizedMusic})
        music->Reset();
    for (TQelMusic& music : MusicOverrides) {
        music.Reset();
        // SystemMusic takes an empty name as no override, so the name is cleared whatever the
        // item's own reset leaves in it.
        music.Name.clear();
    }
    for (TQelSound& sound : SoundOverrides) {
        sound.Reset();
        sound.Name.clear();
    }
    std::fill(std::begin(TransitionOverrides), std::end(TransitionOverrides), kNoTransitionOverride);
    TeleportAllowed = EscapeAllowed = SaveAllowed = MenuAllowed = 1;
    BattleBackdrop.clear();
    SaveCount = 0;
    LastSaveSlot = 1;

    // These read the fields cleared above and so come last: with no overrides left they load the
    // database's graphic and reserve its sounds.
    ApplySystemGraphic();
    ReserveSystemSounds();
    LoadFaceSheet();
}

void TQelgSystem::LoadFromStream(TReadStream& stream)
{
    // The reset inside the load reserves the database's sounds; they are
    // exchanged for the loaded overrides below.
    TCatalogBaseItem::LoadFromStream(stream);
    // Keep each array exactly as long as its count, so that growing it later
    // starts the new entries at 0.
    ResizeEntries(Switches, SwitchCount, SwitchCount, static_cast<int32_t>(Switches.size()));
    // The array's real size is the limit: a count of 50 over 40 values is cut to 40, and a count
    // of 30 drops the last 10.
    ResizeEntries(Variables, VariableCount, VariableCount, static_cast<int32_t>(Variables.size()));

    ApplySystemGraphic();
    LoadFaceSheet();
    // Cancelled by the database's names, because SystemSound would already answer with the loaded
    // overrides and the earlier reservations would stay.
    for (TSystemSoundSlot slot : kReservedSounds)
        CadenzoCancelSound(SoundPath(DatabaseSound(slot).Name).c_str());
    ReserveSystemSounds();
}

int32_t TQelgSystem::SwitchIdLimit() const
{
    return std::max<int32_t>(DbSwitchNames->Count(), kMinimumIdLimit);
}

int32_t TQelgSystem::VariableIdLimit() const
{
    return std::max<int32_t>(DbVariableNames->Count(), kMinimumIdLimit);
}

uint8_t TQelgSystem::GetSwitch(int32_t id) const
{
    return ReadEntry(Switches, SwitchCount, id, SwitchIdLimit());
}

void TQelgSystem::SetSwitch(int32_t id, uint8_t value)
{
    WriteEntry(Switches, SwitchCount, id, value, SwitchIdLimit());
}

void TQelgSystem::SetSwitchCount(int32_t count)
{
    ResizeEntries(Switches, SwitchCount, count, SwitchIdLimit());
}

int32_t TQelgSystem::GetVariable(int32_t id) const
{
    return ReadEntry(Variables, VariableCount, id, VariableIdLimit());
}

void TQelgSystem::SetVariable(int32_t id, int32_t value)
{
    WriteEntry(Variables, VariableCount, id, value, VariableIdLimit());
}

void TQelgSystem::SetVariableCount(int32_t count)
{
    ResizeEntries(Variables, VariableCount, count, VariableIdLimit());
}

std::string TQelgSystem::MusicPath(const std::string& name)
{
    return FindAssetFile(name, "Music", MusicExtensions);
}

std::string TQelgSystem::SoundPath(const std::string& name)
{
    return FindAssetFile(name, "Sound", SoundExtensions);
}

void TQelgSystem::PlayMusic(const TQelMusic& music, bool force)
{
    // Music of the same name plays on unless it is forced or was stopped; its volume, tempo and
    // balance are still applied below.
    if (force || MusicStopped || PlayingMusic.Name != music.Name) {
        if (music.Name != kMusicOff) {
            CadenzoPlayMusic(MusicPath(music.Name).c_str());
            CadenzoFadeInMusic(music.Fade);
        } else {
            // Silence is remembered like a piece of music, with MusicStopped at 0, so a later real
            // name differs from it and starts.
            CadenzoStopMusic();
        }
    }
    CadenzoSetMusicVolume(music.Volume);
    CadenzoSetMusicSpeed(music.Tempo);
    CadenzoSetMusicPanpot(music.Balance);
    // Comes after the comparison with the old name; done earlier, a change of music would go
    // unnoticed.
    PlayingMusic.Assign(const_cast<TQelMusic&>(music));
    MusicStopped = 0;
    // Starting the music takes time that must not count as lag.
    if (OrvaneDraw)
        OrvaneDraw->ResetClock();
}

void TQelgSystem::FadeOutMusic(int32_t milliseconds)
{
    if (MusicStopped)
        return;
    CadenzoFadeOutMusic(milliseconds);
    // Set at once, though the fade may still be running. PlayingMusic keeps its name, and this
    // flag is what makes PlayMusic start the same piece again.
    MusicStopped = 1;
}

// Does not test the flag as FadeOutMusic does, so it also cuts off a fade under way.
void TQelgSystem::StopMusic()
{
    CadenzoStopMusic();
    MusicStopped = 1;
}

void TQelgSystem::PlaySound(const TQelSound& sound)
{
    if (sound.Name == kMusicOff)
        return;
    CadenzoPlaySoundEx(SoundPath(sound.Name).c_str(), sound.Volume, sound.Tempo, sound.Balance);
}

void TQelgSystem::ReserveSystemSounds()
{
    for (TSystemSoundSlot slot : kReservedSounds)
        CadenzoReserveSound(SoundPath(SystemSound(slot).Name).c_str());
}

const TQelMusic& TQelgSystem::SystemMusic(TSystemMusicSlot slot) const
{
    const TQelMusic& override = MusicOverrides[slot];
    return override.Name.empty() ? DatabaseMusic(slot) : override;
}

void TQelgSystem::SetSystemMusic(TSystemMusicSlot slot, const TQelMusic& music)
{
    // The title music has no setter: events cannot change it.
    if (slot < 0 || slot >= smsTitle)
        return;
    // Clearing the name is enough to drop the override, since SystemMusic tests nothing else.
    if (music.Equals(DatabaseMusic(slot)))
        MusicOverrides[slot].Name.clear();
    else
        MusicOverrides[slot].Assign(const_cast<TQelMusic&>(music));
}

const TQelSound& TQelgSystem::SystemSound(TSystemSoundSlot slot) const
{
    const TQelSound& override = SoundOverrides[slot];
    return override.Name.empty() ? DatabaseSound(slot) : override;
}

// For a reserved slot the old file is cancelled before the override changes, because afterwards
// SystemSound would name the new one.
void TQelgSystem::SetSystemSound(TSystemSoundSlot slot, const TQelSound& sound)
{
    if (slot < 0 || slot >= SystemSoundSlotCount)
        return;
    // The reserved sounds follow the change.
    if (IsReserved(slot))
        CadenzoCancelSound(SoundPath(SystemSound(slot).Name).c_str());
    if (sound.Equals(DatabaseSound(slot)))
        SoundOverrides[slot].Name.clear();
    else
        SoundOverrides[slot].Assign(const_cast<TQelSound&>(sound));
    // Asks SystemSound again, so that after a cleared override the database's sound is the one
    // reserved.
    if (IsReserved(slot))
        CadenzoReserveSound(SoundPath(SystemSound(slot).Name).c_str());
}

uint8_t TQelgSystem::SystemTransition(TSystemTransitionSlot slot) const
{
    const uint8_t override = TransitionOverrides[slot];
    return override == kNoTransitionOverride ? DatabaseTransition(slot) : override;
}

void TQelgSystem::SetSystemTransition(TSystemTransitionSlot slot, uint8_t kind)
{
    if (slot < 0 || slot >= SystemTransitionSlotCount)
        return;
    // With a database kind of 3, setting 3 stores 255 and reads back as 3, while setting 7 stores
    // 7.
    TransitionOverrides[slot] = kind == DatabaseTransition(slot) ? kNoTransitionOverride : kind;
}

const std::string& TQelgSystem::SystemGraphicName() const
{
    return SystemGraphicOverride.empty() ? DbSystem->SystemGraphic : SystemGraphicOverride;
}

int32_t TQelgSystem::WindowBackgroundMode() const
{
    // Tests the graphic's name and not its own field, because 0 is also a mode that an override
    // can hold. FontKind follows the same rule.
    return SystemGraphicOverride.empty() ? DbSystem->WindowBackground : WindowBackgroundOverride;
}

int32_t TQelgSystem::FontKind() const
{
    return SystemGraphicOverride.empty() ? DbSystem->MessageFont : MessageFontOverride;
}

void TQelgSystem::ChangeSystemGraphic(const std::string& name, int32_t backgroundMode,
                                      int32_t fontKind)
{
    // The three values count as a unit: if one differs, all are stored. A new font with the
    // database's graphic thus stores the graphic's name too, without which the font would be
    // ignored.
    if (name != DbSystem->SystemGraphic || backgroundMode != DbSystem->WindowBackground ||
        fontKind != DbSystem->MessageFont) {
        SystemGraphicOverride = name;
        WindowBackgroundOverride = backgroundMode;
        MessageFontOverride = fontKind;
    } else {
        SystemGraphicOverride.clear();
        WindowBackgroundOverride = 0;
        MessageFontOverride = 0;
    }
    ApplySystemGraphic();
}

void TQelgSystem::ApplySystemGraphic()
{
    Graphic->LoadFromName(SystemGraphicName());
    Graphic->TileBackground = WindowBackgroundMode() != 0;
    Graphic->SetFontKind(FontKind());
}

// FaceSheet holds the finished picture, so this has to run again after a change of the face's
// name, index or flip.
void TQelgSystem::LoadFaceSheet()
{
    LoadFaceCell(FaceSheet, FaceName, FaceIndex);
    if (!FaceName.empty() && FaceFlipped)
        FaceSheet.MirrorX();
}

// A face name alone is not enough; EventMessage must be set as well.
bool TQelgSystem::IsFaceShown() const { return !FaceName.empty() && EventMessage; }
