/*
 * Passes the game's requests to the native host by method name and runs the host's answers. Awake
 * calls Init, which opens access and, on the Android platform, takes the installed host and starts
 * it up. Requests are dropped while isAccess is false, and the banner and interstitial also wait
 * out a gap since their last reset. Answers take effect only in DeliverCallbacks, which looks up
 * each name in a table and calls the matching method; these methods run the reward handlers and
 * restart the gaps.
 */
#include "platform/Nativebridge.h"

#include <chrono>
#include <map>
#include <random>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/NativeHost.h"

namespace {

constexpr std::string_view kIdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kIdLength = 16;

int WholeSecondsSinceStart() { return static_cast<int>(Time::unscaledTime()); }

// Has to accept whatever RandomID makes; otherwise SycnID would replace the stored identifier on
// every call.
bool IsPlayerId(const std::string& id) {
    return id.size() == kIdLength && id.find_first_not_of(kIdAlphabet) == std::string::npos;
}

using CallbackMethod = void (Nativebridge::*)(const std::string&);

// The keys are the names the host sends, so they must stay the same even if a method here is
// renamed.
const std::map<std::string, CallbackMethod, std::less<>>& CallbackMethods() {
    static const std::map<std::string, CallbackMethod, std::less<>> methods = {
        {"Callback_RewardAd", &Nativebridge::Callback_RewardAd},
        {"Callback_RewardAdClosed", &Nativebridge::Callback_RewardAdClosed},
        {"Callback_ResetCD", &Nativebridge::Callback_ResetCD},
        {"Callback_ResetCD1", &Nativebridge::Callback_ResetCD1},
        {"FinishAnti_CallBack", &Nativebridge::FinishAnti_CallBack},
    };
    return methods;
}

}  // namespace

Nativebridge& Nativebridge::Create() {
    if (Nativebridge* bridge = Instance()) return *bridge;
    return *GameObject::Create(kObjectName)->AddComponent<Nativebridge>();
}

void Nativebridge::Awake() {
    Singleton::Awake();
    // A second bridge stops here, before it could empty the queue or start the host again.
    if (!isInstance()) return;
    SceneManager::DontDestroyOnLoad(&gameObject());
    // Answers still queued were meant for a bridge that is gone.
    NativeHost::TakeCallbacks();
    Init();
}

void Nativebridge::Init() {
    Log::Info("-------nativebridge--------->>Init");
    Log::Info(std::string("isAccess:") + (isAccess ? "true" : "false") +
              " needReport:" + (needReport ? "true" : "false"));
    isAccess = true;
    if (platform == Platforms::ANDROID) {
        // The host is taken at this moment; one installed later is not seen until Init runs again.
        currentActivity = NativeHost::Installed();
        CallHost("init");
        CallHost("PassAgree");
        CallHost("Login");
        Log::Info("currentActivity: " + (currentActivity ? currentActivity->Name() : std::string("none")));
    } else if (platform == Platforms::IOS) {
        Log::Info("Platform is Ios");
    } else {
        Log::Info("*********Editor*********");
    }
}

void Nativebridge::CallHost(const std::string& method, std::optional<bool> argument) {
    // With no host, each request ends here without an error, so the callers need no check of their
    // own.
    if (!currentActivity) return;
    currentActivity->Call(method, argument);
}

void Nativebridge::ShowBanner(bool show) {
    _BannerAD_Duration = Time::unscaledTime() - static_cast<float>(_lastBannerADPlayTime);
    if (!isAccess) return;
    if (_BannerAD_Duration < BANNER_DURATION || platform != Platforms::ANDROID) return;
    CallHost("showBannerAd_Host", show);
}

void Nativebridge::ShowInterstitialAd() {
    // Measured from the host's last Callback_ResetCD, not from the last request: asking does not
    // restart the gap. With a gap of 30 s and a reset stored at 100, a request at 125.5 is refused
    // and one at 130 goes through.
    _InterAD_Duration = Time::unscaledTime() - static_cast<float>(_lastInterADPlayTime);
    if (!isAccess) return;
    if (_InterAD_Duration < INTERAD_DURATION) {
        Log::Info("---nativebridge---插页广告未到播放时间");
        return;
    }
    Log::Info("---nativebridge---显示inDuration插页广告");
    CallHost("showInterstitialAd_Host");
}

