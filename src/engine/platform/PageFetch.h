#pragma once
// A POST through the browser's fetch, for the web build only: started at once, polled from the frame. The
// browser verifies the certificate; here the request gets a timeout (the whole request) and its answer a
// size limit, past which it is cut off and reported as an error. Redirects are refused and no cookies go.

#ifdef __EMSCRIPTEN__

#include <cstddef>
#include <optional>
#include <string>

struct PageFetchAnswer {
    int status = 0;
    std::string body;
    std::string error;  // empty when a whole answer came
};

class PageFetch {
public:
    // The id to poll. An empty content type sends none.
    static int Post(const std::string& url, const std::string& contentType, const std::string& body,
                    double timeoutSeconds, std::size_t maxAnswerBytes);
    // The answer once the request is over (the id is then forgotten); nothing while it runs.
    static std::optional<PageFetchAnswer> Poll(int id);
};

#endif
