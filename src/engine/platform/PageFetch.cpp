/*
 * Runs POST requests in the browser and lets C++ collect the answers by polling. Post starts a
 * fetch whose JavaScript callbacks fill a job record in Module.fetches under a new id; Poll looks
 * at that record and, once it is done, copies out the body and the error and deletes it. Nothing
 * here waits: the callbacks run between the game's frames, so a job can finish only after the
 * caller has returned to the browser.
 */
#ifdef __EMSCRIPTEN__

#include "engine/platform/PageFetch.h"

#include <emscripten/emscripten.h>

#include <vector>

namespace {

// clang-format off
EM_JS(void, le_fetch_start, (int id, const char* url, const char* type, const char* body, double timeoutMs,
                             double maxBytes), {
    const jobs = Module["fetches"] || (Module["fetches"] = {});
    const job = jobs[id] = { done: false, status: 0, body: "", error: "" };
    const controller = new AbortController();
    let timedOut = false;
    const timer = setTimeout(function () { timedOut = true; controller.abort(); }, timeoutMs);
    const headers = {};
    const contentType = UTF8ToString(type);
    if (contentType) headers["Content-Type"] = contentType;
    const chunks = [];
    let size = 0;
    function finish(error) {
        clearTimeout(timer);
        if (error) {
            job.error = error;
        } else {
            // The chunks are joined before decoding, so a UTF-8 character split across two of them
            // still comes out whole.
            const all = new Uint8Array(size);
            let at = 0;
            chunks.forEach(function (chunk) { all.set(chunk, at); at += chunk.length; });
            job.body = new TextDecoder().decode(all);
        }
        job.done = true;
    }
    function readAll(reader) {
        return reader.read().then(function (part) {
            if (part.done) return finish("");
            size += part.value.length;
            // Counted before the chunk is kept: an answer of exactly maxBytes passes, and one byte
            // more ends the job with an error and no body.
            if (size > maxBytes) {
                controller.abort();
                return finish("the answer is larger than 1 MiB; it was cut off");
            }
            chunks.push(part.value);
            return readAll(reader);
        });
    }
    fetch(UTF8ToString(url), { method: "POST", headers: headers, body: UTF8ToString(body), signal: controller.signal,
                               redirect: "error", credentials: "omit", cache: "no-store" })
        .then(function (response) { job.status = response.status; return readAll(response.body.getReader()); })
        .catch(function (e) {
            if (!job.done) finish(timedOut ? "the request timed out" : "the request failed: " + e.name);
        });
});

// -1 while the request runs; else the bytes of one part (0 the body, 1 the error).
EM_JS(int, le_fetch_size, (int id, int part), {
    const job = (Module["fetches"] || {})[id];
    if (!job || !job.done) return -1;
    return lengthBytesUTF8(part === 0 ? job.body : job.error);
});

EM_JS(int, le_fetch_copy, (int id, int part, char* buffer, int size), {
    const job = Module["fetches"][id];
    stringToUTF8(part === 0 ? job.body : job.error, buffer, size);
    return job.status;
});

EM_JS(void, le_fetch_forget, (int id), {
    delete Module["fetches"][id];
});
// clang-format on

std::string Copy(int id, int part, int& status) {
    // Call this only for a finished job, since a size of -1 is no usable length. The buffer has
    // one byte extra for the zero that stringToUTF8 appends: a 5-byte body needs 6.
    const int size = le_fetch_size(id, part);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    status = le_fetch_copy(id, part, buffer.data(), size + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

}  // namespace

int PageFetch::Post(const std::string& url, const std::string& contentType, const std::string& body,
                    double timeoutSeconds, std::size_t maxAnswerBytes) {
    static int lastId = 0;
    const int id = ++lastId;
    le_fetch_start(id, url.c_str(), contentType.c_str(), body.c_str(), timeoutSeconds * 1000.0,
                   static_cast<double>(maxAnswerBytes));
    return id;
}

std::optional<PageFetchAnswer> PageFetch::Poll(int id) {
    // An id whose answer was already taken has no job either and looks like a running one, so stop
    // polling after the first answer.
    if (le_fetch_size(id, 0) < 0) return std::nullopt;
    PageFetchAnswer answer;
    answer.body = Copy(id, 0, answer.status);
    // Both copies return the same status. It is 0 when no response came, while an answer cut off
    // for its size keeps the server's status beside an empty body.
    answer.error = Copy(id, 1, answer.status);
    le_fetch_forget(id);
    return answer;
}

#endif
