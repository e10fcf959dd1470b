#pragma once
// Where the ad-revenue client sends its requests and with which credentials. Nothing is built in: the values
// come from a JSON file named by LOTESCAPE_ADREVENUE_CONFIG, and each can be given (or overridden) by its own
// environment variable:
//
//   file key                  environment variable               value
//   "baseUrl"                 LOTESCAPE_ADREVENUE_BASE_URL       the backend, https://host[:port][/prefix]
//   "exchangeUrl"             LOTESCAPE_ADREVENUE_EXCHANGE_URL   the platform's login-code exchange, https://...
//   "appId"                   LOTESCAPE_ADREVENUE_APP_ID         two lowercase letters and 18 lowercase hex digits
//   "secret"                  LOTESCAPE_ADREVENUE_SECRET         40 lowercase hex digits
//   "caFile"                  LOTESCAPE_ADREVENUE_CA_FILE        optional: PEM file of the trusted CAs (else the
//                                                                system's store)
//   "connectTimeoutSeconds"   -                                  optional, 10 (0.1 to 120)
//   "readTimeoutSeconds"      -                                  optional, 10 (0.1 to 120)
//
// The secret never appears in a message of this class or of the client.

#include <string>

struct AdRevenueConfig {
    std::string baseUrl, exchangeUrl, appId, secret, caFile;
    double connectTimeoutSeconds = 10.0;
    double readTimeoutSeconds = 10.0;

    // Why the values cannot be used (empty when they can).
    std::string Problem() const;

    // The file named by LOTESCAPE_ADREVENUE_CONFIG (if set), then the single variables over it. A file that is
    // missing or broken gives no values and says so in `error`.
    static AdRevenueConfig FromEnvironment(std::string& error);
    static AdRevenueConfig FromFile(const std::string& path, std::string& error);
};
