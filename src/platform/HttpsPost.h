#pragma once
// One HTTPS POST that runs off the main thread (on desktop a thread of its own with cpp-httplib and OpenSSL,
// on the web the browser's fetch), so the frame only asks whether it is done, and dropping a post mid-request
// never waits for the network. Certificates are verified against the system's store or the given CA file
// (chain and host name), connecting and reading have timeouts, and an answer larger than kMaxAnswerBytes is
// cut off and reported as an error. The error texts never hold the body.

#include <memory>
#include <optional>
#include <string>

struct PostRequest {
    // The timeouts a request can have; the desktop transport clamps to them.
    static constexpr double kMinTimeoutSeconds = 0.1;
    static constexpr double kMaxTimeoutSeconds = 120.0;

    std::string url;
    std::string contentType;  // empty: the transport's default
    std::string body;
    std::string caFile;  // empty: the system's store
    double connectTimeoutSeconds = 10.0;
    double readTimeoutSeconds = 10.0;
};

struct PostResult {
    int status = 0;     // the HTTP status; 0 when no answer came
    std::string body;   // the whole answer
    std::string error;  // empty when an answer came whole
};

class HttpsPost {
public:
    static constexpr std::size_t kMaxAnswerBytes = 1 << 20;

    virtual ~HttpsPost() = default;
    // The result once the request is over; nothing while it runs.
    virtual std::optional<PostResult> Poll() = 0;

    static std::unique_ptr<HttpsPost> Start(const PostRequest& request);
};
