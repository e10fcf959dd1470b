#pragma once
// An https:// address taken apart for the client: host, port and path. Any other scheme is refused, as the
// requests carry credentials.

#include <optional>
#include <string>

struct HttpsAddress {
    std::string host;
    int port = 443;
    std::string path = "/";

    // Nothing, with the reason in `error`, for an address that is not https:// or has no usable host or port.
    static std::optional<HttpsAddress> Parse(const std::string& address, std::string& error);
};
