/*
 * Sends the client's HTTPS POST requests as routines that wait across frames for the answer.
 * Configure has to accept the settings first; until then Ready turns each routine away. A routine
 * builds its JSON, starts the post through Request, polls it, and leaves the outcome in
 * lastFailure, where an empty text means success. RequestPlatformId also replaces openId, which
 * addIpu then sends along.
 */
#include "platform/AdRevenueClient.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/AdRevenueRecords.h"

AdRevenueClient& AdRevenueClient::Instance() {
    if (AdRevenueClient* client = _miniGameBase.get()) return *client;
    std::lock_guard lock(syncObject);
    // Looks again under the lock: two callers may both have found no client above, and only the
    // first may create one.
    if (!_miniGameBase) {
        GameObject* object = GameObject::Create(kObjectName);
        _miniGameBase = WeakRef<AdRevenueClient>(object->AddComponent<AdRevenueClient>());
        SceneManager::DontDestroyOnLoad(object);
    }
    return *_miniGameBase.get();
}

void AdRevenueClient::Awake() {
    std::string error;
    const AdRevenueConfig fromEnvironment = AdRevenueConfig::FromEnvironment(error);
    if (!error.empty()) {
        Log::Warning("AdRevenueClient: " + error + "; the client stays idle");
        // The reason has just been logged, so Ready need not warn again.
        idleSaid = true;
        return;
    }
    Configure(fromEnvironment);
}

bool AdRevenueClient::Configure(const AdRevenueConfig& settings) {
    const std::string problem = settings.Problem();
    // Refused settings switch the client off even if it worked before, while config and the copied
    // fields keep their old values.
    usable = problem.empty();
    idleSaid = false;
    if (!usable) {
        Log::Warning("AdRevenueClient: " + problem + " (see LOTESCAPE_ADREVENUE_CONFIG); the client stays idle");
        idleSaid = true;
        return false;
    }
    config = settings;
    appId = settings.appId;
    sercet = settings.secret;
    PostUrl = settings.exchangeUrl;
    return true;
}

bool AdRevenueClient::IsOpenId(const std::string& id) {
    // The empty check is needed because all_of is true for an empty range. Plain ASCII ranges keep
    // the result independent of the locale.
    return !id.empty() && id.size() <= kMaxOpenIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string AdRevenueClient::BackendFailure(const PostResult& result) {
    // A transport error goes before the status. Any 2xx gives an empty text; 404 gives "the server
    // answered HTTP 404".
    if (!result.error.empty()) return result.error;
    if (result.status < 200 || result.status > 299)
        return "the server answered HTTP " + std::to_string(result.status);
    return {};
}

void AdRevenueClient::ExchangeFailed(std::string reason) {
    lastFailure = std::move(reason);
    Log::Warning("AdRevenueClient: the login-code exchange failed: " + lastFailure + "; the open id stays " +
                 openId);
}

bool AdRevenueClient::Ready() {
    // Set before the request starts, so a routine dropped while waiting leaves a failure behind,
    // not the result of an earlier request.
    lastFailure = usable ? "the request did not end" : "not configured";
    if (usable) return true;
    // Warns once; later calls fail quietly until Configure is called again.
    if (!idleSaid) Log::Warning("AdRevenueClient: not configured (see LOTESCAPE_ADREVENUE_CONFIG); idle");
    idleSaid = true;
    return false;
}

PostRequest AdRevenueClient::Request(std::string url, std::string contentType, std::string body) const {
    PostRequest request;
    request.url = std::move(url);
    request.contentType = std::move(contentType);
    request.body = std::move(body);
    // Settings are read for each request, so a later Configure affects only requests built after
    // it.
    request.caFile = config.caFile;
    request.connectTimeoutSeconds = config.connectTimeoutSeconds;
    request.readTimeoutSeconds = config.readTimeoutSeconds;
    return request;
}

Routine AdRevenueClient::addIpu() {
    if (!Ready()) co_return;
    const std::string values = openId + "," + appId + "," + clickid;
    Log::Info("-----------00------>>addIpu:" + values);
    const EcpmData data{openId, appId, clickid, "game_addiction"};
    const std::string json = AdRevenueRecords::ToJson(data);
    Log::Info("-----------11------>>addIpu:" + values);
    Log::Info("-----------22------>>addIpu:" + json);
    const std::unique_ptr<HttpsPost> post =
        HttpsPost::Start(Request(config.baseUrl + kRevenuePath, kJsonContentType, json));
    std::optional<PostResult> result;
    // The condition stores the answer as it tests for it. The references stay valid because result
    // and post live in the routine's frame while it waits.
    co_await WaitUntil{[&] { return (result = post->Poll()).has_value(); }};
    Log::Info("-----------33------>>addIpu:" + result->error + "," + result->body);
    lastFailure = BackendFailure(*result);
}

Routine AdRevenueClient::getAccessToken() {
    if (!Ready()) co_return;
    const std::unique_ptr<HttpsPost> post = HttpsPost::Start(
        Request(config.baseUrl + kAccessTokenPath, kJsonContentType, AdRevenueRecords::ToJson(Access{})));
    std::optional<PostResult> result;
    co_await WaitUntil{[&] { return (result = post->Poll()).has_value(); }};
    lastFailure = BackendFailure(*result);
}

// The code is taken by value so that the routine owns it and does not depend on the caller's
// string.
Routine AdRevenueClient::RequestPlatformId(std::string code) {
    if (!Ready()) co_return;
    Log::Info("PlatformSDK----RequestPlatformId---->");
    const POSTBODY body{appId, sercet, std::move(code)};
    // The platform's exchange takes JSON; the type is named so no transport guesses another.
    const std::unique_ptr<HttpsPost> post =
        HttpsPost::Start(Request(PostUrl, "application/json", AdRevenueRecords::ToJson(body)));
    std::optional<PostResult> result;
    co_await WaitUntil{[&] { return (result = post->Poll()).has_value(); }};
    // Each failure exit from here on leaves openId untouched.
    if (!result->error.empty()) co_return ExchangeFailed(result->error);
    const std::optional<POSTRETURNBODY> answer = AdRevenueRecords::ReadReturnBody(result->body);
    // An answer without the player's open id (an error answer, or no JSON) must not overwrite the one we have
    // with a placeholder.
    if (!answer || !answer->data)
        co_return ExchangeFailed("it answered without data.openid (HTTP " + std::to_string(result->status) + ")");
    // The message gives the length of the refused id, not its text.
    if (!IsOpenId(answer->data->openid))
        co_return ExchangeFailed("its data.openid (" + std::to_string(answer->data->openid.size()) +
                                 " bytes) is not 1 to " + std::to_string(kMaxOpenIdLength) +
                                 " letters, digits, '_' or '-'");
    // Unlike the other requests, success here rests on a well-formed open id, and the HTTP status
    // only serves the message above.
    lastFailure.clear();
    openId = answer->data->openid;
    Log::Info("-------RequestPlatformId----------->>" + openId);
    reportTransformEvent("active", -1);
}
