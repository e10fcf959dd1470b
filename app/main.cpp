// The game's entry point: the game scene in a window on the desktop, on the page in the browser; the
// showcase with `--showcase` (`index.html?showcase`). Without a display the desktop build says so and exits.
// `index.html?bot=largest` runs the web benchmark's bot on the largest level on the bot's test page (PageBot.h);
// natively `--bot=largest` runs the same, headless.
//
// The command line is kUsage below.
//
// The game starts on the first scene: the user agreement on a first start, then the game scene. --dev shows
// the developer panel on the home screen. --screen opens the named screen in its usual state from a fresh
// store and writes its picture (ScreenPictures).
// --frames ends the run after N frames; --screenshot writes the screen after the last frame (30 unless
// --frames says otherwise) and ends the run. --data reads the content from another folder. --headless runs
// without a window: with --bot the level bot plays the main run and every unlocked challenge level through
// pointer events and exits non-zero when a level is lost or stalls (--challenges caps how many it plays,
// --first-challenge starts them at an unlocked level other than the first;
// --strict plays the solver's plan one car at a time and fails on any bump; --props makes it use the props
// and take the out-of-steps and out-of-time offers, see BotProps.h); without --headless it plays in a window
// and --screenshot names a folder for its pictures. --keep plays on the player's real store instead of a
// fresh one and prints its "store:" line at the start and the end. --clock starts the run's wall clock at that
// UTC time (seconds since 1970), so a run can play another day (its daily variants, its stamina catch-up).
// --show-ad opens one of the desktop host's advertisements over the game at once, to look at it. --editor opens
// the level editor (on the level file, when one is given); its saves go to --levels (by default the user's data
// folder), --exit-order numbers the cars by the solver's exit order from the start, and its test play starts from
// fresh player values, leaving the stored ones alone.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KeptStore.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/FontReader.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/ProgramUsage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "platform/AdOverlay.h"
#include "platform/OverlayHost.h"
#include "platform/ScriptedHost.h"
#include "scenes/FirstScene.h"
#include "scenes/GameScene.h"
#include "scenes/Showcase.h"
#include "screens/AgreementPnl.h"
#include "screens/GameUIController.h"

#ifdef __EMSCRIPTEN__
#include "PageBot.h"
#include "WebQuery.h"
#include "engine/platform/WebPlatform.h"
#include "engine/platform/WebStorage.h"
#include "platform/WebHost.h"
#else
#include "bot/Bot.h"
#include "bot/BotPage.h"
#include "editorview/EditorScene.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "pictures/ScreenPictures.h"
#endif

namespace {

#ifndef __EMSCRIPTEN__
// The page passes its query as arguments and says nothing of them: the usage is the desktop's.
constexpr const char* kUsage =
    "usage: lotescape [--showcase] [--dusk] [--size WxH] [--frames N] [--screenshot file.png] [--data folder]\n"
    "                 [--dev] [--show-ad video|interstitial|banner]\n"
    "       lotescape --editor [level.json] [--exit-order] [--levels folder] [--data folder] [--frames N]\n"
    "                 [--screenshot file.png]\n"
    "       lotescape [--headless] --bot [--strict] [--props] [--data folder] [--seed n] [--frames N]\n"
    "                 [--challenges n] [--first-challenge n] [--screenshot folder] [--keep] [--clock seconds]\n"
    "       lotescape --bot=largest [--data folder] [--seed n]                  (headless)\n"
    "       lotescape --screen NAME --screenshot file.png      (--screen list: the names)\n";
#endif

struct Arguments {
    bool showcase = false;
    bool dusk = false;
    int width = 0, height = 0;
    int frames = 0;
    std::string screenshot;
    // The game scene and the bot.
    bool headless = false;
    bool bot = false;
    bool strict = false;
    bool props = false;
    bool botOnLargestLevel = false;  // the web benchmark's run: index.html?bot=largest
    std::string data;
    unsigned seed = 1;
    std::int64_t clock = -1;  // the scripted run's wall clock starts here (UTC seconds); -1: the system's
    int challenges = -1;
    int firstChallenge = 0;
    std::string showAd;
    std::string screen;
    // The level editor.
    bool editor = false;
    std::string editorLevel;
    std::string levels;
    bool exitOrder = false;
    bool keep = false;
    bool help = false;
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
        } else if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--bot") {
            a.bot = true;
        } else if (arg == "--strict") {
            a.strict = true;
        } else if (arg == "--props") {
            a.props = true;
        } else if (arg == "--keep") {
            a.keep = true;
        } else if (arg == "--bot=largest") {
            a.botOnLargestLevel = true;
            a.headless = true;
        } else if (arg == "--data" && hasValue) {
            a.data = argv[++i];
        } else if (arg == "--clock" && hasValue) {
            a.clock = std::strtoll(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && hasValue) {
            a.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--challenges" && hasValue) {
            a.challenges = std::atoi(argv[++i]);
        } else if (arg == "--first-challenge" && hasValue) {
            a.firstChallenge = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--show-ad" && hasValue) {
            a.showAd = argv[++i];
        } else if (arg == "--editor") {
            a.editor = true;
            if (hasValue && std::string_view(argv[i + 1]).rfind("--", 0) != 0) a.editorLevel = argv[++i];
        } else if (arg == "--exit-order") {
            a.exitOrder = true;
        } else if (arg == "--levels" && hasValue) {
            a.levels = argv[++i];
        } else if (arg == "--screen" && hasValue) {
            a.screen = argv[++i];
        } else if (arg == "--dev") {
            GameUIController::developerMode = true;
        } else if (ProgramUsage::IsHelp(arg)) {
            a.help = true;
        } else {
            Log::Error("LotEscape: unknown or incomplete argument '" + std::string(arg) + "'");
            a.valid = false;
        }
    }
    if (!a.screenshot.empty() && a.frames <= 0 && !a.bot) a.frames = 30;
    return a;
}

