#include "output_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace wetgas_command {

namespace {

// The temporary file being written, for the signal handler: a run stopped
// by Ctrl-C or a kill removes it and the target keeps its old content. One
// file at a time; the path is copied into a fixed buffer so the handler
// reads no object that may be half-built.
char pending_path[PATH_MAX + 1];
volatile std::sig_atomic_t pending = 0;

extern "C" void remove_pending_and_stop(int sig) {
    if (pending) ::unlink(pending_path);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

const int stopping_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void watch(const std::string& path) {
    if (path.size() > PATH_MAX) return;
    std::memcpy(pending_path, path.c_str(), path.size() + 1);
    pending = 1;
    for (const int sig : stopping_signals) {
        struct sigaction previous {};
        ::sigaction(sig, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;  // nohup and friends: keep ignoring
        struct sigaction a {};
        a.sa_handler = remove_pending_and_stop;
        sigemptyset(&a.sa_mask);
        ::sigaction(sig, &a, nullptr);
    }
}

void unwatch() { pending = 0; }

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<file_id> id_from(const struct stat& st) {
    return file_id{st.st_dev, st.st_ino, S_ISREG(st.st_mode)};
}

}  // namespace

std::optional<file_id> id_of(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return id_from(st);
}

std::optional<file_id> id_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return id_from(st);
}

namespace {

// The name pattern of the command's temporary files beside a target:
// ".NAME.wetgas-XXXXXX" (mkstemp fills in the Xs).
std::string temporary_pattern(const std::string& target) {
    return folder_of(target) + "/." + base_of(target) + ".wetgas-XXXXXX";
}

// A fresh name of the pattern for a link to the unnamed file: made by
// mkstemp, so that no other file has it, and removed again for linkat.
std::string fresh_name(const std::string& target) {
    std::string name = temporary_pattern(target);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    ::close(fd);
    ::unlink(name.c_str());
    return name;
}

}  // namespace

replacing_output::replacing_output(const std::string& path) : target_(path) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe is written as it is: there is nothing to keep.
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_)
            throw io_error(fmt::format("cannot write {}: {}", path, std::strerror(errno)));
        return;
    }
    // Through a symbolic link the file it points to is replaced, not the link.
    if (exists) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
    }
    // The permissions of the file replaced, or those a new file would get.
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int fd = -1;
#ifdef O_TMPFILE
    // A file without a name in the target's folder: a run that is killed
    // outright (SIGKILL, a crash, a power loss) leaves nothing behind. It
    // gets its name only in commit().
    fd = ::open(folder_of(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    unnamed_ = fd >= 0;
#endif
    if (fd < 0) {
        // A file system without unnamed files: a named one, removed on every
        // failure and stopping signal (see the class comment).
        std::string name = temporary_pattern(target_);
        fd = ::mkstemp(name.data());
        if (fd < 0)
            throw io_error(fmt::format("cannot write {}: {}", path, std::strerror(errno)));
        temporary_ = name;
        watch(temporary_);
    }
    ::fchmod(fd, mode);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        const int err = errno;
        ::close(fd);
        if (!temporary_.empty()) {
            ::unlink(temporary_.c_str());
            unwatch();
        }
        throw io_error(fmt::format("cannot write {}: {}", path, std::strerror(err)));
    }
}

replacing_output::~replacing_output() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        unwatch();
    }
}

void replacing_output::commit() {
    std::FILE* f = file_;
    file_ = nullptr;
    const bool regular = unnamed_ || !temporary_.empty();
    const bool written = std::fflush(f) == 0 && (!regular || ::fsync(::fileno(f)) == 0);
    const int err = errno;
    if (written && unnamed_) {
        // The unnamed file gets a name of the pattern, then takes the
        // target's place; between the two only a signal that cannot be
        // caught leaves the name behind.
        const std::string proc = fmt::format("/proc/self/fd/{}", ::fileno(f));
        for (int attempt = 0; attempt < 16 && temporary_.empty(); ++attempt) {
            const std::string name = fresh_name(target_);
            if (name.empty()) break;
            watch(name);
            if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                temporary_ = name;
            else
                unwatch();
            if (errno != EEXIST) break;
        }
        if (temporary_.empty()) {
            const int link_err = errno;
            std::fclose(f);
            throw io_error(
                fmt::format("could not write {}: {}", target_, std::strerror(link_err)));
        }
    }
    if (std::fclose(f) != 0 || !written)
        throw io_error(fmt::format("could not write {}: {}", target_,
                                   std::strerror(written ? errno : err)));
    if (temporary_.empty()) return;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw io_error(fmt::format("could not replace {}: {}", target_, std::strerror(errno)));
    temporary_.clear();
    unwatch();
}

}  // namespace wetgas_command
