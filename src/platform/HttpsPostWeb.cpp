/*
 * Web side of HttpsPost: Start builds a FetchPost, which checks the address, hands the request to
 * the page's fetch and is then polled until a result appears.
 */
#ifdef __EMSCRIPTEN__

#include "engine/platform/PageFetch.h"
#include "platform/HttpsAddress.h"
#include "platform/HttpsPost.h"

namespace {

class FetchPost final : public HttpsPost {
public:
    explicit FetchPost(const PostRequest& request) {
        PostResult refused;
        if (!HttpsAddress::Parse(request.url, refused.error)) {
            result = refused;
            return;
        }
        // The browser's own connect timeout applies; the whole request gets both of ours.
        id = PageFetch::Post(request.url, request.contentType, request.body,
                             request.connectTimeoutSeconds + request.readTimeoutSeconds, kMaxAnswerBytes);
    }
    std::optional<PostResult> Poll() override {
        // Once set, the result is returned again on later calls and the fetch is not asked; a
        // refused address ends here too, as no fetch was started for it.
        if (result) return result;
        // An answer with an error text is reported with status 0 and an empty body.
        if (std::optional<PageFetchAnswer> answer = PageFetch::Poll(id))
            result = PostResult{answer->error.empty() ? answer->status : 0,
                                answer->error.empty() ? answer->body : std::string(), answer->error};
        return result;
    }

private:
    int id = 0;
    std::optional<PostResult> result;
};

}  // namespace

std::unique_ptr<HttpsPost> HttpsPost::Start(const PostRequest& request) {
    return std::make_unique<FetchPost>(request);
}

#endif
