// Fuzzes the reading of the mini-game platform's answer to the login-code exchange: text from the network,
// hostile or broken. Beyond "never crash", what the client relies on: an answer that is read either names a
// player (a non-empty open id) in its data or has no data at all, so a placeholder never replaces the open id.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/AdRevenueRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<POSTRETURNBODY> body =
        AdRevenueRecords::ReadReturnBody(std::string(reinterpret_cast<const char*>(data), size));
    if (body && body->data && body->data->openid.empty()) std::abort();
    return 0;
}
