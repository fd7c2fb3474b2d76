// messages-review.png in the build folder: the message window on a striped
// field with the face on either side, answers, a number input, the gold
// window, a transparent page, the top position, double-byte text and a frame
// of the opening.

#include "MessageFixture.h"

#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"
#include "platform/OrvaneSheetDraw.h"
#include "support/ContactSheet.h"

namespace {

// A 48 x 48 face: a round head on a plain ground, an eye darker than the other.
void WriteFacePicture(const std::string& path)
{
    TOrvaneBitmap picture;
    picture.Reset(TOrvanePixelFormat::pf8bit, 48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const int dx = x - 24, dy = y - 24;
            uint8_t index = dx * dx + dy * dy < 400 ? 2 : 1;
            if ((x - 17) * (x - 17) + (y - 20) * (y - 20) < 9)
                index = 3;
            if ((x - 31) * (x - 31) + (y - 20) * (y - 20) < 9)
                index = 4;
            picture.GetScanLine(y)[x] = index;
        }
    picture.Palette[1] = TOrvaneRgb{60, 90, 160};
    picture.Palette[2] = TOrvaneRgb{240, 200, 160};
    picture.Palette[3] = TOrvaneRgb{40, 30, 20};
    picture.Palette[4] = TOrvaneRgb{120, 60, 20};
    SavePngFile(picture, path);
}

// Green and brown stripes standing in for the map.
void PaintField()
{
    TOrvaneBoard& board = *OrvaneDraw->Board;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            board.GetScanLine(y)[x] = (x / 16 + y / 16) % 2 ? 0x3CE7 : 0x5A05;
}

}  // namespace

using MessageReview = MessageFixture;

TEST_F(MessageReview, ContactSheetOfThePages)
{
    WriteFacePicture(Dir.Write("FaceSet/Elder.png", ""));
    LiveSystem->Scene = 0;
    LiveSystem->MessageAvoidHero = 0;
    LivePartyInfo->Gold = 1234;
    DbVocabulary->CurrencyUnit = "G";
    TContactSheet sheet(3);
    struct TPage {
        std::vector<std::string> Lines;
        std::vector<std::string> Choices;
        int Face;  // -1 none, 0 left, 1 right
        int32_t Position = 2;
        int32_t Transparent = 0;
        int32_t Digits = 0;
        int Frames = 200;
    } pages[] = {
        {{"\\C[1]Elder:\\C[0] Welcome, \\N[1].", "Will you help us?"}, {"Yes", "No"}, 0},
        {{"\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\x41\\N[3]\x81\x42", "The face is on the right."}, {}, 1},
        {{"How many herbs?"}, {}, 0, 2, 0, 3},
        {{"\\$You carry $A gold\\_coins."}, {}, -1},
        {{"A transparent page", "over the field."}, {}, -1, 2, 1},
        {{"At the top, the gold below:", "\\$\\S[3]slowly."}, {}, -1, 0},
        {{"Opening..."}, {}, -1, 1, 0, 0, 4},
    };
    for (const TPage& page : pages) {
        LiveSystem->FaceName = page.Face >= 0 ? "Elder" : "";
        LiveSystem->EventMessage = page.Face >= 0;
        LiveSystem->FaceRight = page.Face == 1;
        LiveSystem->LoadFaceSheet();
        LiveSystem->MessagePosition = page.Position;
        LiveSystem->MessageTransparent = page.Transparent;
        Window->Close();
        Window->Open();
        for (const std::string& line : page.Lines)
            Window->AddLine(line);
        for (const std::string& choice : page.Choices)
            Window->AddChoice(choice);
        Window->NumberDigits = page.Digits;
        for (int frame = 0; frame < page.Frames; ++frame)
            Step(0, frame == page.Frames - 1 && page.Digits ? btUp : 0);
        Window->FrameCounter = 0;  // the key prompt's shown half
        PaintField();
        Window->DrawWindow();
        sheet.Add(OrvaneDraw->Board->GetBits(), OrvaneDraw->Board->Stride());
    }
    const std::string path = MESSAGES_OUTPUT_DIR "/messages-review.png";
    sheet.Save(path);
    TOrvaneBitmap written;
    LoadPngFile(written, path);
    EXPECT_EQ((std::array{written.Width(), written.Height()}), (std::array{sheet.Width(), sheet.Height()}));
    EXPECT_EQ(sheet.Count(), 7);
}
