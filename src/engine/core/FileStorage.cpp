/*
 * Carries out each storage operation with a few POSIX and filesystem calls and reports failures as
 * text, mostly built from errno. Load sorts the file into missing, failed or readable before
 * touching its contents. Save and SetAside both finish with a rename followed by a directory sync,
 * but only Save passes a failed sync on to its caller.
 */
#include "engine/core/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Json.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxAsideCopies = 100;

// Reads the current errno, so call it straight after the failing call, before another call can
// overwrite the cause.
std::string Reason(const fs::path& path, const char* what) {
    return path.string() + ": " + what + " (" + std::strerror(errno) + ")";
}

// Retries interrupted and partial writes until every byte is out.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that returns 0 counts as a failure too; otherwise the loop could spin without
        // making progress.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteSynced(const fs::path& path, std::string_view bytes, std::string& error) {
    // O_TRUNC empties a temporary file left by an earlier save. The mode 0600 applies only when
    // the file is created here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason(path, "cannot create");
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Reason(path, "write failed");
    // The data must reach the disk before Save renames the file; otherwise the new name could
    // survive a power cut without its contents.
    if (ok && ::fsync(fd) != 0) {
        error = Reason(path, "fsync failed");
        ok = false;
    }
    // The descriptor is closed on every path past open, but a close error is reported only if
    // nothing failed earlier, so the first cause is kept.
    if (::close(fd) != 0 && ok) {
        error = Reason(path, "close failed");
        ok = false;
    }
    return ok;
}

// Makes the rename itself durable: without it a power cut may bring back the old directory entry.
bool SyncDirectory(const fs::path& directory, std::string& error) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(directory, "cannot open directory");
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = Reason(directory, "directory fsync failed");
    ::close(fd);
    return ok;
}

// Tries ".corrupt", then ".corrupt.1" up to ".corrupt.99", and returns nothing when all are taken.
// Checking with symlink_status makes a dangling link count as taken, so the later rename does not
// replace it.
std::optional<fs::path> FreeAsideName(const fs::path& file) {
    for (int i = 0; i < kMaxAsideCopies; ++i) {
        fs::path candidate = file;
        candidate += i == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(i);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
    return std::nullopt;
}

}  // namespace

FileStorage::FileStorage(fs::path directory, std::string fileName)
    : directory_(std::move(directory)), file_(directory_ / fileName), temp_(directory_ / (fileName + ".tmp")) {}

std::optional<fs::path> FileStorage::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "lotescape";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "lotescape";
    return std::nullopt;
}

StorageRead FileStorage::Load() {
    StorageRead read;
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) {
        // Only ENOENT means there is no file yet. Other errors, such as denied permission, become
        // Failed, so an unreadable store is not mistaken for a first run.
        if (errno != ENOENT) {
            read.status = StorageRead::Status::Failed;
            read.error = Reason(file_, "cannot inspect");
            return read;
        }
        // The result is ignored here because Save creates the directory again and reports the
        // error then.
        std::error_code ec;
        fs::create_directories(directory_, ec);
        read.status = StorageRead::Status::Missing;
        return read;
    }
    // Failed is the preset, and only a completed read turns it into Ok. Type and size are checked
    // first, so a directory, or a file found to be over kMaxBytes, is not read into memory.
    read.status = StorageRead::Status::Failed;
    if (!S_ISREG(info.st_mode)) {
        read.error = file_.string() + ": not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) {
        read.error = file_.string() + ": " + std::to_string(info.st_size) + " bytes, more than a store can hold";
    } else if (std::optional<std::string> bytes = TextFile::Read(file_.string(), read.error)) {
        read.status = StorageRead::Status::Ok;
        read.bytes = std::move(*bytes);
    }
    return read;
}

bool FileStorage::Save(std::string_view bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) {
        error = directory_.string() + ": cannot create directory (" + ec.message() + ")";
        return false;
    }
    if (!WriteSynced(temp_, bytes, error)) {
        ::unlink(temp_.c_str());
        return false;
    }
    // The temporary file sits in the same directory as the real one, so rename can swap the name
    // in one step.
    if (std::rename(temp_.c_str(), file_.c_str()) != 0) {
        error = Reason(file_, "cannot replace");
        ::unlink(temp_.c_str());
        return false;
    }
    // A false result here differs from the earlier ones: the new file is already in place, but its
    // rename may not survive a power cut.
    return SyncDirectory(directory_, error);
}

bool FileStorage::SetAside(std::string& where, std::string& error) {
    const std::optional<fs::path> aside = FreeAsideName(file_);
    if (!aside) {
        error = file_.string() + ": " + std::to_string(kMaxAsideCopies) + " set-aside copies exist already";
        return false;
    }
    if (std::rename(file_.c_str(), aside->c_str()) != 0) {
        error = Reason(file_, "cannot rename");
        return false;
    }
    where = aside->string();
    // The file has already moved by now, so a failed sync is dropped and the caller still gets the
    // new name.
    std::string syncError;
    SyncDirectory(directory_, syncError);
    return true;
}
