#pragma once
// The ids that tie the demo game's database, map tree, maps and scripts
// together.

#include <cstdint>

enum : int32_t {
    // Maps of the tree; the area has no file of its own.
    dmTown = 1,
    dmField = 2,
    dmForestArea = 3,
    dmGarden = 4,
    dmHillside = 5,
    dmShrine = 14,
};

// The message hall off the town (DemoMessageHall.cpp).
enum : int32_t {
    dmMessageHall = 12,
    varHallNumber = 21,
    ceHallFarewell = 12,
    evHallDoor = 121,  // in the town
};

enum : int32_t {
    swIntroDone = 1,
    swChestOpened = 2,
    swHealRequest = 3,
    swSlimeBeaten = 4,
    swDogBarked = 5,
    swStorm = 6,
    swTimerSet = 7,
    swBellRinging = 8,
    SwitchCount = 8,
};

enum : int32_t {
    varFountainTicks = 1,
    varClock = 2,
    varMapId = 3,
    varX = 4,
    varY = 5,
    varKey = 6,
    varNumber = 7,
    varTerrain = 8,
    varEventId = 9,
    VariableCount = 9,
};

enum : int32_t {
    varShrineMap = 31,
    varShrineX = 32,
    varShrineY = 33,
};

enum : int32_t {
    hrAldo = 1,
    hrBria = 2,
    hrCato = 3,
};

enum : int32_t {
    skFire = 1,
    skHeal = 2,
    skReturn = 3,
    skEscape = 4,
    skLight = 5,
    skSlash = 6,
    skMend = 7,   // heals the whole party
    skFocus = 8,  // the user restores its own SP
};

enum : int32_t {
    itemPotion = 1,
    itemEther = 2,
    itemSword = 3,
    itemShield = 4,
    itemArmour = 5,
    itemHelmet = 6,
    itemRing = 7,
    itemSkillBook = 8,
    itemSeed = 9,
    itemFireScroll = 10,
    itemBell = 11,
    itemStone = 12,
    itemAxe = 13,    // two-handed
    itemPouch = 14,  // three uses
    itemCharm = 15,  // costs nothing and changes nothing
    itemCrown = 16,  // too dear for the party
    itemFeather = 17,     // revives a member at 0 HP
    itemChime = 18,       // casts Mend
    itemFocusCharm = 19,  // casts Focus
    itemVenomKnife = 35,  // poisons in 40 % of its hits
    itemRapier = 36,      // strikes first
};

// The shops: a buy-only stall with message set 1 (a free charm, a crown the
// party cannot afford) and a sell-only pedlar with message set 2.
inline constexpr int32_t StallKind = 1, StallMessageSet = 1;
inline constexpr int32_t StallGoods[] = {itemCharm, itemPotion, itemHelmet, itemCrown};
inline constexpr int32_t PedlarKind = 2, PedlarMessageSet = 2;

enum : int32_t {
    mnSlime = 1,
    mnBat = 2,
    mnKingSlime = 3,
    mnImp = 4,  // heals its own side; patterns on its HP, SP, the party's level and exhaustion
    mnDummy = 5,   // plain attacks only, no drop
    mnRam = 6,     // charges, then attacks
    mnHornet = 7,  // attacks twice
    mnBomb = 8,    // attacks or blows itself up
    mnHare = 9,    // runs away
};

enum : int32_t {
    grSlimes = 1,
    grBats = 2,
    grKing = 3,
    grHorde = 4,  // five visible monsters and a hidden one
    grTraining = 5,   // the training dummy alone, no battle pages
    grMenagerie = 6,  // the ram, the hornet, the bomb and the hare
};

enum : int32_t {
    trGrass = 1,
    trForest = 2,
    trWater = 3,
    trMountain = 4,
};

enum : int32_t {
    atSword = 1,
    atFire = 2,
};

enum : int32_t {
    cnDeath = 1,
    cnPoison = 2,
    cnSleep = 3,
    cnNumb = 4,  // seals strong physical skills
};

enum : int32_t {
    anSlash = 1,
    anFlame = 2,
};

enum : int32_t {
    tsTown = 1,
    tsField = 2,
};

enum : int32_t {
    ceAutoHeal = 1,
    ceClock = 2,
    ceStory = 3,
};

// Tile ids the demo's maps are drawn with.
enum : uint16_t {
    tlWater = 0,         // water, shape 0
    tlDeepWater = 2000,  // the third water chip
    tlFlowers = 3000,    // animated
    tlDirt = 4000,       // automatic tile, shape 0
    tlForestFloor = 4050,
    tlGrass = 5000,
    tlPath = 5001,
    tlFloor = 5002,
    tlWall = 5003,
    tlLedge = 5012,  // open to the sky along its top half: the panorama shows there
    tlEmpty = 10000,
    tlTree = 10001,
    tlRoof = 10002,  // drawn over the characters
    tlRock = 10003,
    tlBridge = 10004,
    tlCounter = 10005,
};

// The town's theatre (its event and tile) and what it plays with.
enum : int32_t {
    evTheatre = 22,
    TheatreX = 8,  // on grass south of the path, out of the other walks
    TheatreY = 12,
    varMovieX = 71,
    varMovieY = 72,
    varHeldKey = 73,
};

// The market behind the town, which the west end of the town's path leads to.
enum : int32_t {
    dmMarket = 24,
    varMarketGroup = 81,  // the group the market's guard fights
};

// The field's storm stone, which stirs a storm while swStorm is on.
enum : int32_t {
    StormStoneX = 33,
    StormStoneY = 10,
};

// The story's end: a herald slime and the king slime in the forest, then
// the ending in the town square and the return to the title (DemoKingsEnding.cpp).
enum : int32_t {
    dmEnding = 26,
    grHerald = 15,  // a slime that flees at once
    grCourt = 16,   // the king slime with a hidden slime at his side
    swHeraldGone = 91,
    swKingBeaten = 92,
    swEndingSeen = 93,
    swCourtStirred = 94,
    evHerald = 91,  // on the field, in the forest
    evKing = 92,
    HeraldX = 23,
    KingX = 26,
    KingRowY = 9,
    ceEpilogue = 26,
    varEndingCount = 91,
    varEndingDays = 92,
    varEndingMap = 93,
    varEndingX = 94,
    varEndingY = 95,
    varEndingTicks = 96,
};

// The field's trial stones (DemoFieldTrials.cpp), in a row at the south.
enum : int32_t {
    evGrave = 41,
    evSentry = 42,
    evShade = 43,
    TrialsY = 27,
    GraveX = 24,
    SentryX = 26,
    ShadeX = 28,
    varSentryAfterBattle = 42,
    varShadeAfterBattle = 43,
};