// Without its font every label would draw blank: a game nobody can read stops and says why instead.
bool FontReady() {
    if (Font::Default()) return true;
    Log::Error("LotEscape: no font to draw text with; build the font_atlas target (scripts/play does)");
    return false;
}

// The advertisement --show-ad asks for; false for a kind there is none of.
bool ShowAd(const std::string& kind) {
    if (kind.empty()) return true;
    AdOverlay& overlay = AdOverlay::Get();
    if (kind == "video") {
        overlay.ShowVideo();
    } else if (kind == "interstitial") {
        overlay.ShowInterstitial();
    } else if (kind == "banner") {
        overlay.ShowBanner(true);
    } else {
        Log::Error("LotEscape: --show-ad takes video, interstitial or banner, not '" + kind + "'");
        return false;
    }
    return true;
}

// The page ships only what a player runs: the editor, a desktop tool, stays out of the download.
bool OpenEditor(const Arguments& args) {
#ifdef __EMSCRIPTEN__
    (void)args;
    Log::Error("The level editor runs on the desktop, not in the browser");
    return false;
#else
    EditorOptions options;
    options.levelFile = args.editorLevel;
    options.dataFolder = args.data;
    options.levelsFolder = args.levels;
    options.showOrder = args.exitOrder;
    return EditorScene::Build(options);
#endif
}

// The engine's input and drawing, for every scene.
void Wire(Application& app) {
    app.SetInputDispatcher(&EventSystem::Dispatch);
    app.SetRenderer([] { Renderer::Render(); });
}

// The game's first scene on this build's host.
FirstSceneOptions GameOptions(const Arguments& args) {
    FirstSceneOptions options;
    options.game.dataFolder = args.data;
#ifdef __EMSCRIPTEN__
    options.game.host = std::make_shared<WebHost>();
    options.canQuit = false;
#else
    options.game.host = std::make_shared<OverlayHost>();
#endif
    return options;
}

// False when the game scene cannot be built (its content is unusable).
bool Prepare(Application& app, const Arguments& args) {
    Wire(app);
    if (args.editor) return OpenEditor(args);
    if (!args.showcase) return FirstScene::Build(GameOptions(args)) && ShowAd(args.showAd);
    ShowcaseOptions options;
    options.dusk = args.dusk;
    Showcase::Build(options);
    return true;
}

#ifdef __EMSCRIPTEN__
// A start step that cannot fail.
WebPlatform::StartStep Step(std::string name, std::function<void()> work) {
    return {std::move(name), [work = std::move(work)] {
                work();
                return true;
            }};
}

// Only a player who agreed before goes straight on to the game scene; a new one reads the agreement first,
// and what the scene makes would wait unused, so for them these steps make nothing.
std::vector<WebPlatform::StartStep> StartSteps(std::vector<GameScene::Preparation> preparations) {
    std::vector<WebPlatform::StartStep> steps;
    for (GameScene::Preparation& piece : preparations)
        steps.push_back(Step(piece.name, [make = std::move(piece.make)] {
            if (AgreementPnl::HasAgreed()) make();
        }));
    return steps;
}

