#pragma once

#include "ForkAlone.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process whose files may not grow beyond limit bytes, as
// on a full disk: the write that crosses the limit fails with EFBIG instead of
// ending the process. Returns body's result (0 to 255), or -1 when the child
// did not end normally. Body must not rely on threads started before: the
// child has none of them.
inline int RunWithFileSizeLimit(long long limit, const std::function<int()> &body)
{
    std::fflush(nullptr);
    const pid_t child = ForkAlone();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            _exit(255);
        // Exit at once: no destructors, handlers or leak report of the parent's state.
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
