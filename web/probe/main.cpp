// A small program for the browser tests of the web platform: the game's canvas, loop and renderer with no
// scene, writing its arguments, every pointer, key and text event it receives and every change of the game
// screen's size to the log, and counting its launches in the preference store (localStorage), so a test can
// check coordinates, claimed touches, resizing and durable storage without the game's scenes in the way.

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/WebPlatform.h"
#include "engine/platform/WebStorage.h"
#include "engine/render/Renderer.h"

namespace {

const char* PhaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "down";
        case PointerPhase::Move:
            return "move";
        case PointerPhase::Up:
            return "up";
    }
    return "?";
}

void EchoInput() {
    static int width = 0, height = 0;
    if (Screen::width() != width || Screen::height() != height) {
        width = Screen::width();
        height = Screen::height();
        Log::Info("probe: screen " + std::to_string(width) + " " + std::to_string(height));
    }
    for (const PointerEvent& e : Input::pointerEvents())
        Log::Info(std::string("probe: pointer ") + PhaseName(e.phase) + " " +
                  std::to_string(static_cast<int>(e.position.x)) + " " +
                  std::to_string(static_cast<int>(e.position.y)));
    for (int code = 0; code <= static_cast<int>(Key::F12); ++code) {
        const Key key = static_cast<Key>(code);
        if (Input::GetKeyDown(key)) Log::Info("probe: key down " + std::to_string(code));
        if (Input::GetKeyUp(key)) Log::Info("probe: key up " + std::to_string(code));
    }
    if (!Input::inputString().empty()) Log::Info("probe: text " + Input::inputString());
}

}  // namespace

int main(int argc, char** argv) {
    std::string args = "probe: args";
    for (int i = 1; i < argc; ++i) args += std::string(" ") + argv[i];
    Log::Info(args);
    static Application app;
    if (!WebPlatform::Open()) return 1;
    Prefs::Open(std::make_unique<WebStorage>());
    const int launches = Prefs::GetInt("launches") + 1;
    Prefs::SetInt("launches", launches);
    Log::Info("probe: launch " + std::to_string(launches));

    app.SetInputDispatcher(EchoInput);
    app.SetRenderer([] { Renderer::Render(); });
    WebPlatform::Run([](float delta) { app.Frame(delta); });
}
