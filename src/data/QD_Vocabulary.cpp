/*
 * Maps the ids of the vocabulary record to its strings and gives access to shop and inn texts by
 * style. StringForChunk is the single place where an id becomes a string: Describe uses it to
 * expose a word, and Reset calls it for each id up to the last one. Its tables hold pointers to
 * members, not strings, so they are shared by all vocabulary objects and applied to the one at
 * hand.
 */
#include "data/QD_Vocabulary.h"

#include <iterator>

namespace {

using TWord = std::string TQelVocabulary::*;

// Position decides the id: the entry at index n belongs to id n + 1, so SkillFailure1 at index 23
// is id 24. Reordering would give stored texts to the wrong members.
const TWord BattleWords[] = {
    &TQelVocabulary::MonsterAppears,     &TQelVocabulary::FirstStrikeMessage, &TQelVocabulary::EscapeSucceeded,
    &TQelVocabulary::EscapeFailed,       &TQelVocabulary::Victory,            &TQelVocabulary::Defeat,
    &TQelVocabulary::ExpGained,          &TQelVocabulary::GoldGainedPrefix,   &TQelVocabulary::GoldGainedSuffix,
    &TQelVocabulary::ItemFound,          &TQelVocabulary::Attacks,            &TQelVocabulary::CriticalOnMonster,
    &TQelVocabulary::CriticalOnHero,     &TQelVocabulary::Defends,            &TQelVocabulary::Observes,
    &TQelVocabulary::Charges,            &TQelVocabulary::SelfDestructs,      &TQelVocabulary::RunsAway,
    &TQelVocabulary::Transforms,         &TQelVocabulary::MonsterDamaged,     &TQelVocabulary::MonsterUndamaged,
    &TQelVocabulary::HeroDamaged,        &TQelVocabulary::HeroUndamaged,      &TQelVocabulary::SkillFailure1,
    &TQelVocabulary::SkillFailure2,      &TQelVocabulary::SkillFailure3,      &TQelVocabulary::SkillFailure4,
    &TQelVocabulary::UsesItem,           &TQelVocabulary::RecoveryText,       &TQelVocabulary::ParameterUp,
    &TQelVocabulary::ParameterDown,      &TQelVocabulary::AbsorbedFromMonster, &TQelVocabulary::AbsorbedFromHero,
    &TQelVocabulary::ResistanceUp,       &TQelVocabulary::ResistanceDown,     &TQelVocabulary::LevelUp,
    &TQelVocabulary::SkillLearned,
};
// Catches an added or lost entry, which would shift the ids after it. It cannot notice two entries
// that were swapped.
static_assert(std::size(BattleWords) == 37);

// These ids have gaps, so each entry carries its own id instead of relying on its position.
const struct {
    int32_t Id;
    TWord Word;
} LabelWords[] = {
    {92, &TQelVocabulary::Possessed},         {93, &TQelVocabulary::Equipped},
    {95, &TQelVocabulary::CurrencyUnit},      {101, &TQelVocabulary::FightCommand},
    {102, &TQelVocabulary::AutoBattleCommand}, {103, &TQelVocabulary::EscapeCommand},
    {104, &TQelVocabulary::AttackCommand},    {105, &TQelVocabulary::DefendCommand},
    {106, &TQelVocabulary::ItemCommand},      {107, &TQelVocabulary::SkillCommand},
    {108, &TQelVocabulary::EquipmentCommand}, {110, &TQelVocabulary::SaveCommand},
    {112, &TQelVocabulary::QuitCommand},      {114, &TQelVocabulary::NewGameCommand},
    {115, &TQelVocabulary::ContinueCommand},  {117, &TQelVocabulary::ShutdownCommand},
    {123, &TQelVocabulary::LevelWord},        {124, &TQelVocabulary::HpWord},
    {125, &TQelVocabulary::SpWord},           {126, &TQelVocabulary::NormalCondition},
    {127, &TQelVocabulary::ExpLabel},         {128, &TQelVocabulary::LevelLabel},
    {129, &TQelVocabulary::HpLabel},          {130, &TQelVocabulary::SpLabel},
    {131, &TQelVocabulary::SpCostLabel},      {132, &TQelVocabulary::AttackLabel},
    {133, &TQelVocabulary::DefenceLabel},     {134, &TQelVocabulary::SpiritLabel},
    {135, &TQelVocabulary::AgilityLabel},     {136, &TQelVocabulary::WeaponLabel},
    {137, &TQelVocabulary::ShieldLabel},      {138, &TQelVocabulary::ArmourLabel},
    {139, &TQelVocabulary::HelmetLabel},      {140, &TQelVocabulary::AccessoryLabel},
    {146, &TQelVocabulary::SavePrompt},       {147, &TQelVocabulary::LoadPrompt},
    {148, &TQelVocabulary::FileLabel},        {151, &TQelVocabulary::QuitQuestion},
    {152, &TQelVocabulary::Yes},              {153, &TQelVocabulary::No},
};
static_assert(std::size(LabelWords) == 40);

using TShopWord = std::string TQelVocabularyShop::*;
const TShopWord ShopWords[] = {
    &TQelVocabularyShop::Greeting,   &TQelVocabularyShop::GreetingAgain, &TQelVocabularyShop::BuyCommand,
    &TQelVocabularyShop::SellCommand, &TQelVocabularyShop::LeaveCommand, &TQelVocabularyShop::BuyWhat,
    &TQelVocabularyShop::BuyHowMany, &TQelVocabularyShop::Bought,        &TQelVocabularyShop::SellWhat,
    &TQelVocabularyShop::SellHowMany, &TQelVocabularyShop::Sold,
};
// First id of each shop style. The 11 words fill 41 to 51, 54 to 64 and 67 to 77, leaving two ids
// free after each of the first two groups.
constexpr int32_t ShopFirstChunk[] = {41, 54, 67};

using TInnWord = std::string TQelVocabularyInn::*;
const TInnWord InnWords[] = {
    &TQelVocabularyInn::InnGreeting, &TQelVocabularyInn::InnPriceSuffix, &TQelVocabularyInn::InnQuestion,
    &TQelVocabularyInn::InnStay,     &TQelVocabularyInn::InnCancel,
};
// The two groups touch: five words fill 80 to 84 and 85 to 89. With a sixth word, id 85 would be
// taken by the first inn style.
constexpr int32_t InnFirstChunk[] = {80, 85};

// Upper bound of the loop in Reset. It must be at least the highest id in the tables, or words
// above it would keep their old text.
constexpr int32_t LastChunk = 153;

}  // namespace

