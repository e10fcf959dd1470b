/*
 * Loads, replaces and sets aside a single store file, with durability resting on the order of the
 * calls. Save writes and syncs a temporary file, renames it over the store, then syncs the
 * directory; each step runs only if the one before succeeded. Load first clears temporary files
 * that interrupted saves left, then tells a missing store from one that cannot be read. Writes,
 * renames and syncs go through the injected FileCalls, while inspection and directory creation use
 * the system directly.
 */
#include "engine/core/FileStorage.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Json.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxAsideCopies = 100;

// Reads errno, so it has to be called before another system call can overwrite the cause.
std::string Reason(const fs::path& path, const char* what) {
    return path.string() + ": " + what + " (" + std::strerror(errno) + ")";
}

// The temporary file is made under a fresh name, never opened through a link planted beside the store: a
// fixed name would let such a link send the save into any file the user can write. A temporary file that could
// not be written whole is removed again.
bool WriteSynced(FileCalls& calls, std::string& temp, std::string_view bytes, std::string& error) {
    // On success this also rewrites temp with the name the file really got, which the caller needs
    // for the rename.
    const int fd = calls.CreateUnique(temp);
    if (fd < 0) {
        error = Reason(temp, "cannot create");
        return false;
    }
    bool ok = calls.WriteAll(fd, bytes);
    if (!ok) error = Reason(temp, "write failed");
    if (ok && !calls.Sync(fd)) {
        error = Reason(temp, "fsync failed");
        ok = false;
    }
    // Close comes first in the condition so that the descriptor is released even after a failed
    // write or sync; testing ok second keeps the first error's text.
    if (!calls.Close(fd) && ok) {
        error = Reason(temp, "close failed");
        ok = false;
    }
    if (!ok) calls.Remove(temp);
    return ok;
}

// Makes the rename itself durable: without it a power cut may bring back the old directory entry.
bool SyncDirectory(FileCalls& calls, const fs::path& directory, std::string& error) {
    const int fd = calls.OpenDirectory(directory);
    if (fd < 0) {
        error = Reason(directory, "cannot open directory");
        return false;
    }
    const bool ok = calls.Sync(fd);
    if (!ok) error = Reason(directory, "directory fsync failed");
    calls.Close(fd);
    return ok;
}

// Tries ".corrupt", then ".corrupt.1" up to ".corrupt.99", and gives nothing when all 100 names
// are taken.
std::optional<fs::path> FreeAsideName(const fs::path& file) {
    for (int i = 0; i < kMaxAsideCopies; ++i) {
        fs::path candidate = file;
        candidate += i == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(i);
        std::error_code ec;
        // symlink_status looks at the name itself, so a dangling link counts as taken and is not
        // replaced by the rename.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
    return std::nullopt;
}

}  // namespace

FileStorage::FileStorage(fs::path directory, std::string fileName, FileCalls& calls)
    : directory_(std::move(directory)), file_(directory_ / fileName), calls_(calls) {}

std::optional<fs::path> FileStorage::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "lotescape";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "lotescape";
    return std::nullopt;
}

std::vector<fs::path> FileStorage::Leftovers() const {
    const std::string name = file_.filename().string() + kTempSuffix;
    std::vector<fs::path> found;
    std::error_code ec;
    // A directory that is missing or unreadable sets ec, which ends the loop with whatever was
    // found so far.
    for (fs::directory_iterator entry(directory_, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string other = entry->path().filename().string();
        // For "prefs.json" this matches "prefs.json.tmp" and "prefs.json.tmp.aB3xYz" but not
        // "prefs.json.tmpfile", because the prefix includes the dot.
        if (other == name || other.rfind(name + ".", 0) == 0) found.push_back(entry->path());
    }
    return found;
}

StorageRead FileStorage::Load() {
    for (const fs::path& leftover : Leftovers()) calls_.Remove(leftover);
    StorageRead read;
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) {
        // Only ENOENT means there is no store yet. Another cause, such as a denied permission, is
        // reported as Failed so that an existing store does not pass for an empty one.
        if (errno != ENOENT) {
            read.status = StorageRead::Status::Failed;
            read.error = Reason(file_, "cannot inspect");
            return read;
        }
        // An error here is not reported; Save creates the directory again and reports it then.
        std::error_code ec;
        fs::create_directories(directory_, ec);
        read.status = StorageRead::Status::Missing;
        return read;
    }
    // Failed stands until the bytes are actually read. Type and size are checked before opening,
    // since reading a pipe could block and a huge file would be pulled into memory.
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
    // Placed beside the store so that the rename stays within one file system, where it replaces
    // the old file in one step.
    std::string temp = file_.string() + kTempSuffix + ".XXXXXX";
    if (!WriteSynced(calls_, temp, bytes, error)) return false;
    if (!calls_.Rename(temp, file_)) {
        error = Reason(file_, "cannot replace");
        calls_.Remove(temp);
        return false;
    }
    // By now the new file is already in place: false from here means that its survival of a power
    // cut is unconfirmed, not that the old content is back.
    return SyncDirectory(calls_, directory_, error);
}

bool FileStorage::SetAside(std::string& where, std::string& error) {
    const std::optional<fs::path> aside = FreeAsideName(file_);
    if (!aside) {
        error = file_.string() + ": " + std::to_string(kMaxAsideCopies) + " set-aside copies exist already";
        return false;
    }
    if (!calls_.Rename(file_, *aside)) {
        error = Reason(file_, "cannot rename");
        return false;
    }
    where = aside->string();
    // The rename has already succeeded and where is valid, so a failed directory sync does not
    // turn the result into a failure.
    std::string syncError;
    SyncDirectory(calls_, directory_, syncError);
    return true;
}
