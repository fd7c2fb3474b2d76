/*
 * Loads its picture late: Reset drops the picture, and the first Update after it loads the file
 * and fades in, then waits for a key that leads to Leave, which does not return.
 */
#include "shell/QS_GameOver.h"

#include "data/DataBaseObj.h"
#include "data/QD_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"

TQelGameOverScene::TQelGameOverScene() { TQelGameOverScene::Reset(); }

void TQelGameOverScene::Reset()
{
    TQelScene::Reset();
    Prepared = false;
    Picture.FreePixels();
}

void TQelGameOverScene::Prepare()
{
    Picture.SetSize(320, 240);
    Picture.LoadFromFile(FindAssetFile(DbSystem->GameOverPicture, "GameOver", PictureExtensions), true);
    // Set before the fade, because Draw paints nothing while this is false.
    Prepared = true;
    FadeIn(1);  // 100 frames from black; a key pressed meanwhile is flushed
}

void TQelGameOverScene::Update()
{
    if (!Prepared)
        Prepare();
    if (MultiInput->Triggered.load() & (btDecision | btCancel))
        Leave();
}

void TQelGameOverScene::Leave()
{
    FadeOut(1);
    // Has to precede RaiseReset, from which control does not come back.
    Reset();
    OrvaneDraw->RaiseReset();
}

void TQelGameOverScene::Draw()
{
    if (!Prepared)
        return;
    TOrvaneBoard& board = *OrvaneDraw->Board;
    board.FillRect(TOrvaneRect{0, 0, board.Width(), board.Height()}, 0);
    DrawSheet(board, 0, 0, Picture.GetRect(), Picture);
}