// Returns a pointer into this object, or null when no word has the id. Id 56 is no battle word and
// lies 15 past the first shop group, beyond its 11 words; it is 2 past the second, so it yields
// Shops[1].BuyCommand.
std::string* TQelVocabulary::StringForChunk(int32_t id)
{
    if (id >= 1 && id <= static_cast<int32_t>(std::size(BattleWords))) return &(this->*BattleWords[id - 1]);
    for (int style = 0; style < 3; ++style) {
        int32_t offset = id - ShopFirstChunk[style];
        if (offset >= 0 && offset < static_cast<int32_t>(std::size(ShopWords))) return &(Shops[style].*ShopWords[offset]);
    }
    for (int style = 0; style < 2; ++style) {
        int32_t offset = id - InnFirstChunk[style];
        if (offset >= 0 && offset < static_cast<int32_t>(std::size(InnWords))) return &(Inns[style].*InnWords[offset]);
    }
    // A linear search does for these 40 entries, and it runs only when the id fits none of the
    // ranges above.
    for (const auto& label : LabelWords)
        if (label.Id == id) return &(this->*label.Word);
    return nullptr;
}

void TQelVocabulary::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (std::string* word = StringForChunk(id)) d.InitString(*word, false);
}

void TQelVocabulary::Reset()
{
    // Trying each id covers the shop and inn texts too, without naming them again. Ids in the gaps
    // give null and are skipped.
    for (int32_t id = 1; id <= LastChunk; ++id)
        if (std::string* word = StringForChunk(id)) word->clear();
}

const TQelVocabularyShop& TQelVocabulary::ShopTerms(int style) const
{
    // The static object outlives the call, so a reference to it stays valid. For styles 0 to 2 the
    // caller gets the live member, which a later Reset clears.
    static const TQelVocabularyShop none;
    return style >= 0 && style < 3 ? Shops[style] : none;
}

const TQelVocabularyInn& TQelVocabulary::InnTerms(int style) const
{
    static const TQelVocabularyInn none;
    // Only styles 0 and 1 exist for inns, so style 2, valid for shops, gets the fallback here.
    return style >= 0 && style < 2 ? Inns[style] : none;
}
