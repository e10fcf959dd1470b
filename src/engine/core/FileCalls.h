#pragma once
// The file-system calls a durable save is made of. They sit behind this interface so that a test can record
// their order or fail one of them: a save that forgot a sync would still pass every test that only reads the
// file back, because nothing short of a power cut loses the page cache. The real calls are the default.

#include <string>
#include <string_view>

class FileCalls {
public:
    virtual ~FileCalls() = default;

    // Creates a file that did not exist before from `path`, whose last six characters are "XXXXXX" and are
    // replaced by the name it got. It never opens an existing file or follows a link planted under the name.
    // The descriptor, or -1 with errno set.
    virtual int CreateUnique(std::string& path) = 0;
    // Retries interrupted and partial writes until every byte is out.
    virtual bool WriteAll(int fd, std::string_view bytes) = 0;
    virtual bool Sync(int fd) = 0;
    virtual bool Close(int fd) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Removes the name only (a link, not what it points to).
    virtual bool Remove(const std::string& path) = 0;
    // A descriptor to sync the directory with, or -1 with errno set.
    virtual int OpenDirectory(const std::string& path) = 0;

    static FileCalls& Real();
};

// The system's own calls; a test can derive from it to watch them.
class PosixFileCalls : public FileCalls {
public:
    int CreateUnique(std::string& path) override;
    bool WriteAll(int fd, std::string_view bytes) override;
    bool Sync(int fd) override;
    bool Close(int fd) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    int OpenDirectory(const std::string& path) override;
};
