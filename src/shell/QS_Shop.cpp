/*
 * Runs a shop visit as a small state machine stepped by the scene's Update. The first Update calls
 * Start, which lays out the windows and opens the menu or, for a one-way shop, its only list. From
 * there a decision key leads from list to quantity to trade, and after a short pause the list
 * opens again. The windows hold cursor and quantity, while gold and items are read from and
 * written to LivePartyInfo. Each screen change goes through an Open or Show method that sets State
 * together with the text and windows belonging to it. Draw depends on State alone to pick its
 * windows, and draws nothing until Start has run.
 */
#include "shell/QS_Shop.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <climits>
#include <cstdio>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_Map.h"
#include "data/QD_Vocabulary.h"
#include "game/GameDataUnit.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"

namespace {

constexpr uint8_t SceneField = 0;
constexpr int32_t MaxHeld = 99;
// Updates for which the bought or sold message stays up before the list returns.
constexpr int TradeFrames = 30;

enum : uint8_t { ssMenu, ssBuyList, ssBuyQuantity, ssBought, ssSellList, ssSellQuantity, ssSold };

const TQelItemItem& Item(int32_t id) { return DbItems->ItemById(id); }

std::string Format(const char* format, int64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Gold moves by 64-bit totals; the party's purse holds 0..999999 whatever
// comes in, so a total beyond 32 bits gives what its limit gives.
int32_t GoldAmount(int64_t total) { return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)); }

void PlaySystemSound(const TQelSound& sound) { LiveSystem->PlaySound(sound); }

}  // namespace

// --- The goods ---

void TQelShopBuyItemWindow::DrawItem(int x, int y, int index)
{
    // Refresh keeps at least one row even for an empty list, so row 0 can be asked for without any
    // goods behind it.
    if (!Goods || index >= static_cast<int>(Goods->size()))
        return;
    const TQelItemItem& item = Item((*Goods)[static_cast<size_t>(index)]);
    // The same test, inverted, decides in the scene's Update whether a purchase may go on. Change
    // both together, or a row's colour will no longer tell what the decision key does.
    const bool grey = LivePartyInfo->Gold < item.Price || LivePartyInfo->ItemCount(item.Id) >= MaxHeld;
    const int colour = grey ? 3 : 0;
    DrawText(x, y, item.Name, colour, false);
    DrawText(x + 132, y, Format("%6" PRId64, item.Price), colour, false);
}

void TQelShopBuyItemWindow::Refresh()
{
    SetCursorActive(true);
    ItemCount = std::max(1, Goods ? static_cast<int>(Goods->size()) : 0);
    TQelWindow::Refresh();
}

int32_t TQelShopBuyItemWindow::SelectedItem() const
{
    return Goods && CursorIndex < static_cast<int>(Goods->size()) ? (*Goods)[static_cast<size_t>(CursorIndex)] : 0;
}

// --- The inventory ---

void TQelShopSellItemWindow::DrawItem(int x, int y, int index)
{
    if (index >= LivePartyInfo->EntryCount)
        return;
    const TQelItemItem& item = Item(LivePartyInfo->InventoryItem(index));
    const int colour = item.Price <= 0 ? 3 : 0;
    DrawText(x, y, item.Name, colour, false);
    DrawText(x + 120, y, Format(": %2" PRId64, LivePartyInfo->InventoryQuantity(index)), colour, false);
}

void TQelShopSellItemWindow::Refresh()
{
    SetCursorActive(true);
    ItemCount = LivePartyInfo->EntryCount;
    // A sale can shorten the list under the cursor: with the cursor on index 4 and four entries
    // left, it moves to 3. SelectedItem relies on this, since it checks only for an empty
    // inventory and not for an index past the end.
    if (ItemCount > 0 && CursorIndex >= ItemCount)
        CursorIndex = ItemCount - 1;
    TQelWindow::Refresh();
}

int32_t TQelShopSellItemWindow::SelectedItem() const
{
    return LivePartyInfo->EntryCount == 0 ? 0 : LivePartyInfo->InventoryItem(CursorIndex);
}

