#pragma once
// The game-system object: the scene that runs, the frame counter, the
// switches and variables of the event scripts, the message options and face,
// the music and sound state with the overrides events put over the
// database's system musics, sounds, transitions and system graphic, the four
// permissions and the save counters. Stored as chunk 101 of a save file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/QD_System.h"
#include "platform/OrvaneSheet.h"

class TQelSystemGraphic;

// The system musics an event may override, in the order of their setters.
enum TSystemMusicSlot {
    smsBattle, smsVictory, smsInn, smsBoat, smsShip, smsAirship, smsGameOver, smsTitle,
    SystemMusicSlotCount
};
// The system sounds, in the order of the database's chunks 41 to 52.
enum TSystemSoundSlot {
    sssCursor, sssDecision, sssCancel, sssBuzzer, sssBattleStart, sssEscape, sssEnemyAttack,
    sssEnemyDamage, sssActorDamage, sssMiss, sssEnemyDeath, sssItemUse,
    SystemSoundSlotCount
};
// The system transitions, in the order of the database's chunks 61 to 66.
enum TSystemTransitionSlot {
    stsTeleportErase, stsTeleportShow, stsBattleStartErase, stsBattleStartShow, stsBattleEndErase,
    stsBattleEndShow,
    SystemTransitionSlotCount
};

class TQelgSystem : public TCatalogBaseItem {
public:
    TQelgSystem();
    ~TQelgSystem() override;

    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;

    // Switches and variables, ids 1-based. Ids below 1 and above IdLimit are
    // ignored on write and read as 0, so an id taken from a variable can never
    // make the arrays huge.
    uint8_t GetSwitch(int32_t id) const;
    void SetSwitch(int32_t id, uint8_t value);
    void SetSwitchCount(int32_t count);
    int32_t GetVariable(int32_t id) const;
    void SetVariable(int32_t id, int32_t value);
    void SetVariableCount(int32_t count);
    // The larger of the database's name count and 100,000.
    int32_t SwitchIdLimit() const;
    int32_t VariableIdLimit() const;

    // Music and sound.
    static std::string MusicPath(const std::string& name);
    static std::string SoundPath(const std::string& name);
    // Restarts the music only when forced, stopped or of another name; always
    // applies its volume, tempo and balance.
    void PlayMusic(const TQelMusic& music, bool force);
    void FadeOutMusic(int32_t milliseconds);
    void StopMusic();
    void PlaySound(const TQelSound& sound);
    void ReserveSystemSounds();

    // Resolved values: the override when set, else the database's. A setter
    // given the database's value clears the override.
    const TQelMusic& SystemMusic(TSystemMusicSlot slot) const;
    void SetSystemMusic(TSystemMusicSlot slot, const TQelMusic& music);
    const TQelSound& SystemSound(TSystemSoundSlot slot) const;
    void SetSystemSound(TSystemSoundSlot slot, const TQelSound& sound);
    uint8_t SystemTransition(TSystemTransitionSlot slot) const;
    void SetSystemTransition(TSystemTransitionSlot slot, uint8_t kind);

    const TQelMusic& TitleMusic() const { return SystemMusic(smsTitle); }
    const TQelMusic& BattleMusic() const { return SystemMusic(smsBattle); }
    const TQelMusic& VictoryMusic() const { return SystemMusic(smsVictory); }
    const TQelMusic& InnMusic() const { return SystemMusic(smsInn); }
    const TQelMusic& BoatMusic() const { return SystemMusic(smsBoat); }
    const TQelMusic& ShipMusic() const { return SystemMusic(smsShip); }
    const TQelMusic& AirshipMusic() const { return SystemMusic(smsAirship); }
    const TQelMusic& GameOverMusic() const { return SystemMusic(smsGameOver); }
    void SetBattleMusic(const TQelMusic& m) { SetSystemMusic(smsBattle, m); }
    void SetVictoryMusic(const TQelMusic& m) { SetSystemMusic(smsVictory, m); }
    void SetInnMusic(const TQelMusic& m) { SetSystemMusic(smsInn, m); }
    void SetBoatMusic(const TQelMusic& m) { SetSystemMusic(smsBoat, m); }
    void SetShipMusic(const TQelMusic& m) { SetSystemMusic(smsShip, m); }
    void SetAirshipMusic(const TQelMusic& m) { SetSystemMusic(smsAirship, m); }
    void SetGameOverMusic(const TQelMusic& m) { SetSystemMusic(smsGameOver, m); }

