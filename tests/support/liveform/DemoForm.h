#pragma once
// The real main form on the headless host, made as the program block makes
// it; and the demo game written to a temporary folder with that form created
// and shown on it, without running the game loop: the database, the map
// tree and every live object exist, and a new game stands on the map tree's
// start position.

#include <array>
#include <memory>
#include <string>

#include "host/headless/HeadlessHost.h"
#include "shell/GameMain.h"
#include "support/TempFolder.h"

// The host installed, the user's folders beside the game folder, the
// recording audio library loaded, the form made (not yet created or shown).
std::unique_ptr<TFormQelGameMain> MakeHeadlessForm(THeadlessHost& host, const std::string& gameFolder,
                                                   std::array<std::string, 4> words);
// The form freed, the audio library unloaded, no host.
void FreeHeadlessForm(std::unique_ptr<TFormQelGameMain>& form);

class TDemoForm {
public:
    TDemoForm();
    ~TDemoForm();
    TDemoForm(const TDemoForm&) = delete;
    TDemoForm& operator=(const TDemoForm&) = delete;

    THeadlessHost Host;

private:
    TTempFolder FGame;
    std::unique_ptr<TFormQelGameMain> FForm;
};