// --- The quantity ---

void TQelShopItemNumberWindow::Setup()
{
    TQelWindow::Setup(0, 32, 184, 128, false);
    SetCursorActive(true);
    // The single cursor cell lies where Refresh draws the quantity, at 158, 40, and is as wide as
    // two characters of 6 pixels.
    LeftMargin = 158;
    TopMargin = 40;
    ItemWidth = 12;
    ItemCount = 1;
}

// Selling halves the price before multiplying, so the odd coin is lost on each piece: three items
// priced 25 cost 75 but sell for 3 x 12 = 36. The product is taken in 64 bits, and GoldAmount
// narrows it when gold moves.
int64_t TQelShopItemNumberWindow::Total() const
{
    if (ItemId <= 0)
        return 0;
    const int64_t price = Item(ItemId).Price;
    return int64_t{Quantity} * (Selling ? price / 2 : price);
}

void TQelShopItemNumberWindow::Refresh()
{
    TQelWindow::Refresh();
    // An ItemId of 0, as Buy and Sell leave it, gives a window without text while their message is
    // shown.
    if (ItemId <= 0)
        return;
    DrawCell(0, true);
    DrawText(8, 40, Item(ItemId).Name, 0, true);
    DrawText(140, 40, "x ", 0, true);
    DrawText(158, 40, Format("%2" PRId64, Quantity), 0, true);
    const std::string& unit = DbVocabulary->CurrencyUnit;
    // Text is 6 pixels to a byte. With a one-byte unit the amount starts at 134, its six places
    // end at 170, and the unit fills 170 to 176, so a longer unit pushes the amount left and the
    // right edge stays.
    const int unitWidth = 6 * static_cast<int>(unit.size());
    DrawText(140 - unitWidth, 72, Format("%6" PRId64, Total()), 0, true);
    DrawText(176 - unitWidth, 72, unit, 1, true);
}

// Left and right change the quantity by one, up and down by ten, and opposite keys held together
// cancel out. The result is then brought into 1..Maximum.
void TQelShopItemNumberWindow::Update()
{
    TQelWindow::Update();
    const uint16_t repeated = MultiInput->Repeated.load();
    int64_t quantity = Quantity;
    if (repeated & btRight)
        quantity += 1;
    if (repeated & btLeft)
        quantity -= 1;
    if (repeated & btUp)
        quantity += 10;
    if (repeated & btDown)
        quantity -= 10;
    // The upper limit is applied first, so 1 wins even over a smaller Maximum. With Maximum 7, up
    // from 1 gives 11 and then 7, and down from 7 gives -3 and then 1.
    quantity = std::max<int64_t>(std::min<int64_t>(quantity, Maximum), 1);
    // At a limit nothing changes, so a held key neither repeats the sound nor redraws.
    if (quantity != Quantity) {
        Quantity = static_cast<int32_t>(quantity);
        PlaySystemSound(LiveSystem->CursorSound());
        Refresh();
    }
}

// --- The party's view of an item ---

bool IsShopCandidate(const TQelgPlayerItem& actor, const TQelItemItem& item)
{
    return item.HeroFlag(actor.Id) && !(item.ItemType == itShield && actor.HasTwoWeapons());
}

// Finds the answer by trial: it puts the item on the actor, compares the parameter sums and puts
// the old equipment back. With a sum of 100 before, 105 gives 0 and 95 gives 2, while an equal sum
// leaves 3 or 1 by whether the item is already worn. The actor is a live party member, so every
// path that changes the equipment must restore it before returning.
int ShopIndicatorKind(TQelgPlayerItem& actor, const TQelItemItem& item)
{
    if (item.ItemType < itWeapon || item.ItemType > itAccessory)
        return -1;
    int kind = actor.HasEquipped(item.Id) ? 3 : 1;
    const std::array<uint16_t, 5> saved = actor.EquipmentIds;
    const int32_t sum = actor.ParameterSum();
    // Equipment slots follow the order of the item types, with the weapon in slot 0.
    actor.SetEquipment(item.ItemType - itWeapon, item.Id);
    const int32_t changed = actor.ParameterSum();
    if (changed > sum)
        kind = 0;
    else if (changed < sum)
        kind = 2;
    actor.EquipmentIds = saved;
    // A fighter with two weapons may gain more by replacing the second one, so slot 1 is tried
    // too, against the original sum. This trial can only raise the verdict to better: if the first
    // hand gives 95 against 100 and the second gives 103, the result is 0.
    if (item.ItemType == itWeapon && actor.HasTwoWeapons()) {
        actor.SetEquipment(1, item.Id);
        if (actor.ParameterSum() > sum)
            kind = 0;
        actor.EquipmentIds = saved;
    }
    return kind;
}

