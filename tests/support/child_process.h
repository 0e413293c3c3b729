#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app_error.h"

namespace vb::test_support {

// How a step run in a child process ended: the input/output code and message of the AppError it
// threw (code 0 and no message when it returned normally). `ran` is false when the child could
// not be set up (it could not drop its privileges, say).
struct ChildOutcome {
    bool ran = false;
    int io_code = 0;
    std::string message;
};

// Runs `prepare` and then `step` in a forked child and reports how `step` ended. Used where a
// step needs a process state of its own: an unprivileged user (root ignores file modes) or a
// small limit of open files.
inline ChildOutcome run_in_child(const std::function<bool()>& prepare,
                                 const std::function<void()>& step) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        ::close(pipe_fds[0]);
        const auto send = [&](std::string_view text) {
            (void)!::write(pipe_fds[1], text.data(), text.size());
        };
        if (!prepare()) {
            send("!");
        } else {
            try {
                step();
                send("0 ");
            } catch (const AppError& error) {
                send(std::to_string(error.io_code()));
                send(" ");
                send(error.what());
            } catch (...) {
                send("?");
            }
        }
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);

    ChildOutcome outcome;
    const auto space = report.find(' ');
    if (space == std::string::npos) return outcome;
    outcome.ran = true;
    outcome.io_code = std::stoi(report.substr(0, space));
    outcome.message = report.substr(space + 1);
    return outcome;
}

// The peak resident memory of this process so far (VmHWM), in bytes.
inline long peak_resident_bytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6)) * 1024;
    return 0;
}

// Runs `step` in a forked child and tells by how many bytes it raised the child's peak resident
// memory; nothing when the child did not report (`step` threw, or the child died).
inline std::optional<long> peak_memory_growth_in_child(const std::function<void()>& step) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(pipe_fds[0]);
        const long before = peak_resident_bytes();
        try {
            step();
        } catch (...) {
            ::_exit(1);
        }
        const long growth = peak_resident_bytes() - before;
        (void)!::write(pipe_fds[1], &growth, sizeof growth);
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    long growth = 0;
    const ssize_t n = ::read(pipe_fds[0], &growth, sizeof growth);
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (n != sizeof growth) return std::nullopt;
    return growth;
}

// The user id of "nobody": a user that owns none of the test's files.
constexpr uid_t kUnprivilegedId = 65534;

// As root, becomes "nobody" (root ignores file modes, so a read-only file would not be refused);
// any other user is unprivileged already.
inline bool drop_privileges() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedId) == 0 &&
           ::setuid(kUnprivilegedId) == 0;
}

}  // namespace vb::test_support
