#include "shell/video_export/folder_opener.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/app_error.h"

namespace vb {

namespace {

constexpr char kOpener[] = "xdg-open";

std::string cannot_start(int error) {
    return std::string("Impossible d'ouvrir le dossier : ") + kOpener + " ne démarre pas (" +
           std::generic_category().message(error) + ")";
}

}  // namespace

void show_folder_in_file_manager(const std::string& folder) {
    // Made before the fork: between fork and exec the child of a threaded program may only make
    // the calls that are safe there.
    char* const argv[] = {const_cast<char*>(kOpener), const_cast<char*>(folder.c_str()), nullptr};
    int failure[2];
    if (::pipe2(failure, O_CLOEXEC) != 0) throw AppError(cannot_start(errno));
    const pid_t child = ::fork();
    if (child == 0) {
        // The opener's parent ends at once, so that it is never the program's to wait for.
        ::setsid();
        if (::fork() == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
            // None of the program's files or its display's connection go to the opener.
            ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
            ::execvp(kOpener, argv);
            const int error = errno;
            [[maybe_unused]] const auto written = ::write(failure[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(failure[1]);
    int error = child < 0 ? errno : 0;
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
        // The pipe closes when the opener starts (its end is closed on exec), or brings why not.
        if (::read(failure[0], &error, sizeof error) != sizeof error) error = 0;
    }
    ::close(failure[0]);
    if (error != 0) throw AppError(cannot_start(error));
}

}  // namespace vb
