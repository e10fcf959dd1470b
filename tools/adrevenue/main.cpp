// Sends one request of the game's ad-revenue client from the command line, for whoever runs the backend:
//
//   adrevenue [--config settings.json] addipu            a revenue event with the current open id
//   adrevenue [--config settings.json] token             the access-token request
//   adrevenue [--config settings.json] exchange CODE     the platform's login-code exchange; prints the open id
//
// The settings are the client's own (see platform/AdRevenueConfig.h): the file given here or by
// LOTESCAPE_ADREVENUE_CONFIG, and the single LOTESCAPE_ADREVENUE_* variables over it. The client's log lines
// are printed as it writes them; the secret never is. Exits 0 when the request got an answer it could use (a
// 2xx answer; for the exchange, a well-formed open id), else 1 with the reason on stderr.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/ProgramUsage.h"
#include "platform/AdRevenueClient.h"

namespace {

constexpr const char* kUsage = "usage: adrevenue [--config settings.json] addipu | token | exchange CODE\n";

int Usage() { return ProgramUsage::Refuse("adrevenue", "unknown or missing request", kUsage); }

// Runs the routine on the client until it ends.
void RunToEnd(HeadlessRunner& runner, AdRevenueClient& client, Routine routine) {
    const RoutineHandle handle = client.StartCoroutine(std::move(routine));
    while (handle.running()) {
        runner.AdvanceFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (ProgramUsage::AsksForHelp(argc, argv)) return ProgramUsage::Help(kUsage);
    int next = 1;
    if (next + 1 < argc && std::string_view(argv[next]) == "--config") {
        ::setenv("LOTESCAPE_ADREVENUE_CONFIG", argv[next + 1], 1);
        next += 2;
    }
    if (next >= argc) return Usage();
    const std::string_view request = argv[next];
    const bool exchange = request == "exchange";
    if (exchange ? next + 2 != argc : next + 1 != argc) return Usage();
    if (!exchange && request != "addipu" && request != "token") return Usage();

    HeadlessRunner runner;
    AdRevenueClient& client = AdRevenueClient::Instance();
    if (!client.configured()) return 1;
    if (request == "addipu") {
        RunToEnd(runner, client, client.addIpu());
    } else if (request == "token") {
        RunToEnd(runner, client, client.getAccessToken());
    } else {
        RunToEnd(runner, client, client.RequestPlatformId(argv[next + 1]));
    }
    if (!client.LastFailure().empty()) {
        std::fprintf(stderr, "adrevenue: %s failed: %s\n", argv[next], client.LastFailure().c_str());
        return 1;
    }
    if (request == "token") std::printf("access-token request answered (its answer is not read)\n");
    if (exchange) std::printf("open id: %s\n", client.GetOpenId().c_str());
    return 0;
}
