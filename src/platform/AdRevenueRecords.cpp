/*
 * Converts the protocol's records to JSON text and reads the platform's answer back. Outgoing
 * records pass through Text, incoming members through Read, which fills a field only when the
 * member is there. The ordered JSON type keeps the keys in the order they are listed, where the
 * plain one would sort them.
 */
#include "platform/AdRevenueRecords.h"

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

// The member as a string; missing members keep the default.
void Read(const OrderedJson& object, const char* key, std::string& field) {
    const auto member = object.find(key);
    // A JSON null is treated like a missing member. A number becomes its text, so an err_no of 0
    // is read as "0".
    if (member == object.end() || member->is_null()) return;
    field = member->is_string() ? member->get<std::string>() : member->dump();
}

POSTDATA ReadData(const OrderedJson& object) {
    POSTDATA data;
    Read(object, "session_key", data.session_key);
    Read(object, "openid", data.openid);
    Read(object, "anonymous_openid", data.anonymous_openid);
    Read(object, "unionid", data.unionid);
    Read(object, "dopenid", data.dopenid);
    return data;
}

// Text from outside (a login code) may hold broken UTF-8; it is sent with U+FFFD in its place.
std::string Text(const OrderedJson& object) {
    return object.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace

namespace AdRevenueRecords {

std::string ToJson(const EcpmData& r) {
    return Text(
        {{"open_id", r.open_id}, {"mp_id", r.mp_id}, {"click_id", r.click_id}, {"event_type", r.event_type}});
}

std::string ToJson(const Access& r) { return Text({{"appid", r.appid}, {"secret", r.secret}}); }

std::string ToJson(const POSTBODY& r) {
    return Text({{"appid", r.appid}, {"secret", r.secret}, {"code", r.code}});
}

std::optional<POSTRETURNBODY> ReadReturnBody(const std::string& text) {
    std::string error;
    const std::optional<OrderedJson> parsed = Json::ParseOrdered(text, error);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const OrderedJson& answer = *parsed;
    POSTRETURNBODY body;
    Read(answer, "err_no", body.err_no);
    Read(answer, "err_tips", body.err_tips);
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) return body;
    const auto openid = data->find("openid");
    // Tested before ReadData, because there a missing openid would keep its default "1" and look
    // like a real one. A numeric openid passes and is stored as its text.
    const bool named = openid != data->end() && !openid->is_null() && *openid != "";
    if (named) body.data = ReadData(*data);
    return body;
}

}  // namespace AdRevenueRecords
