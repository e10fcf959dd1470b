/*
 * Carries out an HTTPS POST on desktop with a detached thread per request. Start makes a
 * ThreadPost, whose worker runs the blocking PostNow and puts the outcome into a slot shared with
 * the poster. Poll looks into that slot under its mutex, so the calling thread waits at most for a
 * short copy or move and never for the network.
 */
#ifndef __EMSCRIPTEN__

#include <httplib.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/HttpsAddress.h"
#include "platform/HttpsPost.h"

namespace {

// Clamped, so no value can overflow the conversion (a NaN takes the shortest).
std::pair<time_t, time_t> SecondsAndMicros(double seconds) {
    const double bounded = seconds >= PostRequest::kMinTimeoutSeconds
                               ? std::min(seconds, PostRequest::kMaxTimeoutSeconds)
                               : PostRequest::kMinTimeoutSeconds;
    // Split into whole seconds and the remaining microseconds, as the client wants them: 2.5 gives
    // 2500000, so 2 and 500000.
    const auto micros = static_cast<long long>(bounded * 1e6);
    return {static_cast<time_t>(micros / 1000000), static_cast<time_t>(micros % 1000000)};
}

std::string Describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
        case httplib::Error::ConnectionTimeout:
            return "could not connect to the server";
        case httplib::Error::Read:
            return "no answer from the server in time";
        case httplib::Error::Write:
            return "could not send the request";
        case httplib::Error::SSLConnection:
            return "the TLS handshake failed";
        case httplib::Error::SSLLoadingCerts:
            return "could not load the trusted certificates";
        case httplib::Error::SSLServerVerification:
            return "the server's certificate is not trusted";
        default:
            return "the request failed (" + httplib::to_string(error) + ")";
    }
}

// Blocks until the exchange is over. On failure, status stays 0 and error says why; any HTTP
// status, a 404 or 500 included, counts as an answer and leaves error empty.
PostResult PostNow(const PostRequest& request) {
    PostResult result;
    const std::optional<HttpsAddress> address = HttpsAddress::Parse(request.url, result.error);
    if (!address) return result;

    httplib::SSLClient client(address->host, address->port);
    client.enable_server_certificate_verification(true);
    if (!request.caFile.empty()) client.set_ca_cert_path(request.caFile.c_str());
    const auto [connectSeconds, connectMicros] = SecondsAndMicros(request.connectTimeoutSeconds);
    const auto [readSeconds, readMicros] = SecondsAndMicros(request.readTimeoutSeconds);
    client.set_connection_timeout(connectSeconds, connectMicros);
    client.set_read_timeout(readSeconds, readMicros);
    // There is no write timeout of its own in PostRequest, so the read timeout serves for sending
    // too.
    client.set_write_timeout(readSeconds, readMicros);

    httplib::Request post;
    post.method = "POST";
    post.path = address->path;
    post.body = request.body;
    if (!request.contentType.empty()) post.set_header("Content-Type", request.contentType);
    bool tooLarge = false;
    post.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        // Checked before appending, so the body never grows past the limit; an answer of exactly
        // 1048576 bytes still passes. Returning false makes the library abort the transfer.
        if (result.body.size() + length > HttpsPost::kMaxAnswerBytes) {
            tooLarge = true;
            return false;
        }
        result.body.append(data, length);
        return true;
    };
    const httplib::Result answer = client.send(post);
    // Has to come before the check of `answer`: the abort above also makes the send fail, and
    // Describe would then report only a general failure. The part already received is dropped in
    // both failure cases.
    if (tooLarge) {
        result.body.clear();
        result.error = "the answer is larger than 1 MiB; it was cut off";
    } else if (!answer) {
        result.body.clear();
        result.error = Describe(answer.error());
    } else {
        result.status = answer->status;
    }
    return result;
}

// The worker owns all it touches: its own copy of the request and a share of the slot its result goes to.
// Nothing ever waits for it: a post dropped mid-request (its routine stopped, its object destroyed) returns at
// once, and the worker ends within its timeouts and leaves its result to nobody.
struct ResultSlot {
    std::mutex mutex;
    std::optional<PostResult> result;
};

class ThreadPost final : public HttpsPost {
public:
    explicit ThreadPost(const PostRequest& request) : slot(std::make_shared<ResultSlot>()) {
        // The lambda captures copies and not `this`, since the ThreadPost may be destroyed while
        // the worker runs. Detaching is needed as well: destroying a std::thread that is still
        // joinable ends the program.
        std::thread([request, slot = slot] {
            // The request runs before the lock is taken; holding it during the transfer would make
            // Poll wait for the network.
            PostResult answer = PostNow(request);
            std::lock_guard lock(slot->mutex);
            slot->result = std::move(answer);
        }).detach();
    }
    std::optional<PostResult> Poll() override {
        // Once a result has been seen it is kept here, so later polls return the same one without
        // locking.
        if (!result) {
            std::lock_guard lock(slot->mutex);
            result = slot->result;
        }
        return result;
    }

private:
    std::shared_ptr<ResultSlot> slot;
    std::optional<PostResult> result;
};

}  // namespace

std::unique_ptr<HttpsPost> HttpsPost::Start(const PostRequest& request) {
    return std::make_unique<ThreadPost>(request);
}

#endif
