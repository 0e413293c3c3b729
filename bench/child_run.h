#pragma once

// A program run as a child process and measured as a user meets it: the wall time from the start
// to its end, and the CPU time and peak memory of the child and everything it waited for.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace vb::bench {

struct ChildRun {
    double wall_seconds = 0;
    double cpu_seconds = 0;
    double peak_mb = 0;  // the largest resident size of the child or of one of its children
};

// Runs `args` (the program's path first) and throws unless it ends with exit code 0. What it
// prints is dropped; its complaints go where the benchmark's go.
inline ChildRun run_child(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    // wait4 reports the child together with the children it waited for (a script's programs).
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    ChildRun run;
    run.wall_seconds = std::chrono::duration<double>(end - start).count();
    run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peak_mb = double(usage.ru_maxrss) / 1024;
    return run;
}

}  // namespace vb::bench
