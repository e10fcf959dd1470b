// The game's entry point. For now it shows the showcase: in a window on the desktop (`--showcase`, or by
// default when there is a display), on the page in the browser (`index.html?showcase`). Without a display the
// desktop build says so and exits.
//
//   lotescape [--showcase] [--dusk] [--size WxH] [--frames N] [--screenshot file.png]
//
// --frames ends the run after N frames; --screenshot writes the screen after the last frame (30 unless
// --frames says otherwise) and ends the run.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Showcase.h"
#include "engine/app/Application.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

#ifdef __EMSCRIPTEN__
#include "engine/core/Prefs.h"
#include "engine/platform/WebPlatform.h"
#include "engine/platform/WebStorage.h"
#else
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#endif

namespace {

struct Arguments {
    bool showcase = false;
    bool dusk = false;
    int width = 0, height = 0;
    int frames = 0;
    std::string screenshot;
    bool valid = true;
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--showcase") {
            a.showcase = true;
        } else if (arg == "--dusk") {
            a.dusk = true;
        } else if (arg == "--frames" && hasValue) {
            a.frames = std::atoi(argv[++i]);
        } else if (arg == "--screenshot" && hasValue) {
            a.screenshot = argv[++i];
        } else if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) == 2) {
        } else {
            Log::Error("LotEscape: unknown or incomplete argument '" + std::string(arg) + "'");
            a.valid = false;
        }
    }
    if (!a.screenshot.empty() && a.frames <= 0) a.frames = 30;
    return a;
}

void Prepare(Application& app, const Arguments& args) {
    app.SetInputDispatcher(&EventSystem::Dispatch);
    app.SetRenderer([] { Renderer::Render(); });
    ShowcaseOptions options;
    options.dusk = args.dusk;
    Showcase::Build(options);
}

}  // namespace

#ifdef __EMSCRIPTEN__

int main(int argc, char** argv) {
    const Arguments args = Parse(argc, argv);
    static Application app;  // the browser's loop outlives main's stack
    if (!WebPlatform::Open()) return 1;
    Prefs::Open(std::make_unique<WebStorage>());
    Prepare(app, args);
    WebPlatform::Run([](float dt) { app.Frame(dt); });
    return 0;
}

#else

int main(int argc, char** argv) {
    const Arguments args = Parse(argc, argv);
    if (!args.valid) return 2;
    WindowSettings settings;
    settings.width = args.width;
    settings.height = args.height;
    Application app;
    std::unique_ptr<Window> window = Window::Open(settings);
    if (!window) {
        if (args.showcase || !args.screenshot.empty()) {
            Log::Error("LotEscape: the showcase needs a display (try scripts/play --web)");
            return 1;
        }
        Log::Info("LotEscape: the game scene is not assembled yet.");
        return 0;
    }
    Prepare(app, args);
    int frame = 0;
    bool captured = true;
    MainLoop::Run(app, *window, [&] {
        if (args.frames <= 0 || ++frame < args.frames) return;
        if (!args.screenshot.empty()) captured = Screenshot::CaptureNow(args.screenshot);
        window->RequestClose();
    });
    return captured ? 0 : 1;
}

#endif
