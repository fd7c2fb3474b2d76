#pragma once
// Varied content for every record class of the database and for map
// events, deterministic for a seed. Every stored field is set away from the
// value its writer leaves out, so a round trip exercises every chunk. The
// per-id tables are as long as the database's conditions, attributes and
// terrains and end in a non-default entry, so writing keeps them whole.

#include <cstdint>

class TSampleRandom;
class TQelBaseEventPageItem;
class TQelMoveRoute;
class TQelEventPageItem;
class TQelEvent;
class TQelCommonEventItem;
class TQelPlayerItem;
class TQelItemItem;
class TQelSkillItem;
class TQelMonsterItem;
class TQelMonGroupItem;
class TQelGroundItem;
class TQelAttribItem;
class TQelStatusItem;
class TQelAnimationItem;
class TQelChipSetItem;

// The per-id table lengths of the sample records.
struct TSampleTables {
    int32_t Heroes = 4;
    int32_t Conditions = 4;
    int32_t Attributes = 4;
    int32_t Terrains = 4;
};

void FillSampleScript(TQelBaseEventPageItem& page, TSampleRandom& random);
void FillSampleRoute(TQelMoveRoute& route, TSampleRandom& random);
void FillSampleEventPage(TQelEventPageItem& page, TSampleRandom& random);
// `count` events (ids 1..count) with one to three pages each.
void FillSampleEvents(TQelEvent& events, int count, TSampleRandom& random);
void FillSampleCommonEvent(TQelCommonEventItem& event, TSampleRandom& random);
void FillSampleHero(TQelPlayerItem& hero, const TSampleTables& tables, TSampleRandom& random);
void FillSampleItem(TQelItemItem& item, const TSampleTables& tables, TSampleRandom& random);
void FillSampleSkill(TQelSkillItem& skill, const TSampleTables& tables, TSampleRandom& random);
void FillSampleMonster(TQelMonsterItem& monster, const TSampleTables& tables, TSampleRandom& random);
void FillSampleMonsterGroup(TQelMonGroupItem& group, const TSampleTables& tables, TSampleRandom& random);
void FillSampleTerrain(TQelGroundItem& terrain, TSampleRandom& random);
void FillSampleAttribute(TQelAttribItem& attribute, TSampleRandom& random);
// Condition 1 keeps no "already" or continuing message: its loader drops them.
void FillSampleCondition(TQelStatusItem& condition, TSampleRandom& random);
void FillSampleAnimation(TQelAnimationItem& animation, TSampleRandom& random);
void FillSampleTileSet(TQelChipSetItem& tileSet, const TSampleTables& tables, TSampleRandom& random);

// Records 1..records in the ten record catalogs and the common events of the
// database (a root must exist); every table as long as `records`, at most 12.
void FillSampleRecords(int records, uint32_t seed);
