// A small program for the browser test of the web host: the bridge on the page's own host, with no scene.
// The key V asks for a rewarded video as the game's reward buttons do and logs each reward granted, so a test
// can watch a video in the page's overlay (or give it up) and see what the game was granted.

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/Renderer.h"
#include "platform/ADManager.h"
#include "platform/NativeHost.h"
#include "platform/Nativebridge.h"
#include "platform/WebHost.h"

namespace {

void AskForVideos() {
    static int granted = 0;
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
    app.SetInputDispatcher(AskForVideos);
    app.SetRenderer([] { Renderer::Render(); });
    WebPlatform::Run([](float delta) { app.Frame(delta); });
}