// --- The scene ---

TQelShopScene::TQelShopScene()
{
    // The window points at the scene's own vector, so a new list assigned to Goods reaches it
    // without setting the pointer again.
    BuyWindow.Goods = &Goods;
    TQelShopScene::Reset();
}

// Clearing Started makes the next Update run Start again. The goods, shop kind, message set and
// result target are left as they are, because they are set from outside before a visit.
void TQelShopScene::Reset()
{
    TQelScene::Reset();
    Started = false;
    for (TQelWindow* window : std::initializer_list<TQelWindow*>{&FrameWindow, &TalkWindow, &HelpWindow, &BuyWindow,
                                                                 &SellWindow, &QuantityWindow, &PartyWindow,
                                                                 &CountWindow, &GoldWindow})
        window->Close();
}

// Does nothing without a valid target. Start writes 1 and only a completed trade writes 0, so a
// visit that ends without one leaves the 1 standing.
void TQelShopScene::WriteResult(uint8_t value)
{
    if (ResultRef && ResultRef->Valid())
        ResultRef->Write(value);
}

void TQelShopScene::Say(const std::string& text)
{
    TalkWindow.Refresh();
    // A negative length turned into size_t would become huge and cut nothing, hence the floor of
    // 0.
    TalkWindow.DrawText(TextX, 8, text.substr(0, static_cast<size_t>(std::max(0, TextLength))), 0, true);
}

// The text position and length must be settled before the first screen opens, because Say and
// ShowMenu use both.
void TQelShopScene::Start()
{
    OrvaneDraw->Board->Clear();
    FrameWindow.Setup(0, 32, 320, 128, false);
    TalkWindow.Setup(0, 160, 320, 80, false);
    HelpWindow.Setup(0, 0, 320, 32, false);
    BuyWindow.Setup(0, 32, 184, 128, false);
    SellWindow.Columns = 2;
    SellWindow.Setup(0, 32, 320, 128, false);
    QuantityWindow.Setup();
    PartyWindow.Setup(184, 32, 136, 48, false);
    CountWindow.Setup(184, 80, 136, 48, false);
    GoldWindow.SetupAndRefresh(184, 128, 136, 32, false);
    const bool face = LiveSystem->IsFaceShown();
    // A face on the left is drawn at x 16, so the text moves to 80; a face on the right leaves it
    // at 8. At 6 pixels a byte, 38 bytes from 80 and 50 bytes from 8 both end at 308.
    TextX = face && LiveSystem->FaceRight == 0 ? 80 : 8;
    TextLength = face ? 38 : 50;
    Started = true;
    if (ShopKind == 1)
        OpenBuyList();
    else if (ShopKind == 2)
        OpenSellList();
    else
        ShowMenu(true);
    WriteResult(1);
    // DrawParty looks up the members' sheets by name in this cache, so they are acquired before
    // the party is first drawn.
    TQelCharSetGraphic& cache = MapCharSetGraphic(*CurrentMap);
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        cache.Acquire(LivePartyInfo->Member(slot)->CharsetName());
    FadeIn(20);
}

