#pragma once
// The records of the ad-revenue protocol. Each is written as a JSON object whose keys are its field names in
// declaration order, every value a JSON string (a field that holds nothing is an empty string).

#include <optional>
#include <string>

// A revenue event sent to the backend.
struct EcpmData {
    std::string open_id, mp_id, click_id, event_type;
};

// The access-token request to the backend.
struct Access {
    std::string appid, secret;
};

// The login-code exchange request to the platform.
struct POSTBODY {
    std::string appid, secret, code;
};

// The `data` member of the platform's answer.
struct POSTDATA {
    std::string session_key = "1", openid = "1", anonymous_openid = "1", unionid = "1", dopenid = "1";
};

// The platform's answer.
struct POSTRETURNBODY {
    std::string err_no = "1", err_tips = "1";
    std::optional<POSTDATA> data;
};

namespace AdRevenueRecords {

std::string ToJson(const EcpmData& record);
std::string ToJson(const Access& record);
std::string ToJson(const POSTBODY& record);

// The answer as far as it can be read: a value that is not a string is taken as its JSON text, a member
// that is missing keeps its default, and an answer that is no JSON object at all gives nothing. A `data`
// member without a non-empty "openid" is taken as missing: it names no player.
std::optional<POSTRETURNBODY> ReadReturnBody(const std::string& text);

}  // namespace AdRevenueRecords