void Nativebridge::ShowRewardedVideoAd(EventCallBack successCallback, EventCallBack failCallback, EventCallBack) {
    if (!isAccess || platform != Platforms::ANDROID) return;
    // Both handlers are replaced together, so a new reward never keeps an older request's closed
    // handler. A call without a success handler leaves the pending pair as it is.
    if (successCallback) {
        rewardCallback = std::move(successCallback);
        closedCallback = std::move(failCallback);
    }
    // Stays false without a host, as no callback would come to clear it.
    videoOnScreen = currentActivity != nullptr;
    CallHost("showRewardedVideoAd_Host");
}

void Nativebridge::Vibrate() {
    if (isAccess) CallHost("vibrateShort");
}

void Nativebridge::ShareRecord() {
    if (isAccess && platform == Platforms::ANDROID) CallHost("shareRecord_Host");
}

void Nativebridge::AdSDKInit() {
    if (isAccess && platform == Platforms::ANDROID) CallHost("AdSDKInit");
}

void Nativebridge::AntiInit() {
    if (isAccess && platform == Platforms::ANDROID) CallHost("AntiInit");
}

void Nativebridge::UnionAntiSDKInit() {
    if (isAccess && platform == Platforms::ANDROID) CallHost("UnionAntiSDKInit");
}

std::string Nativebridge::RandomID() {
    // Seeded from the clock once, on the first call; later identifiers continue the same sequence.
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    // The upper bound is inclusive, hence the -1: the 62 characters have indexes 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, kIdAlphabet.size() - 1);
    std::string id;
    for (std::size_t i = 0; i < kIdLength; ++i) id += kIdAlphabet[pick(generator)];
    return id;
}

// Makes the identifier on first use and stores it, so later calls and later sessions return the
// same one as long as it keeps its shape.
std::string Nativebridge::SycnID() {
    if (!Prefs::HasKey("AntiID")) {
        Prefs::SetString("AntiID", RandomID());
    } else if (!IsPlayerId(Prefs::GetString("AntiID"))) {
        // Hand-edited or damaged: a new identifier beats handing a broken one to the host.
        Log::Warning("Nativebridge: the stored player identifier \"AntiID\" is not one; a new one replaces it");
        Prefs::SetString("AntiID", RandomID());
    }
    return Prefs::GetString("AntiID");
}

void Nativebridge::Callback_RewardAd(const std::string&) {
    // Taken out before it runs: a reward that asks for another video must not lose the new handler.
    EventCallBack reward = std::exchange(rewardCallback, nullptr);
    // The video was watched, so a close reported afterwards must not run the closed handler.
    closedCallback = nullptr;
    videoOnScreen = false;
    if (reward) reward();
}

void Nativebridge::Callback_RewardAdClosed(const std::string&) {
    videoOnScreen = false;
    EventCallBack closed = std::exchange(closedCallback, nullptr);
    // Without a closed handler the reward handler stays, so a reward that is reported after the
    // close is still paid. With one, the close settles the request and the reward handler is
    // dropped.
    if (!closed) return;
    rewardCallback = nullptr;
    closed();
}

// Restarts the interstitial gap. The time is cut to whole seconds, so a reset at 100.9 is stored
// as 100 and the gap ends up to a second sooner.
void Nativebridge::Callback_ResetCD(const std::string&) { _lastInterADPlayTime = WholeSecondsSinceStart(); }

void Nativebridge::Callback_ResetCD1(const std::string&) { _lastBannerADPlayTime = WholeSecondsSinceStart(); }

void Nativebridge::FinishAnti_CallBack(const std::string&) {
    // Stored before the scene is loaded, so that code started by the load already finds the flag.
    Prefs::SetInt("isAnti", 1);
    SceneManager::LoadScene(kGameScene);
}

void Nativebridge::DeliverCallbacks() {
    // Asked first, so that answers waiting on the host's side are delivered in this call and not
    // the next.
    if (currentActivity) currentActivity->CollectCallbacks();
    // The loop runs over a list already taken out of the queue. A callback sent while a handler
    // runs waits for the next call, so handlers and host cannot keep this loop going forever.
    for (const HostCallback& callback : NativeHost::TakeCallbacks()) {
        const auto method = CallbackMethods().find(callback.method);
        if (method == CallbackMethods().end()) {
            Log::Warning("Nativebridge: the host sent an unknown callback \"" + callback.method + "\"; ignored");
            continue;
        }
        (this->*(method->second))(callback.argument);
    }
}