// The menu has no window of its own: its three commands are written under the greeting in the talk
// window, whose cursor is then set over them. Row order matters, since Update takes index 0 as
// buy, 1 as sell and anything else as leave.
void TQelShopScene::ShowMenu(bool first)
{
    State = ssMenu;
    HelpWindow.SetText("");
    const TQelVocabularyShop& words = DbVocabulary->ShopTerms(MessageSet);
    Say(first ? words.Greeting : words.GreetingAgain);
    const size_t length = static_cast<size_t>(std::max(0, TextLength));
    int y = 24;
    for (const std::string* command : {&words.BuyCommand, &words.SellCommand, &words.LeaveCommand}) {
        // The two leading blanks move the words 12 pixels in, so the cursor, starting at TextX +
        // 6, has room before them.
        TalkWindow.DrawText(TextX, y, ("  " + *command).substr(0, length), 0, true);
        y += 16;
    }
    TalkWindow.ItemCount = 3;
    TalkWindow.LeftMargin = TextX + 6;
    TalkWindow.TopMargin = 24;
    TalkWindow.ItemWidth = LiveSystem->IsFaceShown() ? 220 : 292;
    TalkWindow.SetCursorActive(true);
}

// Also the way back from a purchase or a cancelled quantity, so the rows are redrawn to grey by
// the gold and items held now.
void TQelShopScene::OpenBuyList()
{
    State = ssBuyList;
    Say(DbVocabulary->ShopTerms(MessageSet).BuyWhat);
    BuyWindow.Refresh();
    ShowItemCounts(BuyWindow.SelectedItem());
}

void TQelShopScene::OpenBuyQuantity()
{
    State = ssBuyQuantity;
    Say(DbVocabulary->ShopTerms(MessageSet).BuyHowMany);
    const TQelItemItem& item = Item(BuyWindow.SelectedItem());
    QuantityWindow.Selling = false;
    QuantityWindow.ItemId = item.Id;
    QuantityWindow.Quantity = 1;
    // A price below 1 sets no limit by gold and must not reach the division. With 250 gold, a
    // price of 40 and 95 already held, 6 are affordable but only 4 fit, so Maximum is 4. Update
    // lets only an affordable item with fewer than 99 held come here, which keeps Maximum at 1 or
    // more.
    const int32_t affordable = item.Price < 1 ? MaxHeld : LivePartyInfo->Gold / item.Price;
    QuantityWindow.Maximum = std::min(affordable, MaxHeld - LivePartyInfo->ItemCount(item.Id));
    QuantityWindow.Refresh();
}

// The total must be taken while the quantity window still has its ItemId, because Total gives 0
// without one. Gold and inventory change before the windows are refreshed, so that these show the
// new state.
void TQelShopScene::Buy()
{
    const int32_t itemId = QuantityWindow.ItemId;
    LivePartyInfo->LoseGold(GoldAmount(QuantityWindow.Total()));
    LivePartyInfo->AddItem(itemId, QuantityWindow.Quantity);
    State = ssBought;
    Say(DbVocabulary->ShopTerms(MessageSet).Bought);
    GoldWindow.Refresh();
    ShowItemCounts(itemId);
    BuyWindow.Refresh();
    WriteResult(0);
    QuantityWindow.ItemId = 0;
    QuantityWindow.Refresh();
    TradeWait = TradeFrames;
}

void TQelShopScene::OpenSellList()
{
    State = ssSellList;
    Say(DbVocabulary->ShopTerms(MessageSet).SellWhat);
    SellWindow.Refresh();
    ShowItemCounts(SellWindow.SelectedItem());
}

void TQelShopScene::OpenSellQuantity()
{
    State = ssSellQuantity;
    Say(DbVocabulary->ShopTerms(MessageSet).SellHowMany);
    const int32_t itemId = SellWindow.SelectedItem();
    QuantityWindow.Selling = true;
    QuantityWindow.ItemId = itemId;
    QuantityWindow.Quantity = 1;
    QuantityWindow.Maximum = LivePartyInfo->ItemCount(itemId);
    QuantityWindow.Refresh();
    // Kept apart from the quantity window, whose ItemId Sell clears, so that DrawParty still knows
    // the item while the sold message is up.
    SellItem = itemId;
}

