#include "platform/HttpsAddress.h"

#include <cctype>

std::optional<HttpsAddress> HttpsAddress::Parse(const std::string& address, std::string& error) {
    constexpr std::string_view scheme = "https://";
    if (address.compare(0, scheme.size(), scheme) != 0) {
        error = "only https:// addresses are used, not \"" + address.substr(0, address.find("://")) + "://\"";
        return std::nullopt;
    }
    const std::string rest = address.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    HttpsAddress parsed;
    if (slash != std::string::npos) parsed.path = rest.substr(slash);
    const std::size_t colon = authority.rfind(':');
    parsed.host = authority.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        const bool digits =
            !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
        // At most five digits reach std::stoi, so it cannot overflow. Anything else, such as an
        // empty port after the colon, becomes 0 and fails the range check.
        parsed.port = digits ? std::stoi(port) : 0;
        if (parsed.port < 1 || parsed.port > 65535) {
            error = "the address has no valid port";
            return std::nullopt;
        }
    }
    // Refusing "@" keeps a user name or password out of the host.
    const bool hostOk = !parsed.host.empty() && parsed.host.find_first_of("@ \t\r\n") == std::string::npos;
    if (!hostOk) {
        error = "the address has no valid host";
        return std::nullopt;
    }
    return parsed;
}
