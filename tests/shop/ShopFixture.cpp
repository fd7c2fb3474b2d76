/*
 * Scripts a game run for the shop and name tests: the constructor starts the demo, the Open
 * methods and Taps only queue work for later frames, and Run plays it. The scenes are filled in at
 * frame 5, so tests set gold, items or names at frame 4. Sounds are read back from the recorded
 * play calls.
 */
#include "ShopFixture.h"

#include <algorithm>

#include "game/SaveData.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/OrvaneDraw.h"

namespace {
constexpr int kSceneShop = 3;
constexpr int kSceneName = 4;
constexpr int64_t kOpenFrame = 5;
}  // namespace

TShopGame::TShopGame()
{
    Game.WriteDemo();
    Game.Start();
}

TQelShopScene& TShopGame::Shop() { return static_cast<TQelShopScene&>(*Game.SceneOf(kSceneShop)); }

TQelNameScene& TShopGame::NameScene() { return static_cast<TQelNameScene&>(*Game.SceneOf(kSceneName)); }

void TShopGame::OpenShop(int32_t kind, int32_t messageSet, std::vector<int32_t> goods, bool validResult)
{
    // Captures by value because the call runs in a later frame, when the arguments are gone. The
    // scene's number is set last, once its fields are filled.
    Game.At(kOpenFrame, [this, kind, messageSet, goods, validResult] {
        LiveSystem->EventMessage = 1;
        TQelShopScene& shop = Shop();
        shop.ShopKind = kind;
        shop.MessageSet = messageSet;
        shop.ResultRef = std::make_unique<TRecordedResult>(Results, validResult);
        shop.Goods = goods;
        LiveSystem->Scene = kSceneShop;
    });
}

void TShopGame::OpenName(int32_t actorId, int32_t page, bool startWithName)
{
    Game.At(kOpenFrame, [this, actorId, page, startWithName] {
        TQelNameScene& scene = NameScene();
        scene.ActorId = actorId;
        scene.CharPage = page;
        scene.StartWithName = startWithName;
        LiveSystem->Scene = kSceneName;
    });
}

void TShopGame::Taps(int virtualKey, int64_t first, int count, int64_t gap)
{
    // Taps(key, 10, 2, 8) taps at frames 10 and 18; a count of 0 taps nothing.
    for (int i = 0; i < count; ++i)
        Game.Tap(virtualKey, first + i * gap);
}

std::vector<std::string> TShopGame::Sounds() const
{
    std::vector<std::string> names;
    for (const TCadenzoCall& call : TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx")) {
        // Keeps what lies between the last slash and the first dot after it; a path without a
        // slash is taken from its start.
        const size_t slash = call.Path.find_last_of('/');
        std::string name = call.Path.substr(slash == std::string::npos ? 0 : slash + 1);
        names.push_back(name.substr(0, name.find('.')));
    }
    return names;
}

int TShopGame::Count(const std::string& sound) const
{
    const std::vector<std::string> names = Sounds();
    return static_cast<int>(std::count(names.begin(), names.end(), sound));
}