// Works in the same order as Buy. The id is copied first because the item may be gone from the
// list by the time its counts are shown.
void TQelShopScene::Sell()
{
    const int32_t itemId = QuantityWindow.ItemId;
    LivePartyInfo->GainGold(GoldAmount(QuantityWindow.Total()));
    LivePartyInfo->RemoveItem(itemId, QuantityWindow.Quantity);
    State = ssSold;
    Say(DbVocabulary->ShopTerms(MessageSet).Sold);
    GoldWindow.Refresh();
    WriteResult(0);
    ShowItemCounts(itemId);
    SellWindow.Refresh();
    QuantityWindow.ItemId = 0;
    QuantityWindow.Refresh();
    TradeWait = TradeFrames;
}

// An id of 0, from an empty list, clears the help line and shows both counts as 0.
void TQelShopScene::ShowItemCounts(int32_t itemId)
{
    HelpWindow.SetText(itemId > 0 ? Item(itemId).Description : std::string());
    CountWindow.Refresh();
    CountWindow.DrawText(8, 8, DbVocabulary->Possessed, 1, true);
    CountWindow.DrawText(8, 24, DbVocabulary->Equipped, 1, true);
    const int64_t held = itemId > 0 ? LivePartyInfo->ItemCount(itemId) : 0;
    const int64_t worn = itemId > 0 ? LivePartyInfo->EquippedCount(itemId) : 0;
    CountWindow.DrawText(116, 8, Format("%2" PRId64, held), 0, true);
    CountWindow.DrawText(116, 24, Format("%2" PRId64, worn), 0, true);
}

// Items are compared rather than cursor positions, so the help line and counts are redrawn only
// when the selected item differs. It is a template because each list window declares its own
// non-virtual SelectedItem.
template <class TList>
void TQelShopScene::UpdateList(TList& list)
{
    const int32_t before = list.SelectedItem();
    list.Update();
    const int32_t after = list.SelectedItem();
    if (after != before)
        ShowItemCounts(after);
}

// The active window is updated before the decision is acted on, so a cursor or quantity change in
// the same frame counts. When decision and cancel arrive together, decision wins.
void TQelShopScene::Update()
{
    if (!Started)
        Start();
    const uint16_t keys = MultiInput->Triggered.load();
    const bool decision = keys & btDecision, cancel = keys & btCancel;
    switch (State) {
    case ssMenu:
        TalkWindow.Update();
        if (decision) {
            PlaySystemSound(LiveSystem->DecisionSound());
            if (TalkWindow.CursorIndex == 0)
                OpenBuyList();
            else if (TalkWindow.CursorIndex == 1)
                OpenSellList();
            else
                Leave();
        } else if (cancel) {
            PlaySystemSound(LiveSystem->CancelSound());
            Leave();
        }
        break;
    case ssBuyList:
        UpdateList(BuyWindow);
        if (decision) {
            const int32_t itemId = BuyWindow.SelectedItem();
            if (itemId != 0 && LivePartyInfo->Gold >= Item(itemId).Price && LivePartyInfo->ItemCount(itemId) < MaxHeld) {
                PlaySystemSound(LiveSystem->DecisionSound());
                OpenBuyQuantity();
            } else {
                PlaySystemSound(LiveSystem->BuzzerSound());
            }
        } else if (cancel) {
            PlaySystemSound(LiveSystem->CancelSound());
            // A shop that only buys or only sells never showed the menu, so cancelling its list
            // ends the visit.
            if (ShopKind == 1)
                Leave();
            else
                ShowMenu(false);
        }
        break;
    case ssBuyQuantity:
    case ssSellQuantity:
        QuantityWindow.Update();
        if (decision) {
            PlaySystemSound(LiveSystem->DecisionSound());
            State == ssBuyQuantity ? Buy() : Sell();
        } else if (cancel) {
            PlaySystemSound(LiveSystem->CancelSound());
            State == ssBuyQuantity ? OpenBuyList() : OpenSellList();
        }
        break;
    case ssBought:
    case ssSold:
        // Keys are not looked at during the pause. Starting from 30, the thirtieth update reaches
        // 0 and reopens the list.
        if (TradeWait > 0)
            TradeWait -= 1;
        if (TradeWait == 0) {
            if (State == ssBought)
                OpenBuyList();
            else
                OpenSellList();
        }
        break;
    case ssSellList:
        UpdateList(SellWindow);
        if (decision) {
            // A grey row (price 0 or below) is refused: a sale never takes gold.
            const int32_t itemId = SellWindow.SelectedItem();
            if (itemId != 0 && Item(itemId).Price > 0) {
                PlaySystemSound(LiveSystem->DecisionSound());
                OpenSellQuantity();
            } else {
                PlaySystemSound(LiveSystem->BuzzerSound());
            }
        } else if (cancel) {
            PlaySystemSound(LiveSystem->CancelSound());
            if (ShopKind != 0)
                Leave();
            else
                ShowMenu(false);
        }
        break;
    default:
        break;
    }
}

