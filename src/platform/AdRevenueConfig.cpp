/*
 * Loads the ad-revenue settings and judges whether they can be used, as two separate steps.
 * FromEnvironment starts from the file, if one is named, and lays the single variables over it;
 * FromFile copies the members that have the expected type. Neither checks the values, so a caller
 * has to ask Problem() before relying on them. Problem() returns the first complaint it finds, and
 * its texts name the secret's expected shape without quoting it.
 */
#include "platform/AdRevenueConfig.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Json.h"
#include "platform/HttpsAddress.h"
#include "platform/HttpsPost.h"

namespace {

// True for an empty string as well, so the callers check the length themselves.
bool IsLowerHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool IsAppId(const std::string& id) {
    return id.size() == 20 && std::islower(static_cast<unsigned char>(id[0])) &&
           std::islower(static_cast<unsigned char>(id[1])) && IsLowerHex(id.substr(2));
}

std::string AddressProblem(const char* name, const std::string& address) {
    std::string error;
    // Only the verdict is used here; the parsed parts are dropped, and the transport parses the
    // address again when it posts.
    if (!HttpsAddress::Parse(address, error)) return std::string(name) + ": " + error;
    return {};
}

// A NaN fails both comparisons, so it is refused too.
std::string TimeoutProblem(const char* name, double seconds) {
    if (seconds >= PostRequest::kMinTimeoutSeconds && seconds <= PostRequest::kMaxTimeoutSeconds) return {};
    std::ostringstream text;
    text << name << " must be between " << PostRequest::kMinTimeoutSeconds << " and "
         << PostRequest::kMaxTimeoutSeconds << " seconds (it is " << seconds << ")";
    return text.str();
}

// A variable that is set but empty counts as unset, so it cannot blank a value from the file.
void Override(const char* variable, std::string& field) {
    if (const char* value = std::getenv(variable); value && *value) field = value;
}

}  // namespace

std::string AdRevenueConfig::Problem() const {
    if (baseUrl.empty() || exchangeUrl.empty() || appId.empty() || secret.empty())
        return "baseUrl, exchangeUrl, appId and secret are all needed";
    if (std::string problem = AddressProblem("baseUrl", baseUrl); !problem.empty()) return problem;
    if (std::string problem = AddressProblem("exchangeUrl", exchangeUrl); !problem.empty()) return problem;
    if (!IsAppId(appId)) return "appId is not two lowercase letters and 18 lowercase hexadecimal digits";
    if (secret.size() != 40 || !IsLowerHex(secret)) return "secret is not 40 lowercase hexadecimal digits";
    if (std::string problem = TimeoutProblem("connectTimeoutSeconds", connectTimeoutSeconds); !problem.empty())
        return problem;
    return TimeoutProblem("readTimeoutSeconds", readTimeoutSeconds);
}

// `error` is written only on failure and never cleared here, so it has to be empty on entry for
// the caller to tell the outcomes apart.
AdRevenueConfig AdRevenueConfig::FromFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the configuration file " + path;
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string parseError;
    const std::optional<nlohmann::json> parsed = Json::Parse(text.str(), parseError);
    if (!parsed || !parsed->is_object()) {
        error = "the configuration file " + path + (parsed ? " is not a JSON object" : ": " + parseError);
        return {};
    }
    const nlohmann::json& json = *parsed;
    AdRevenueConfig config;
    // A missing key or a value of another type leaves the field's default: a timeout written as
    // "30" in quotes is ignored and stays 10.
    const auto read = [&](const char* key, std::string& field) {
        if (const auto value = json.find(key); value != json.end() && value->is_string()) field = *value;
    };
    const auto readNumber = [&](const char* key, double& field) {
        if (const auto value = json.find(key); value != json.end() && value->is_number()) field = *value;
    };
    read("baseUrl", config.baseUrl);
    read("exchangeUrl", config.exchangeUrl);
    read("appId", config.appId);
    read("secret", config.secret);
    read("caFile", config.caFile);
    readNumber("connectTimeoutSeconds", config.connectTimeoutSeconds);
    readNumber("readTimeoutSeconds", config.readTimeoutSeconds);
    return config;
}

AdRevenueConfig AdRevenueConfig::FromEnvironment(std::string& error) {
    AdRevenueConfig config;
    if (const char* path = std::getenv("LOTESCAPE_ADREVENUE_CONFIG"); path && *path) {
        config = FromFile(path, error);
        // `error` is the only sign of a failed file. The variables are then not applied either, so
        // a broken file is not hidden by a partly filled result.
        if (!error.empty()) return {};
    }
    Override("LOTESCAPE_ADREVENUE_BASE_URL", config.baseUrl);
    Override("LOTESCAPE_ADREVENUE_EXCHANGE_URL", config.exchangeUrl);
    Override("LOTESCAPE_ADREVENUE_APP_ID", config.appId);
    Override("LOTESCAPE_ADREVENUE_SECRET", config.secret);
    Override("LOTESCAPE_ADREVENUE_CA_FILE", config.caFile);
    return config;
}
