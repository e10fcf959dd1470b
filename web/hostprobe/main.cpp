// A small program for the browser test of the web host: the bridge on the page's own host, with no scene.
// The key V asks for a rewarded video as the game's reward buttons do and logs each reward granted, so a test
// can watch a video in the page's overlay (or give it up) and see what the game was granted. B and H ask for the
// banner and hide it, S shares, as the game's screens do.

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/Renderer.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"
#include "platform/WebHost.h"

namespace {

void AnswerKeys() {
    static int granted = 0;
    if (Input::GetKeyDown(Key::B)) MiniManage::showBannerAd(true);
    if (Input::GetKeyDown(Key::H)) MiniManage::showBannerAd(false);
    if (Input::GetKeyDown(Key::S)) MiniManage::shareRecord(nullptr, nullptr);
    if (!Input::GetKeyDown(Key::V)) return;
    Log::Info("hostprobe: video asked");
    ADManager::WatchAD([] { Log::Info("hostprobe: reward granted " + std::to_string(++granted)); }, "MainPanel",
                       "EnergyVideo_Start", "1");
}

}  // namespace

int main() {
    static Application app;
    if (!WebPlatform::Open()) return 1;
    NativeHost::Install(std::make_shared<WebHost>());
    Nativebridge::Create();
    app.SetInputDispatcher(AnswerKeys);
    app.SetRenderer([] { Renderer::Render(); });
    WebPlatform::Run([](float delta) { app.Frame(delta); });
}
