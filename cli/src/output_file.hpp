// Files the command writes: whole or not at all. A result goes to a
// temporary file in the target's folder, renamed over the target once it is
// complete, so a failed or interrupted run leaves the old file as it was.
// The temporary file has no name until then where the file system allows
// it (O_TMPFILE: ext4, XFS, Btrfs, tmpfs), so a run killed outright leaves
// nothing; elsewhere it is ".NAME.wetgas-XXXXXX", removed on every failure
// and on SIGINT, SIGTERM, SIGHUP and SIGQUIT, and left behind only by a run
// killed with SIGKILL, a crash or a power loss (safe to delete when no run
// is writing NAME).
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>

#include "errors.hpp"

namespace wetgas_command {

// Identity of an open file or a path: device and inode, whatever names lead
// to it.
struct file_id {
    dev_t device = 0;
    ino_t inode = 0;
    bool regular = false;
};
std::optional<file_id> id_of(int fd);
std::optional<file_id> id_of(const std::string& path);  // follows symbolic links
inline bool same_file(const file_id& a, const file_id& b) {
    return a.device == b.device && a.inode == b.inode;
}

class replacing_output {
public:
    // Opens a temporary file beside path (or, for a path that names no
    // regular file, such as /dev/null or a pipe, the path itself). Throws
    // io_error with a sentence when it cannot.
    explicit replacing_output(const std::string& path);
    replacing_output(const replacing_output&) = delete;
    replacing_output& operator=(const replacing_output&) = delete;
    // Removes the temporary file unless commit() succeeded.
    ~replacing_output();

    std::FILE* stream() const { return file_; }
    // Flushes, closes and renames the temporary file over the target.
    // Throws io_error with a sentence when any step fails; the
    // target is then untouched.
    void commit();

private:
    std::string target_;
    std::string temporary_;  // the temporary file's name, once it has one
    bool unnamed_ = false;   // written to an unnamed file (O_TMPFILE)
    std::FILE* file_ = nullptr;
};

}  // namespace wetgas_command