// The baked font read in parts, a band of its atlas per task; a font that cannot be read stops the start.
WebPlatform::StartStep FontStep() {
    auto reader = std::make_shared<FontReader>(Font::BakedMetricsPath());
    return {"font",
            [reader] {
                reader->ReadNext();
                if (!reader->done()) return true;
                Font::SetDefault(reader->font());
                return FontReady();
            },
            [reader] { return !reader->done(); }};
}

// The page's start in short steps, each a browser task of its own: the context, the font, the store, the
// game's content (for a new player, when they agree), the agreement's pictures one at a time, its first scene,
// what building the game scene would draw (the shop's pictures), then one built-in shader's program per step,
// so the first frames draw without compiling any. After the first frame, before the game scene's first one: what
// that frame would make (the scenery, the menu's music).
void RunWeb(Application& app, const Arguments& args) {
    std::vector<WebPlatform::StartStep> steps = {
        {"context", [] { return WebPlatform::Open(); }},
        FontStep(),
        // The atlas goes to the GPU in a task of its own, not in the first frame's.
        Step("font upload", [] { Font::Default()->texture()->gpuHandle(); }),
        Step("store", [] { Prefs::Open(std::make_unique<WebStorage>()); }),
    };
    std::vector<WebPlatform::StartStep> afterFirstFrame;
    if (args.showcase || args.editor) {
        steps.push_back({"scene", [&app, &args] { return Prepare(app, args); }});
    } else {
        auto options = std::make_shared<FirstSceneOptions>(GameOptions(args));
        steps.push_back({"content", [options] {
                             // A new player reads the agreement first: the content waits for their agreeing.
                             if (AgreementPnl::HasAgreed()) return GameScene::Register(options->game);
                             GameScene::RegisterLoadingOnBuild(options->game, [] {
                                 WebPlatform::CannotGoOn("Web: the game's content could not be read");
                             });
                             return true;
                         }});
        for (auto& picture : FirstScene::Pictures())
            steps.push_back(Step("agreement picture", std::move(picture)));
        steps.push_back({"first scene", [&app, &args, options] {
                             Wire(app);
                             FirstScene::Open(*options);
                             return ShowAd(args.showAd);
                         }});
        for (WebPlatform::StartStep& step : StartSteps(GameScene::BuildPreparations()))
            steps.push_back(std::move(step));
        afterFirstFrame = StartSteps(GameScene::FirstFramePreparations());
    }
    // A program that does not compile is logged and the game goes on without it, as its draws would.
    for (Shader* shader : Shader::All())
        steps.push_back(Step("shader " + shader->name(), [shader] { shader->program(); }));
    steps.push_back(Step("query", WebQuery::Install));
    WebPlatform::Run([&app](float dt) { app.Frame(dt); }, std::move(steps), std::move(afterFirstFrame));
}
#endif

#ifndef __EMSCRIPTEN__
// The web benchmark's bot run (BotPage.h) back to back: the game scene, the largest level from its start stage.
int RunLargestLevel(HeadlessRunner& runner, const GameSceneOptions& scene) {
    if (!GameScene::Build(scene)) return 1;
    BotOptions options;
    options.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    const BotReport report = BotPage::PlayLargestLevel(runner, options);
    std::printf("%s\n", Bot::Summary(report).c_str());
    return report.ok ? 0 : 1;
}

