#include "TestDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// The server this program started; stopped by its process id when the program ends.
struct VirtualServer {
    pid_t pid = -1;
    ~VirtualServer() { Stop(); }
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

VirtualServer server;
bool driverLoaded = false;

// Starts Xvfb, which writes the display number it picked to our pipe once it accepts clients.
bool StartServer(std::string& display, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for the virtual display";
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The server goes with this program, even when the program dies.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        why = "cannot start Xvfb";
        return false;
    }
    server.pid = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        // Not a server to reuse: the next test tries again and gives the same reason.
        server.Stop();
        why = "Xvfb did not start (is it installed? scripts/setup installs it)";
        return false;
    }
    display = ":" + number;
    return true;
}

}  // namespace

void TestDisplay::MarkDriverLoaded() { driverLoaded = true; }

// Consulted by the leak checker of sanitizer builds at exit (unused otherwise).
extern "C" __attribute__((visibility("default"))) int __lsan_is_turned_off() { return driverLoaded ? 1 : 0; }

bool TestDisplay::Ensure(std::string& why) {
    const char* current = std::getenv("DISPLAY");
    if (current && *current) return true;
    if (server.pid > 0) return true;
    std::string display;
    if (!StartServer(display, why)) return false;
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}