    const TQelSound& CursorSound() const { return SystemSound(sssCursor); }
    const TQelSound& DecisionSound() const { return SystemSound(sssDecision); }
    const TQelSound& CancelSound() const { return SystemSound(sssCancel); }
    const TQelSound& BuzzerSound() const { return SystemSound(sssBuzzer); }
    const TQelSound& BattleStartSound() const { return SystemSound(sssBattleStart); }
    const TQelSound& EscapeSound() const { return SystemSound(sssEscape); }
    const TQelSound& EnemyAttackSound() const { return SystemSound(sssEnemyAttack); }
    const TQelSound& EnemyDamageSound() const { return SystemSound(sssEnemyDamage); }
    const TQelSound& ActorDamageSound() const { return SystemSound(sssActorDamage); }
    const TQelSound& MissSound() const { return SystemSound(sssMiss); }
    const TQelSound& EnemyDeathSound() const { return SystemSound(sssEnemyDeath); }
    const TQelSound& ItemUseSound() const { return SystemSound(sssItemUse); }
    void SetCursorSound(const TQelSound& s) { SetSystemSound(sssCursor, s); }
    void SetDecisionSound(const TQelSound& s) { SetSystemSound(sssDecision, s); }
    void SetCancelSound(const TQelSound& s) { SetSystemSound(sssCancel, s); }
    void SetBuzzerSound(const TQelSound& s) { SetSystemSound(sssBuzzer, s); }
    void SetBattleStartSound(const TQelSound& s) { SetSystemSound(sssBattleStart, s); }
    void SetEscapeSound(const TQelSound& s) { SetSystemSound(sssEscape, s); }
    void SetEnemyAttackSound(const TQelSound& s) { SetSystemSound(sssEnemyAttack, s); }
    void SetEnemyDamageSound(const TQelSound& s) { SetSystemSound(sssEnemyDamage, s); }
    void SetActorDamageSound(const TQelSound& s) { SetSystemSound(sssActorDamage, s); }
    void SetMissSound(const TQelSound& s) { SetSystemSound(sssMiss, s); }
    void SetEnemyDeathSound(const TQelSound& s) { SetSystemSound(sssEnemyDeath, s); }
    void SetItemUseSound(const TQelSound& s) { SetSystemSound(sssItemUse, s); }

    uint8_t TeleportEraseTransition() const { return SystemTransition(stsTeleportErase); }
    uint8_t TeleportShowTransition() const { return SystemTransition(stsTeleportShow); }
    uint8_t BattleStartEraseTransition() const { return SystemTransition(stsBattleStartErase); }
    uint8_t BattleStartShowTransition() const { return SystemTransition(stsBattleStartShow); }
    uint8_t BattleEndEraseTransition() const { return SystemTransition(stsBattleEndErase); }
    uint8_t BattleEndShowTransition() const { return SystemTransition(stsBattleEndShow); }
    void SetTeleportEraseTransition(uint8_t k) { SetSystemTransition(stsTeleportErase, k); }
    void SetTeleportShowTransition(uint8_t k) { SetSystemTransition(stsTeleportShow, k); }
    void SetBattleStartEraseTransition(uint8_t k) { SetSystemTransition(stsBattleStartErase, k); }
    void SetBattleStartShowTransition(uint8_t k) { SetSystemTransition(stsBattleStartShow, k); }
    void SetBattleEndEraseTransition(uint8_t k) { SetSystemTransition(stsBattleEndErase, k); }
    void SetBattleEndShowTransition(uint8_t k) { SetSystemTransition(stsBattleEndShow, k); }

    // System graphic and message face.
    const std::string& SystemGraphicName() const;
    int32_t WindowBackgroundMode() const;
    int32_t FontKind() const;
    void ChangeSystemGraphic(const std::string& name, int32_t backgroundMode, int32_t fontKind);
    void LoadFaceSheet();
    bool IsFaceShown() const;

    // Save chunk 101.
    uint8_t Scene = 0;  // 0 field, 1 menu, 2 battle, 3 shop, 4 name entry, 5 save/load, 6 title, 7 game over, 8 debug
    int32_t FrameCount = 0;
    std::string SystemGraphicOverride;
    int32_t WindowBackgroundOverride = 0;
    int32_t MessageFontOverride = 0;
    int32_t SwitchCount = 0;
    std::vector<uint8_t> Switches;
    int32_t VariableCount = 0;
    std::vector<int32_t> Variables;
    int32_t MessageTransparent = 0;
    int32_t MessagePosition = 2;  // 0 top, 1 middle, 2 bottom
    uint8_t MessageAvoidHero = 1;
    uint8_t EventsMoveWhileRunning = 0;
    std::string FaceName;
    int32_t FaceIndex = 0;
    int32_t FaceRight = 0;
    uint8_t FaceFlipped = 0;
    uint8_t EventMessage = 0;
    uint8_t MusicStopped = 0;
    TQelMusic MusicOverrides[SystemMusicSlotCount];
    TQelMusic PlayingMusic, MusicBeforeVehicle, MusicBeforeBattle, MemorizedMusic;
    TQelSound SoundOverrides[SystemSoundSlotCount];
    uint8_t TransitionOverrides[SystemTransitionSlotCount] = {255, 255, 255, 255, 255, 255};
    uint8_t TeleportAllowed = 1, EscapeAllowed = 1, SaveAllowed = 1, MenuAllowed = 1;
    std::string BattleBackdrop;
    int32_t SaveCount = 0;
    int32_t LastSaveSlot = 1;

    // Not saved.
    std::unique_ptr<TQelSystemGraphic> Graphic;
    TOrvaneSheet FaceSheet;  // 48 x 48, transparent

private:
    void ApplySystemGraphic();
};
