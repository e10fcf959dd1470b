/*
 * Checks the ad revenue client end to end: its JSON records, the HTTPS requests it sends, what it
 * takes from the answers, and how it behaves when settings, certificates or servers fail. The
 * suite makes its certificates once with the openssl command; a fixture then gives each test a
 * local HTTPS server, a frame runner and a log capture. A test configures the client with the
 * server's address and a CA file, runs a request routine on the frame loop, and compares what the
 * server received, the client's open id and the log. Configuration has to come after the server
 * exists, because the port is chosen at run time.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "platform/AdRevenueClient.h"
#include "platform/AdRevenueRecords.h"

namespace {

namespace fs = std::filesystem;

// Both values have a shape that Configure() accepts; the settings test shows that an upper-case
// app id and a short secret are refused. Tests also search logs and tool output for kSecret, so it
// must not be text that could turn up there by chance.
const std::string kAppId = "tt0123456789abcdef01";
const std::string kSecret = "0123456789abcdef0123456789abcdef01234567";

// Arguments pass through the shell unquoted, so the paths in them must hold no spaces. The
// function returns void because ASSERT_EQ leaves by a plain return; a failure ends this function
// but not its caller.
void Openssl(const std::string& arguments) {
    ASSERT_EQ(std::system(("openssl " + arguments + " 2>/dev/null").c_str()), 0)
        << "openssl could not make a certificate";
}

// A certificate for 127.0.0.1 that is its own CA.
void MakeCertificate(const fs::path& folder, const std::string& name) {
    // -nodes leaves the key without a passphrase, so the server can load it unattended. The
    // address is given as an IP subjectAltName because a client that connects to an IP address
    // checks it against that kind of entry.
    Openssl(
        "req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
        " -keyout " +
        (folder / (name + ".key")).string() + " -out " + (folder / (name + ".pem")).string());
}

// A certificate signed by the CA "ca" (made first) for the given subjectAltName.
void MakeSignedCertificate(const fs::path& folder, const std::string& name, const std::string& altName) {
    // Signing takes two steps: a key with a signing request, then the CA's signature on that
    // request. The extensions file is needed because "x509 -req" does not carry the subjectAltName
    // over from the request by default.
    const std::string key = (folder / (name + ".key")).string();
    const std::string request = (folder / (name + ".csr")).string();
    const std::string extensions = (folder / (name + ".ext")).string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // openssl reads the file.
    std::ofstream(extensions) << "subjectAltName=" << altName << "\n";
    Openssl("req -new -newkey rsa:2048 -nodes -subj /CN=" + altName.substr(altName.find(':') + 1) + " -keyout " +
            key + " -out " + request);
    Openssl("x509 -req -days 2 -in " + request + " -CA " + (folder / "ca.pem").string() + " -CAkey " +
            (folder / "ca.key").string() + " -CAcreateserial -extfile " + extensions + " -out " +
            (folder / (name + ".pem")).string());
}

// What the server keeps of one POST, copied out so that it outlives the request object.
struct Received {
    std::string path, contentType, body;
};

// An HTTPS server on 127.0.0.1 with the certificate `certificate` (by default "server").
class LocalServer {
public:
    // The handler is in place before the server listens, and the port is bound before the thread
    // starts, so url() is right as soon as the constructor returns. The wait at the end makes sure
    // that a stop() right after construction meets a running server.
    explicit LocalServer(const fs::path& folder, const std::string& certificate = "server")
        : server((folder / (certificate + ".pem")).string().c_str(),
                 (folder / (certificate + ".key")).string().c_str()) {
        server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The lock covers only the recording. Held through the slow wait below, it would
                // keep requests() waiting as well.
                std::lock_guard lock(mutex);
                received.push_back({request.path, request.get_header_value("Content-Type"), request.body});
            }
            // A path that starts with /slow is answered after 300 waits of 10 ms, about 3 s, which
            // is well past the 0.5 s read timeout that Config() sets. The stopping flag cuts this
            // short when the test ends.
            if (request.path.rfind("/slow", 0) == 0) {
                for (int i = 0; i < 300 && !stopping; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Status and answer are read on a server thread without the lock, so a test may change
            // them only while no request is under way.
            response.status = status;
            response.set_content(answer, "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The flag comes first so that a handler still in its slow wait returns soon; stop() then ends
    // the listening and join() waits for the thread, which uses members of this object.
    ~LocalServer() {
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path = "") const {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }
    // Returns a copy made under the lock, so the caller can go through it while the server goes on
    // recording.
    std::vector<Received> requests() {
        std::lock_guard lock(mutex);
        return received;
    }

    std::string answer = "{\"ok\":true}";
    int status = 200;

private:
    httplib::SSLServer server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<Received> received;
    // Atomic because the destructor sets it while a handler on another thread may be reading it.
    std::atomic<bool> stopping{false};
};

// A TCP server on 127.0.0.1 that takes one connection and never says a word (not even the TLS handshake).
// It holds the connection until it hears that the client let go of the request, or for 10 s at most, and
// records which came first. A connection the client let go of stays held to the end of the program, so the
// dropped worker sleeps until the process is gone instead of waking up in the middle of its exit.
class SilentServer {
public:
    SilentServer() {
        // Close-on-exec keeps the socket out of child processes, which could otherwise hold it
        // open after this program closes it.
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in the address is still 0, so bind() picks a free one and getsockname() reads
        // it back. ADD_FAILURE is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 1) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no listening socket";
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    // Letting go first wakes a Serve() that is holding a connection, so the join need not last out
    // the 10 s. The thread may already have been joined by LetGoWhileHeld().
    ~SilentServer() {
        LetGo();
        if (thread.joinable()) thread.join();
        ::close(listener);
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port); }
    bool WaitForConnection() {
        std::unique_lock lock(mutex);
        // The predicate is checked before the first wait, so a connection made earlier is not
        // missed. False means that none came within 10 s.
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return connected; });
    }
    // Says that the client let go of the request.
    void LetGo() {
        std::lock_guard lock(mutex);
        letGo = true;
        changed.notify_all();
    }
    // Whether the client let go while the connection was still held (waits for the server to decide).
    bool LetGoWhileHeld() {
        // The join makes the result final and orders its writing before this read, so no lock is
        // needed. A second call skips the join and returns the same result.
        if (thread.joinable()) thread.join();
        return letGoWhileHeld;
    }

private:
    void Serve() {
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        // The mutex is taken after accept4(), which may block for long. wait_for() releases it
        // while waiting, so LetGo() can get in, and returns the value of letGo: true if it was set
        // in time, false if the 10 s ran out first.
        std::unique_lock lock(mutex);
        connected = true;
        changed.notify_all();
        letGoWhileHeld = changed.wait_for(lock, std::chrono::seconds(10), [this] { return letGo; });
        if (!letGoWhileHeld) ::close(connection);
    }

    int listener = -1;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool connected = false, letGo = false, letGoWhileHeld = false;
};

// Certificates are shared by the whole suite, while the runner, server and log capture are new for
// each test. Tests may replace the server or change its answer between requests.
class AdRevenue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("le_adrevenue_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        MakeCertificate(folder, "server");
        MakeCertificate(folder, "other");
        // The CA has to exist before the two certificates below, which are signed with its key.
        // They differ in the host they name: one matches the local server's address, the other
        // does not.
        MakeCertificate(folder, "ca");
        MakeSignedCertificate(folder, "ca_local", "IP:127.0.0.1");
        MakeSignedCertificate(folder, "ca_elsewhere", "DNS:elsewhere.example");
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    // The argument names the certificate that the client is to trust. "server" is its own CA and
    // so vouches for the default server; "other" does not. The addresses come from the current
    // server, so a configuration made before the server is replaced points to the old port.
    AdRevenueConfig Config(const std::string& trusted = "server") const {
        AdRevenueConfig config;
        config.baseUrl = server->url();
        config.exchangeUrl = server->url("/api/apps/v2/jscode2session");
        config.appId = kAppId;
        config.secret = kSecret;
        config.caFile = (folder / (trusted + ".pem")).string();
        config.readTimeoutSeconds = 0.5;
        return config;
    }

    // Runs the routine to its end on the frame loop; the number of frames it took.
    int Run(Routine routine) {
        // The routine advances only with the frames, so this loop has to drive it. The 2 ms pause
        // leaves the network threads time to work, and the 20 s deadline turns a request that
        // hangs into a failed test.
        const RoutineHandle handle = client().StartCoroutine(std::move(routine));
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handle.running() && std::chrono::steady_clock::now() < deadline) {
            runner.AdvanceFrames(1);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // EXPECT is needed here, as an ASSERT cannot return from a function with an int result.
        EXPECT_FALSE(handle.running()) << "the request never ended";
        return frames;
    }
    // Asks for the instance every time, because some tests destroy the client and a kept reference
    // would then dangle.
    AdRevenueClient& client() { return AdRevenueClient::Instance(); }
    bool AnyLogHolds(const std::string& text) const { return log.ContainsFragment(text); }

    static inline fs::path folder;
    HeadlessRunner runner;
    // Runs for each test after SetUpTestSuite(), so the folder already holds the certificate and
    // key that the server loads.
    std::unique_ptr<LocalServer> server = std::make_unique<LocalServer>(folder);
    LogCapture log;
};

}  // namespace

TEST(AdRevenueRecords, AreWrittenInDeclarationOrderWithStringValues) {
    EXPECT_EQ(AdRevenueRecords::ToJson(EcpmData{"00000000", kAppId, "", "game_addiction"}),
              "{\"open_id\":\"00000000\",\"mp_id\":\"tt0123456789abcdef01\",\"click_id\":\"\",\"event_type\":"
              "\"game_addiction\"}");
    // Empty fields are written as empty strings, not left out.
    EXPECT_EQ(AdRevenueRecords::ToJson(Access{}), "{\"appid\":\"\",\"secret\":\"\"}");
    EXPECT_EQ(AdRevenueRecords::ToJson(POSTBODY{}), "{\"appid\":\"\",\"secret\":\"\",\"code\":\"\"}");
    // The byte 0xFF can never occur in UTF-8, so it comes out as U+FFFD, which is EF BF BD in
    // UTF-8.
    EXPECT_EQ(AdRevenueRecords::ToJson(POSTBODY{"a", "b", "c\"\xff"}),
              "{\"appid\":\"a\",\"secret\":\"b\",\"code\":\"c\\\"\xef\xbf\xbd\"}")
        << "hostile text is escaped, broken UTF-8 replaced";
}

TEST(AdRevenueRecords, ReadTheAnswerAsFarAsItGoes) {
    struct Case {
        std::string text;
        bool read;
        std::string errNo, openid;  // openid "" : no data
    };
    // The error number may be a number or a string and is kept as text; when it is missing it
    // reads as "1". Data of the wrong type or without an openid does not spoil the rest of the
    // answer, but a root that is not an object does. Nesting 200000 deep refuses the whole text,
    // even though a usable openid follows it.
    const std::vector<Case> cases = {
        {"{\"err_no\":0,\"err_tips\":\"success\",\"data\":{\"openid\":\"OID\",\"session_key\":\"k\"}}", true, "0",
         "OID"},
        {"{\"err_no\":\"40014\",\"err_tips\":\"bad code\"}", true, "40014", ""},
        {"{\"data\":{\"session_key\":\"k\"}}", true, "1", ""},
        {"{\"data\":\"OID\"}", true, "1", ""},
        {"[1,2]", false, "", ""},
        {"<html>", false, "", ""},
        {"", false, "", ""},
        {"{\"err_no\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"data\":{\"openid\":\"OID\"}}",
         false, "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<POSTRETURNBODY> body = AdRevenueRecords::ReadReturnBody(c.text);
        ASSERT_EQ(body.has_value(), c.read) << c.text;
        // Where no body is expected there is nothing more to compare, and reading through the
        // empty optional would be undefined.
        if (!body) continue;
        EXPECT_EQ(body->err_no, c.errNo) << c.text;
        EXPECT_EQ(body->data ? body->data->openid : "", c.openid) << c.text;
    }
}

TEST_F(AdRevenue, SendsEachRequestAsTheProtocolSaysAndCarriesTheExchangedOpenId) {
    ASSERT_TRUE(client().Configure(Config()));
    EXPECT_EQ(client().GetOpenId(), "00000000");
    Run(client().addIpu());
    Run(client().getAccessToken());
    // Changed only now, so the first two requests were answered with the default {"ok":true},
    // which the log check below looks for.
    server->answer =
        "{\"err_no\":0,\"err_tips\":\"success\",\"data\":{\"session_key\":\"s\",\"openid\":\"OPEN42\"}}";
    Run(client().RequestPlatformId("login-code"));
    EXPECT_EQ(client().GetOpenId(), "OPEN42");
    Run(client().addIpu());

    const std::vector<Received> got = server->requests();
    // Stops the test here if a request is missing, since the indexing below would run past the
    // end.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].path, AdRevenueClient::kRevenuePath);
    EXPECT_EQ(got[0].contentType, "application/json;charset=utf-8");
    EXPECT_EQ(got[0].body, "{\"open_id\":\"00000000\",\"mp_id\":\"" + kAppId +
                               "\",\"click_id\":\"\",\"event_type\":\"game_addiction\"}");
    EXPECT_EQ(got[1].path, AdRevenueClient::kAccessTokenPath);
    EXPECT_EQ(got[1].body, "{\"appid\":\"\",\"secret\":\"\"}");
    EXPECT_EQ(got[2].path, "/api/apps/v2/jscode2session");
    EXPECT_EQ(got[2].body,
              "{\"appid\":\"" + kAppId + "\",\"secret\":\"" + kSecret + "\",\"code\":\"login-code\"}");
    // The fourth request shows that the exchanged id replaces the initial one in later revenue
    // reports.
    EXPECT_NE(got[3].body.find("\"open_id\":\"OPEN42\""), std::string::npos);

    EXPECT_TRUE(log.Contains(LogLevel::Info, "-----------00------>>addIpu:00000000," + kAppId + ","));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "-----------33------>>addIpu:,{\"ok\":true}"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "PlatformSDK----RequestPlatformId---->"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "-------RequestPlatformId----------->>OPEN42"));
    EXPECT_FALSE(AnyLogHolds(kSecret));
}

TEST_F(AdRevenue, AnExchangeAnswerWithoutDataLeavesTheOpenIdAlone) {
    ASSERT_TRUE(client().Configure(Config()));
    server->answer = "{\"err_no\":40014,\"err_tips\":\"bad code\"}";
    Run(client().RequestPlatformId("stale"));
    EXPECT_EQ(client().GetOpenId(), "00000000");
    EXPECT_TRUE(AnyLogHolds("without data.openid"));
    EXPECT_FALSE(AnyLogHolds(kSecret));
}

TEST_F(AdRevenue, ADeeplyNestedAnswerLeavesTheOpenIdAlone) {
    ASSERT_TRUE(client().Configure(Config()));
    // The openid itself is well formed; it is the depth of its neighbour that gets the answer
    // refused as a whole, so nothing is taken from the part before it.
    server->answer =
        "{\"data\":{\"openid\":\"OID\",\"unionid\":" + std::string(200000, '[') + std::string(200000, ']') + "}}";
    Run(client().RequestPlatformId("code"));
    EXPECT_EQ(client().GetOpenId(), "00000000");
    EXPECT_TRUE(AnyLogHolds("without data.openid"));
}

TEST_F(AdRevenue, RefusesAServerWhoseCertificateComesFromAnotherCa) {
    // The server presents "server" while the client trusts only "other". The TLS handshake fails
    // before any HTTP is sent, so neither the login code nor the secret leaves the client and the
    // server records nothing.
    ASSERT_TRUE(client().Configure(Config("other")));
    Run(client().RequestPlatformId("code"));
    Run(client().addIpu());
    EXPECT_TRUE(server->requests().empty()) << "nothing may reach an unverified server";
    EXPECT_EQ(client().GetOpenId(), "00000000");
    EXPECT_TRUE(AnyLogHolds("the login-code exchange failed: the server's certificate is not trusted"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "-----------33------>>addIpu:,{\"ok\":true}"));
    EXPECT_FALSE(AnyLogHolds(kSecret));
}

TEST_F(AdRevenue, ACertificateFromTheTrustedCaCountsOnlyForTheHostItNames) {
    struct Case {
        std::string certificate;
        bool trusted;
    };
    // Both certificates are signed by the CA that the client trusts, so only the host name check
    // can tell them apart.
    for (const Case& c : {Case{"ca_local", true}, Case{"ca_elsewhere", false}}) {
        // The new server listens on a port of its own, so the client must be configured again
        // after this line.
        server = std::make_unique<LocalServer>(folder, c.certificate);
        ASSERT_TRUE(client().Configure(Config("ca")));
        // Without this the answer logged in the first pass would still be found in the second,
        // where none may appear.
        log.Clear();
        Run(client().addIpu());
        EXPECT_EQ(server->requests().size(), c.trusted ? 1u : 0u) << c.certificate;
        EXPECT_EQ(client().LastFailure(), c.trusted ? "" : "the server's certificate is not trusted")
            << c.certificate;
        EXPECT_EQ(log.Contains(LogLevel::Info, "-----------33------>>addIpu:,{\"ok\":true}"), c.trusted)
            << c.certificate;
    }
}

TEST_F(AdRevenue, AnOpenIdIsTakenOnlyInItsOwnShape) {
    struct Case {
        std::string openid;  // as the JSON answer spells it
        bool taken;
    };
    // The doubled backslashes reach the client as JSON escapes, so "\\n" becomes a real line break
    // only once the answer is parsed. The two long values test the limit from both sides: one
    // character over is refused, exactly the maximum is taken.
    const std::vector<Case> cases = {
        {"OPEN\\n[info] -------RequestPlatformId----------->>forged\\u001b[31m", false},
        {"OPEN\\u001b]0;title\\u0007", false},
        {"open id", false},
        {"\\u00e9t\\u00e9", false},
        {"", false},
        {std::string(AdRevenueClient::kMaxOpenIdLength + 1, 'x'), false},
        {std::string(AdRevenueClient::kMaxOpenIdLength, 'x'), true},
        {"_000Ab-9z", true},
    };
    ASSERT_TRUE(client().Configure(Config()));
    for (const Case& c : cases) {
        // Each case starts from the initial id, so an id taken in one case cannot pass for the
        // result of the next.
        client().openId = "00000000";
        log.Clear();
        server->answer = "{\"err_no\":0,\"data\":{\"openid\":\"" + c.openid + "\"}}";
        Run(client().RequestPlatformId("code"));
        EXPECT_EQ(client().GetOpenId() != "00000000", c.taken) << c.openid;
        EXPECT_EQ(client().LastFailure().empty(), c.taken) << c.openid;
        EXPECT_EQ(AnyLogHolds("the open id stays 00000000"), !c.taken) << c.openid;
        // A refused id must not bring line breaks or terminal control characters into the log,
        // where it could forge an entry.
        for (const LogEntry& entry : log.entries())
            EXPECT_EQ(entry.text.find_first_of("\n\x1b\x07"), std::string::npos) << entry.text;
    }
    // The last case was accepted, so this report must carry its id.
    Run(client().addIpu());
    EXPECT_NE(server->requests().back().body.find("\"open_id\":\"_000Ab-9z\""), std::string::npos);
}

TEST_F(AdRevenue, AServerThatNeverAnswersTimesOutWhileTheFramesGoOn) {
    AdRevenueConfig config = Config();
    // The client appends its own path to this base, so the request path starts with /slow and the
    // server delays the answer beyond the read timeout.
    config.baseUrl = server->url("/slow");
    ASSERT_TRUE(client().Configure(config));
    const int frames = Run(client().addIpu());
    // Run() pauses 2 ms a frame, so 0.5 s of waiting leaves room for many more than 10 frames. A
    // request that blocked the frame loop would use up that time within a frame or so.
    EXPECT_GT(frames, 10) << "the frames ran while the request waited";
    EXPECT_FALSE(log.Contains(LogLevel::Info, "-----------33------>>addIpu:,{\"ok\":true}"));
    EXPECT_TRUE(AnyLogHolds("-----------33------>>addIpu:no answer from the server in time,"));
}

TEST_F(AdRevenue, DestroyingTheClientMidRequestDoesNotWaitForTheServer) {
    SilentServer silent;
    AdRevenueConfig config = Config();
    config.baseUrl = silent.url();
    // The longest timeouts allowed, so that the client's own timeout is not what ends the request.
    config.connectTimeoutSeconds = config.readTimeoutSeconds = PostRequest::kMaxTimeoutSeconds;
    ASSERT_TRUE(client().Configure(config));
    const RoutineHandle request = client().StartCoroutine(client().addIpu());
    ASSERT_TRUE(silent.WaitForConnection());
    // One more frame shows that the request is still pending; otherwise the destruction would have
    // nothing to interrupt.
    runner.AdvanceFrames(1);
    ASSERT_TRUE(request.running());

    // This runs on the test's own thread. If it waited for the worker, LetGo() would come only
    // after the server had given up its 10 s hold, and LetGoWhileHeld() would be false.
    DestroyImmediate(&client().gameObject());
    silent.LetGo();
    EXPECT_TRUE(silent.LetGoWhileHeld()) << "the destruction waited until the server hung up";
    EXPECT_FALSE(request.running());
}

#ifdef LOTESCAPE_ADREVENUE_TOOL
// The command-line tool, run as its user runs it: its exit status and what it says.
TEST_F(AdRevenue, TheToolFailsWithTheReasonWhenARequestFails) {
    struct Case {
        std::string arguments, trusted;
        int status;  // the server's HTTP status
        int exitCode;
        std::string says;
    };
    // The cases pair each command with a refused certificate, a failure in the answer and, for two
    // of them, a success. The exchange fails even with HTTP 200, because the default answer holds
    // no data.openid.
    const std::vector<Case> cases = {
        {"addipu", "other", 200, 1, "adrevenue: addipu failed: the server's certificate is not trusted"},
        {"token", "other", 200, 1, "adrevenue: token failed: the server's certificate is not trusted"},
        {"exchange code", "other", 200, 1, "adrevenue: exchange failed: the server's certificate is not trusted"},
        {"addipu", "server", 500, 1, "adrevenue: addipu failed: the server answered HTTP 500"},
        {"token", "server", 403, 1, "adrevenue: token failed: the server answered HTTP 403"},
        {"exchange code", "server", 200, 1, "adrevenue: exchange failed: it answered without data.openid"},
        {"addipu", "server", 200, 0, "-----------33------>>addIpu:,{\"ok\":true}"},
        {"token", "server", 200, 0, "access-token request answered"},
    };
    for (const Case& c : cases) {
        server->status = c.status;
        const AdRevenueConfig config = Config(c.trusted);
        // The settings go in as environment variables ahead of the command, and 2>&1 joins the
        // error output to the pipe so that one search covers both.
        const std::string command =
            "LOTESCAPE_ADREVENUE_CONFIG= LOTESCAPE_ADREVENUE_BASE_URL=" + config.baseUrl +
            " LOTESCAPE_ADREVENUE_EXCHANGE_URL=" + config.exchangeUrl + " LOTESCAPE_ADREVENUE_APP_ID=" + kAppId +
            " LOTESCAPE_ADREVENUE_SECRET=" + kSecret + " LOTESCAPE_ADREVENUE_CA_FILE=" + config.caFile + " " +
            LOTESCAPE_ADREVENUE_TOOL + " " + c.arguments + " 2>&1";
        std::FILE* tool = ::popen(command.c_str(), "r");
        ASSERT_NE(tool, nullptr);
        std::string output;
        char buffer[4096];
        // Reads to the end of the output before pclose(), so the tool cannot stall on a full pipe.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, tool)) > 0;) output.append(buffer, n);
        const int status = ::pclose(tool);
        // The wait status holds an exit code only if the tool ended by itself, so this has to be
        // checked before WEXITSTATUS.
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments << " (" << c.trusted << ")\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.arguments << " (" << c.trusted << ")\n" << output;
        EXPECT_EQ(output.find(kSecret), std::string::npos);
    }
}
#endif

TEST_F(AdRevenue, AnAnswerOfTenMebibytesIsCutOff) {
    ASSERT_TRUE(client().Configure(Config()));
    // 10 << 20 is 10485760 characters. An id this long would be refused for its length too, so it
    // is the log message below that proves the size limit was what stopped it.
    server->answer = "{\"data\":{\"openid\":\"" + std::string(10 << 20, 'x') + "\"}}";
    Run(client().RequestPlatformId("code"));
    EXPECT_EQ(client().GetOpenId(), "00000000");
    EXPECT_TRUE(AnyLogHolds("larger than 1 MiB"));
}

TEST_F(AdRevenue, UnusableSettingsLeaveTheClientIdleAndSayWhyOnce) {
    struct Case {
        std::string field, value, says;
    };
    // Each case spoils one setting of a configuration that is otherwise accepted. "nan" is there
    // because every ordered comparison with it is false, so a range check that only looks for
    // values too low or too high would let it through.
    const std::vector<Case> cases = {
        {"baseUrl", "http://127.0.0.1:1", "only https://"},
        {"exchangeUrl", "ftp://x", "only https://"},
        {"appId", "TT0123456789ABCDEF01", "appId"},
        {"secret", "short", "secret is not"},
        {"readTimeoutSeconds", "1e308", "readTimeoutSeconds must be between 0.1 and 120 seconds (it is 1e+308)"},
        {"readTimeoutSeconds", "nan", "readTimeoutSeconds must be between"},
        {"connectTimeoutSeconds", "0", "connectTimeoutSeconds must be between"},
        {"connectTimeoutSeconds", "-5", "connectTimeoutSeconds must be between"},
    };
    for (const Case& c : cases) {
        AdRevenueConfig config = Config();
        if (c.field == "baseUrl") config.baseUrl = c.value;
        if (c.field == "exchangeUrl") config.exchangeUrl = c.value;
        if (c.field == "appId") config.appId = c.value;
        if (c.field == "secret") config.secret = c.value;
        if (c.field == "readTimeoutSeconds") config.readTimeoutSeconds = std::stod(c.value);
        if (c.field == "connectTimeoutSeconds") config.connectTimeoutSeconds = std::stod(c.value);
        AdRevenueClient& idle = client();  // made (and its own settings said) before the log is read
        log.Clear();
        EXPECT_FALSE(idle.Configure(config)) << c.field;
        EXPECT_TRUE(AnyLogHolds(c.says)) << c.field;
        Run(client().addIpu());
        Run(client().RequestPlatformId("code"));
        // Covers the failed Configure() and both requests after it: the reason is given once, and
        // the idle client adds no warning of its own for each request.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.field << ": said once";
        EXPECT_FALSE(AnyLogHolds(kSecret)) << c.field;
    }
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(AdRevenue, AMissingOrBrokenConfigurationFileIsSaidOnce) {
    const fs::path broken = folder / "broken.json";
    // The text breaks off inside a string, so the file can be read but not parsed. The stream
    // closes with the statement, so the file is complete before a client opens it.
    std::ofstream(broken) << "{\"baseUrl\": \"https://";
    const fs::path deep = folder / "deep.json";
    std::ofstream(deep) << "{\"baseUrl\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    for (const fs::path& file : {folder / "missing.json", broken, deep}) {
        DestroyImmediate(&client().gameObject());  // the client reads its settings when it is made
        ::setenv("LOTESCAPE_ADREVENUE_CONFIG", file.c_str(), 1);
        // Made before the client, so that it catches what the client says while it reads its
        // settings.
        LogCapture fresh;
        AdRevenueClient& idle = client();
        ::unsetenv("LOTESCAPE_ADREVENUE_CONFIG");
        EXPECT_FALSE(idle.configured());
        EXPECT_TRUE(fresh.ContainsFragment(file.string())) << "the message names the file";
        Run(idle.addIpu());
        EXPECT_EQ(fresh.Count(LogLevel::Warning), 1);
    }
}

TEST_F(AdRevenue, IsOneClientAlsoAfterASceneLoad) {
    AdRevenueClient* first = &client();
    SceneManager::RegisterScene("Next", [](Scene&) {});
    SceneManager::LoadScene("Next");
    runner.AdvanceFrames(2);
    // Confirms that the scene really changed; without that, finding the same client would prove
    // nothing.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    EXPECT_EQ(&client(), first);
}
