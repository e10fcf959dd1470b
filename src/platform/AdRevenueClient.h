#pragma once
// The client of the ad-revenue backend (revenue events, access tokens) and of the mini-game platform's
// login-code exchange, over HTTPS POST with JSON records (AdRevenueRecords). It is complete but idle: the game
// starts none of its requests. Each request is a frame-stepped routine that waits for a POST running off the
// main thread (HttpsPost), so a slow server never stalls a frame.
//
// Its settings come from AdRevenueConfig when the client is made; without usable settings it stays idle: it
// says why once, and its requests do nothing. The secret is never logged.

#include <array>
#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "platform/AdRevenueConfig.h"
#include "platform/HttpsPost.h"

class AdRevenueClient final : public Behaviour {
public:
    static constexpr const char* kObjectName = "AdRevenueClient";
    static constexpr const char* kRevenuePath = "/adrevenueapi/ecpmtemp/updatedata";
    static constexpr const char* kAccessTokenPath = "/adrevenueapi/ecpm/getaccesstoken";
    static constexpr const char* kJsonContentType = "application/json;charset=utf-8";
    // An open id goes into every later revenue event and into the log, so only this shape is taken from the
    // platform's answer: 1 to 128 ASCII letters, digits, '_' and '-'.
    static constexpr std::size_t kMaxOpenIdLength = 128;

    std::string appId;
    std::string adid, creativeid, creativetype;
    std::string clickid;
    std::string openId = "00000000";
    std::string sercet;
    std::string PostUrl;
    bool firstSwitch = false, playing3TimeSwitch = false, playing5TimeSwitch = false, startGameSwitch = false;
    std::array<bool, 10> completedVideoSwitch{};
    int completedVideoCounts = 0;

    // The one client, made on first use (object "AdRevenueClient", kept across scene loads) with the settings
    // of the environment.
    static AdRevenueClient& Instance();

    // Takes these settings instead; false (said once) when they cannot be used, and the client is idle.
    bool Configure(const AdRevenueConfig& config);
    bool configured() const { return usable; }

    Routine addIpu();
    Routine getAccessToken();
    Routine RequestPlatformId(std::string code);

    // Why the last request did not end with an answer it could use (a 2xx answer; for the exchange, a usable
    // open id); empty when it did. For whoever issues requests and wants to know, such as tools/adrevenue.
    const std::string& LastFailure() const { return lastFailure; }
    static bool IsOpenId(const std::string& id);

    bool IsGetData() const { return false; }
    const std::string& GetOpenId() const { return openId; }
    std::string GetNickName() const { return {}; }
    void reportTransformEvent(const std::string&, int) {}

protected:
    void Awake() override;

private:
    PostRequest Request(std::string url, std::string contentType, std::string body) const;
    // False (and nothing to do) while the client is idle.
    bool Ready();
    // The failure of a backend request's result, or empty.
    static std::string BackendFailure(const PostResult& result);
    void ExchangeFailed(std::string reason);

    AdRevenueConfig config;
    bool usable = false;
    bool idleSaid = false;
    std::string lastFailure;

    static inline WeakRef<AdRevenueClient> _miniGameBase;
    static inline std::mutex syncObject;
};
