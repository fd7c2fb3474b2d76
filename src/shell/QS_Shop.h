#pragma once
// The shop (scene 3): the goods an event script offers, or the party's
// inventory to sell from, a quantity with its total, and the party's
// walking graphics showing who can use the item in focus and whether it
// would improve their equipment. The result for the script is 1 when the
// visit starts and 0 once anything is bought or sold.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/ResultTarget.h"
#include "shell/GameWindows.h"
#include "shell/QS_Base.h"

class TQelgPlayerItem;
class TQelItemItem;

// The goods for sale: name and price, grey when the party cannot afford one
// more or already holds 99.
class TQelShopBuyItemWindow : public TQelWindow {
public:
    void DrawItem(int x, int y, int index) override;
    void Refresh() override;
    // 0 when the cursor lies beyond the goods (an empty list).
    int32_t SelectedItem() const;

    const std::vector<int32_t>* Goods = nullptr;
};

// The inventory in two columns: name and quantity, grey when it sells for nothing.
class TQelShopSellItemWindow : public TQelWindow {
public:
    void DrawItem(int x, int y, int index) override;
    void Refresh() override;
    int32_t SelectedItem() const;
};

// The quantity being bought or sold, changed by the direction keys, and its total.
class TQelShopItemNumberWindow : public TQelWindow {
public:
    void Setup();
    void Refresh() override;
    void Update() override;
    // What the quantity costs or pays: quantity x price, or quantity x
    // (price div 2) when selling.
    int64_t Total() const;

    int32_t ItemId = 0;
    int32_t Quantity = 0;
    int32_t Maximum = 0;
    bool Selling = false;
};

// Who may take the item: its usable-by list allows the actor, and it is no
// shield for one who fights with two weapons.
bool IsShopCandidate(const TQelgPlayerItem& actor, const TQelItemItem& item);
// The indicator over a candidate for equipment: 0 better, 1 no change, 2
// worse, 3 already worn and no change; -1 for an item that is no equipment.
int ShopIndicatorKind(TQelgPlayerItem& actor, const TQelItemItem& item);

class TQelShopScene : public TQelScene {
public:
    TQelShopScene();

    void Update() override;
    void Reset() override;
    void Draw() override;

    uint8_t State = 0;  // 0 menu, 1 buy list, 2 buy quantity, 3 bought, 4 sell list, 5 sell quantity, 6 sold
    bool Started = false;
    TQelWindow FrameWindow;
    TQelWindow TalkWindow;
    TQelHelpWindow HelpWindow;
    TQelShopBuyItemWindow BuyWindow;
    TQelShopSellItemWindow SellWindow;
    TQelShopItemNumberWindow QuantityWindow;
    TQelWindow PartyWindow;
    TQelWindow CountWindow;
    TQelGoldWindow GoldWindow;
    int32_t ShopKind = 0;    // 0 buy and sell, 1 buy only, 2 sell only
    int32_t MessageSet = 0;  // shop text set 0..2
    std::unique_ptr<TQelgResultTarget> ResultRef;
    std::vector<int32_t> Goods;
    int32_t TradeWait = 0;
    int32_t SellItem = 0;
    int32_t TextX = 8;
    int32_t TextLength = 50;

private:
    void Start();
    void ShowMenu(bool first);
    void OpenBuyList();
    void OpenBuyQuantity();
    void Buy();
    void OpenSellList();
    void OpenSellQuantity();
    void Sell();
    void ShowItemCounts(int32_t itemId);
    void Leave();
    void DrawParty(int32_t itemId);
    // The shopkeeper's text, cut to TextLength bytes, in a cleared talk window.
    void Say(const std::string& text);
    void WriteResult(uint8_t value);
    // The list's update; a new item under the cursor gets its counts shown.
    template <class TList>
    void UpdateList(TList& list);
};
