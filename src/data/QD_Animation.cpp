/*
 * Maps the animation records to chunk ids and keeps each animation's stored body beside its parsed
 * fields. Loading parses the body and then captures its bytes; saving writes those bytes back and
 * encodes the fields again only when Dirty is set. Code that changes a loaded animation, or the
 * timings, frames and cells inside it, therefore has to set Dirty, or the old bytes are saved.
 */
#include "data/QD_Animation.h"

namespace {

constexpr int32_t ResetFrameCount = 20;

}  // namespace

void TQelAnimationTimingItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitInteger(Frame, 0); break;
    case 2: varData.InitObject(Sound); break;
    case 3: varData.InitBlock(FlashScope); break;
    // An omitted chunk leaves the field as Reset set it, so the omission default here and the
    // value in Reset have to stay equal: a red of 31 is not written and comes back as 31.
    case 4: varData.InitInteger(FlashRed, 31); break;
    case 5: varData.InitInteger(FlashGreen, 31); break;
    case 6: varData.InitInteger(FlashBlue, 31); break;
    case 7: varData.InitInteger(FlashStrength, 31); break;
    case 8: varData.InitInteger(Reserved8, 0); break;
    }
}

void TQelAnimationTimingItem::Reset()
{
    Frame = 0;
    Sound.Reset();
    FlashScope = fsNone;
    FlashRed = FlashGreen = FlashBlue = FlashStrength = 31;
    Reserved8 = 0;
}

void TQelAnimationCellItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitBoolean(Visible, true); break;
    case 2: varData.InitInteger(CellIndex, 0); break;
    case 3: varData.InitInteger(X, 0); break;
    case 4: varData.InitInteger(Y, 0); break;
    case 5: varData.InitInteger(Zoom, 100); break;
    case 6: varData.InitInteger(Red, 100); break;
    case 7: varData.InitInteger(Green, 100); break;
    case 8: varData.InitInteger(Blue, 100); break;
    case 9: varData.InitInteger(Saturation, 100); break;
    case 10: varData.InitInteger(Transparency, 0); break;
    }
}

void TQelAnimationCellItem::Reset()
{
    Visible = 1;
    CellIndex = 0;
    X = 0;
    Y = 0;
    Zoom = Red = Green = Blue = Saturation = 100;
    Transparency = 0;
}

void TQelAnimationPatternItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    if (id == 1) varData.InitList(Cells);
}

void TQelAnimationItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitString(PictureName, true); break;
    case 6: varData.InitList(Timings); break;
    case 9: varData.InitBlock(AnimationScope); break;
    case 10: varData.InitBlock(AnchorY); break;
    case 12: varData.InitList(Frames); break;
    }
}

void TQelAnimationItem::Reset()
{
    Name.clear();
    PictureName.clear();
    Timings.Clear();
    AnimationScope = 0;
    AnchorY = 2;
    Frames.Clear();
    for (int32_t frame = 1; frame <= ResetFrameCount; ++frame) Frames.GetOrCreate(frame);
    RawBody.clear();
    Dirty = true;
}

void TQelAnimationItem::LoadFromStream(TReadStream& stream)
{
    // A body is never skipped by the length of one kept from an earlier
    // load: it may not be the same body.
    size_t start = stream.Position();
    TCatalogItem::LoadFromStream(stream);
    // The body's length is known only once parsing has moved the stream past it, so the range runs
    // from the saved start to the present position.
    RawBody.assign(stream.Data() + start, stream.Data() + stream.Position());
    Dirty = false;
}

void TQelAnimationItem::SaveToStream(TMemoryStream& stream)
{
    if (Dirty) {
        TMemoryStream body;
        TCatalogItem::SaveToStream(body);
        // The new bytes are kept, so a second save with Dirty still clear writes the same body
        // without encoding it again.
        RawBody = body.TakeBytes();
        Dirty = false;
    }
    stream.WriteBytes(RawBody.data(), RawBody.size());
}