// The game run frame by frame at 1/60 s: the bot plays it, or it just runs for --frames frames. With a
// window (the bot without --headless) every frame is drawn and shown, and --screenshot names a folder for
// the bot's pictures. The player's stored values are left alone unless --keep: the run starts from a fresh
// store in memory.
int RunScripted(const Arguments& args) {
    std::unique_ptr<Window> window;
    if (!args.headless) {
        WindowSettings settings;
        settings.width = args.width > 0 ? args.width : 750;
        settings.height = args.height > 0 ? args.height : 1670;
        settings.vsync = false;
        window = Window::Open(settings);
        if (!window) {
            Log::Error("LotEscape: the watched bot needs a display (add --headless to run without one)");
            return 1;
        }
        if (!FontReady()) return 1;
    }
    HeadlessRunner runner(args.seed, window ? window->letterbox().width : 750,
                          window ? window->letterbox().height : 1670);
    if (args.clock >= 0) Clock::RunFrom(args.clock);
    if (window) runner.app().SetRenderer([] { Renderer::Render(); });
    FirstSceneOptions scene;
    scene.game.dataFolder = args.data;
    // A host that grants every rewarded video, as a player who watches them to the end.
    scene.game.host = std::make_shared<ScriptedHost>(true);
    if (args.botOnLargestLevel) return RunLargestLevel(runner, scene.game);
    if (args.keep) KeptStore::Open();
    if (!FirstScene::Build(scene)) return 1;
    const auto keptEnd = [&args](int code) {
        if (!args.keep) return code;
        std::printf("%s\n", KeptStore::Line().c_str());
        return KeptStore::Close() ? code : 1;
    };
    if (!args.bot) {
        runner.AdvanceFrames(args.frames > 0 ? args.frames : 600);
        return keptEnd(0);
    }
    BotOptions options;
    options.frameLimit = args.frames;
    options.challengeLimit = args.challenges;
    options.firstChallenge = args.firstChallenge;
    options.strict = args.strict;
    options.props = args.props;
    options.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    if (window) {
        options.afterFrame = [&window] {
            window->PollEvents();
            window->Present();
        };
        options.shots = args.screenshot;
    }
    // A kept store says what it holds once the player is home and the player data has loaded (a first start
    // passes the agreement on the way).
    bool loaded = true;
    if (args.keep)
        options.atHome = [&runner, &loaded] {
            loaded = KeptStore::WaitUntilLoaded(runner);
            std::printf("%s\n", KeptStore::Line().c_str());
        };
    const bool won = Bot(runner, options).Run().ok;
    return keptEnd(won && loaded ? 0 : 1);
}

// One screen's picture: the screen opened frame by frame at 1/60 s and drawn in a window by the GL backend.
int RunScreen(const Arguments& args) {
    if (args.screen == "list") {
        for (const ScreenEntry& entry : ScreenPictures::All())
            std::printf("%-16s %s\n", entry.name, entry.description);
        return 0;
    }
    const ScreenEntry* entry = ScreenPictures::Find(args.screen);
    if (!entry || args.screenshot.empty()) {
        Log::Error("LotEscape: --screen needs a known name (--screen list) and --screenshot file.png");
        return 2;
    }
    WindowSettings settings;
    settings.width = args.width > 0 ? args.width : 750;
    settings.height = args.height > 0 ? args.height : 1670;
    settings.vsync = false;
    std::unique_ptr<Window> window = Window::Open(settings);
    if (!window) {
        Log::Error("LotEscape: pictures need a display (run under xvfb-run)");
        return 1;
    }
    if (!FontReady()) return 1;
    HeadlessRunner runner(args.seed, window->letterbox().width, window->letterbox().height);
    // The frames that lead to the screen need no drawing; the software rasteriser of a display-less machine
    // would spend seconds on each.
    if (!entry->open(runner)) return 1;
    runner.app().SetRenderer([] { Renderer::Render(); });
    runner.AdvanceFrames(1);
    Screenshot::Capture(args.screenshot);
    runner.AdvanceFrames(1);
    return std::filesystem::exists(args.screenshot) ? 0 : 1;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__

int main(int argc, char** argv) {
    // The start's steps and the browser's loop outlive main's stack.
    static const Arguments args = Parse(argc, argv);
    if (args.botOnLargestLevel)
        if (const PageBot::Run run = PageBot::LargestLevelRun()) return run();
    static Application app;
    RunWeb(app, args);
    return 0;
}

#else

int main(int argc, char** argv) {
    const Arguments args = Parse(argc, argv);
    if (args.help) return ProgramUsage::Help(kUsage);
    if (!args.valid) return ProgramUsage::Refuse("lotescape", "see the usage", kUsage);
    if (!args.screen.empty()) return RunScreen(args);
    if (args.headless || args.bot) return RunScripted(args);
    WindowSettings settings;
    settings.width = args.width;
    settings.height = args.height;
    Application app;
    std::unique_ptr<Window> window = Window::Open(settings);
    if (!window) {
        Log::Error("LotEscape: the game needs a display (try scripts/play --web, or --headless --bot)");
        return 1;
    }
    if (!FontReady()) return 1;
    if (!args.showcase && !args.editor) Prefs::OpenDefault();
    if (!Prepare(app, args)) return 1;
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