// Reset comes after the fade because it closes the windows and makes Draw return at once. Clearing
// and presenting the board leaves no shop picture behind when the field takes over.
void TQelShopScene::Leave()
{
    FadeOut(20);
    OrvaneDraw->Board->Clear();
    OrvaneDraw->Present();
    Reset();
    LiveSystem->Scene = SceneField;
}

// Candidates walk on the spot and others stand still and dimmed. With an id of 0 everyone counts
// as a candidate and no indicator is drawn.
void TQelShopScene::DrawParty(int32_t itemId)
{
    const TQelItemItem* item = itemId != 0 ? &Item(itemId) : nullptr;
    TQelCharSetGraphic& cache = MapCharSetGraphic(*CurrentMap);
    TOrvaneBoard& board = *OrvaneDraw->Board;
    const int32_t frames = LiveSystem->FrameCount;
    for (int32_t i = 0; i < LivePartyInfo->MemberCount; ++i) {
        TQelgPlayerItem& member = *LivePartyInfo->Member(i);
        const bool candidate = item == nullptr || IsShopCandidate(member, *item);
        cache.Dim = !candidate;
        const int index = cache.IndexOf(member.CharsetName());
        if (TOrvaneSheet* sheet = cache.GetSheet(index))
            sheet->ScreenEffect.Reset(true);
        cache.TransparencyLevel = member.CharsetTransparency();
        // The step changes every 12 frames, so frame 30 shows step 2 and the cycle repeats after
        // 48. The unsigned cast keeps the step within 0..3 even for a negative frame count.
        const int step = candidate ? static_cast<int>(static_cast<uint32_t>(frames) / 12 % 4) : 1;
        cache.Draw(board, 200 + 32 * i, 68, index, member.CharsetIndex(), 2, step, cdNormal);
        if (item && candidate) {
            const int kind = ShopIndicatorKind(member, *item);
            if (kind >= 0)
                LiveSystem->Graphic->DrawIndicator(board, 208 + 32 * i, 60,
                                                   kind, static_cast<int>(static_cast<uint32_t>(frames) / 8 % 4));
        }
    }
    // The cache is shared with the map, so the dimming of the last member must not stay behind.
    cache.Dim = false;
}

void TQelShopScene::Draw()
{
    if (!Started)
        return;
    HelpWindow.DrawWindow();
    if (State == ssMenu) {
        FrameWindow.DrawWindow();
        TalkWindow.DrawWindow();
    } else {
        TalkWindow.DrawWindow();
        if (State == ssBuyList)
            BuyWindow.DrawWindow();
        else if (State == ssSellList)
            SellWindow.DrawWindow();
        else
            QuantityWindow.DrawWindow();
        // The sell list covers the full width, including the area right of x 184 where these three
        // windows lie.
        if (State != ssSellList) {
            PartyWindow.DrawWindow();
            CountWindow.DrawWindow();
            GoldWindow.DrawWindow();
            DrawParty(State == ssSellQuantity || State == ssSold ? SellItem : BuyWindow.SelectedItem());
        }
    }
    if (LiveSystem->IsFaceShown()) {
        TOrvaneSheet& face = LiveSystem->FaceSheet;
        DrawSheet(*OrvaneDraw->Board, LiveSystem->FaceRight != 0 ? 256 : 16, 176, face.GetRect(), face);
    }
}
