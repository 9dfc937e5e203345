// PNG from the SVG: with rsvg-convert (librsvg, a small program) where it
// is found, or with headless Chromium, the browser people would open the
// SVG with.
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "chart.hpp"

// POSIX leaves this declaration to the program. It stays outside the namespace so that it names
// the C library's variable, which posix_spawn needs to hand on the environment.
extern char** environ;

namespace wetgas_command {

namespace {

// Returns a full path, which run_quietly needs because posix_spawn does not search PATH, or an
// empty string when nothing is found. The names are the outer loop, so an earlier name in a late
// directory wins over a later name in an early one.
std::string find_program(std::initializer_list<const char*> names) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    for (const char* name : names) {
        std::size_t start = 0;
        // With "/usr/bin:/bin" the first colon is at 8, so the second directory starts at 9. It
        // ends at the size, 13, and start becomes 14, which ends the loop.
        while (start <= dirs.size()) {
            std::size_t colon = dirs.find(':', start);
            if (colon == std::string::npos) colon = dirs.size();
            const std::string candidate = dirs.substr(start, colon - start) + "/" + name;
            if (!candidate.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
            start = colon + 1;
        }
    }
    return {};
}

std::string find_browser() { return find_program({"chromium", "chromium-browser", "google-chrome"}); }

// Runs argv with no input or output; a renderer that hangs is stopped after
// 90 s rather than waited for forever. The exit status (-1 for a signal), or
// throws saying what failed.
int run_quietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // The null pointer marks the end of the argument list for the new program.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 0, 1 and 2 are opened on /dev/null in the child only, so a renderer's chatter
    // never mixes with the command's own output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    // Released before the result is looked at, so that the failing path frees it too. posix_spawn
    // returns its error number, which is why rc and not errno goes into the message.
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw io_error(fmt::format("could not start {}: {}", args[0], std::strerror(rc)));
    int status = 0;
    // The steady clock is not moved by changes to the system time, so the limit stays 90 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (;;) {
        // WNOHANG returns 0 at once while the child still runs, and the loop then sleeps 20 ms. An
        // interrupted call is simply tried again.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // Thrown only after the killed child has been waited for, so no zombie process is left
            // behind.
            throw io_error(fmt::format("{} did not finish rendering within 90 s", args[0]));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void render_with_rsvg(const std::string& rsvg, const std::string& svg, const std::string& png,
                      int width, int height) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An older PNG is removed first, otherwise the check below could take it for the new one. With
    // an error code, a file that is not there raises nothing.
    fs::remove(png, ec);
    const int status = run_quietly({rsvg, "--width", std::to_string(width), "--height",
                                    std::to_string(height), "--background-color", "white",
                                    "--output", png, svg});
    // A zero status alone is not trusted: the file must exist and hold something. The order
    // matters, because file_size throws for a missing file.
    if (status != 0 || !fs::exists(png) || fs::file_size(png) == 0)
        throw io_error(fmt::format("{} did not render {} to PNG", rsvg, svg));
}

// Declared early because render_png calls it, while its body comes in the second unnamed
// namespace, which is the same one within a source file.
void render_with_browser(const std::string& svg_path, const std::string& png_path, int width,
                         int height);

}  // namespace

// With auto, rsvg-convert is preferred and the browser is used only when it is not found. If it is
// found but fails, the error is thrown and the browser is not tried. Asking for rsvg by name makes
// its absence an error.
void render_png(const std::string& svg_path, const std::string& png_path, int width, int height,
                const std::string& renderer) {
    if (renderer != "auto" && renderer != "rsvg" && renderer != "chromium")
        throw io_error(fmt::format(
            "no PNG renderer '{}': choose rsvg, chromium or auto", renderer));
    if (renderer != "chromium") {
        const std::string rsvg = find_program({"rsvg-convert"});
        if (!rsvg.empty()) return render_with_rsvg(rsvg, svg_path, png_path, width, height);
        if (renderer == "rsvg")
            throw io_error(
                "rsvg-convert was not found (Debian package librsvg2-bin); the SVG was written");
    }
    render_with_browser(svg_path, png_path, width, height);
}

// Has no browser to fall back on, so a missing rsvg-convert is always an error. The old file is
// removed and the new one checked as for a PNG.
void render_pdf(const std::string& svg_path, const std::string& pdf_path) {
    const std::string rsvg = find_program({"rsvg-convert"});
    if (rsvg.empty())
        throw io_error(
            "rsvg-convert was not found (Debian package librsvg2-bin): the PDF is rendered with "
            "it; the SVG was written");
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove(pdf_path, ec);
    // The page is the SVG's size: the paper's in mm with --page, else its
    // px at 96 to the inch.
    const int status = run_quietly({rsvg, "--format", "pdf", "--output", pdf_path, svg_path});
    if (status != 0 || !fs::exists(pdf_path) || fs::file_size(pdf_path) == 0)
        throw io_error(fmt::format("{} did not render {} to PDF", rsvg, svg_path));
}

namespace {

void render_with_browser(const std::string& svg_path, const std::string& png_path, int width,
                         int height) {
    const std::string browser = find_browser();
    if (browser.empty())
        throw io_error(
            "no PNG converter found: the PNG is rendered with rsvg-convert (Debian package "
            "librsvg2-bin) or headless Chromium (package chromium); the SVG was written");
    namespace fs = std::filesystem;
    const fs::path svg = fs::absolute(svg_path);
    const fs::path png = fs::absolute(png_path);

    // A fresh profile each time, removed afterwards.
    std::string profile_template = (fs::temp_directory_path() / "wetgas-chart-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer ending
    // in a null character.
    std::vector<char> buf(profile_template.begin(), profile_template.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        throw io_error(
            fmt::format("could not make a browser profile: {}", std::strerror(errno)));
    const std::string profile = buf.data();

    // The screenshot takes in the window, so the window size sets the image size, and hidden
    // scrollbars keep them out of the picture. The separate profile keeps this run apart from a
    // browser the person has open.
    std::vector<std::string> args = {browser,
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--hide-scrollbars",
                                     "--user-data-dir=" + profile,
                                     fmt::format("--window-size={},{}", width, height),
                                     "--screenshot=" + png.string()};
    if (::geteuid() == 0) args.push_back("--no-sandbox");  // the sandbox refuses to run as root
    args.push_back("file://" + svg.string());
    std::error_code ec;
    fs::remove(png, ec);
    int status = 0;
    // The profile must go on failure as well, such as a timeout. Removing it with an error code
    // keeps a cleanup problem from replacing the exception being passed on.
    try {
        status = run_quietly(args);
    } catch (...) {
        fs::remove_all(profile, ec);
        throw;
    }
    fs::remove_all(profile, ec);
    if (status != 0 || !fs::exists(png) || fs::file_size(png) == 0)
        throw io_error(fmt::format("{} did not render {} to PNG", browser, svg.string()));
}

}  // namespace
}  // namespace wetgas_command
