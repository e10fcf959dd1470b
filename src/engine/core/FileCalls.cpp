#include "engine/core/FileCalls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

FileCalls& FileCalls::Real() {
    static PosixFileCalls calls;
    return calls;
}

// mkostemp opens with O_CREAT | O_EXCL and mode 0600, so a name that exists in any form, a dangling link
// included, is skipped rather than opened.
int PosixFileCalls::CreateUnique(std::string& path) { return ::mkostemp(path.data(), O_CLOEXEC); }

bool PosixFileCalls::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool PosixFileCalls::Sync(int fd) { return ::fsync(fd) == 0; }

bool PosixFileCalls::Close(int fd) { return ::close(fd) == 0; }

bool PosixFileCalls::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileCalls::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int PosixFileCalls::OpenDirectory(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
