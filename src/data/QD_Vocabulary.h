#pragma once
// Every word and message fragment the player shows outside event scripts
// (database section 21). Every string is always written; absent ones stay empty.

#include "data/Catalog.h"

#include <cstdint>
#include <string>

// The eleven strings of one shop message style.
class TQelVocabularyShop {
public:
    std::string Greeting, GreetingAgain, BuyCommand, SellCommand, LeaveCommand, BuyWhat, BuyHowMany, Bought,
        SellWhat, SellHowMany, Sold;
};

// The five strings of one inn message style.
class TQelVocabularyInn {
public:
    std::string InnGreeting, InnPriceSuffix, InnQuestion, InnStay, InnCancel;
};

class TQelVocabulary : public TCatalogBaseItem {
public:
    TQelVocabulary() { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;

    // The set of shop style 0..2 or inn style 0..1; an empty set for any other style.
    const TQelVocabularyShop& ShopTerms(int style) const;
    const TQelVocabularyInn& InnTerms(int style) const;

    // Battle messages (chunks 1..37).
    std::string MonsterAppears, FirstStrikeMessage, EscapeSucceeded, EscapeFailed, Victory, Defeat, ExpGained,
        GoldGainedPrefix, GoldGainedSuffix, ItemFound, Attacks, CriticalOnMonster, CriticalOnHero, Defends, Observes,
        Charges, SelfDestructs, RunsAway, Transforms, MonsterDamaged, MonsterUndamaged, HeroDamaged, HeroUndamaged,
        SkillFailure1, SkillFailure2, SkillFailure3, SkillFailure4, UsesItem, RecoveryText, ParameterUp,
        ParameterDown, AbsorbedFromMonster, AbsorbedFromHero, ResistanceUp, ResistanceDown, LevelUp, SkillLearned;
    // Shop styles (chunks 41..51, 54..64, 67..77) and inn styles (80..84, 85..89).
    TQelVocabularyShop Shops[3];
    TQelVocabularyInn Inns[2];
    // Labels and commands (chunks 92..153).
    std::string Possessed, Equipped, CurrencyUnit, FightCommand, AutoBattleCommand, EscapeCommand, AttackCommand,
        DefendCommand, ItemCommand, SkillCommand, EquipmentCommand, SaveCommand, QuitCommand, NewGameCommand,
        ContinueCommand, ShutdownCommand, LevelWord, HpWord, SpWord, NormalCondition, ExpLabel, LevelLabel, HpLabel,
        SpLabel, SpCostLabel, AttackLabel, DefenceLabel, SpiritLabel, AgilityLabel, WeaponLabel, ShieldLabel,
        ArmourLabel, HelmetLabel, AccessoryLabel, SavePrompt, LoadPrompt, FileLabel, QuitQuestion, Yes, No;

private:
    std::string* StringForChunk(int32_t id);
};
