// Forked children for drills that kill or starve a process mid-work.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Runs body in a child process limited to files of limitBytes and returns its wait status; the
// child's exit status is body's result. With ignoreLimitSignal a write beyond the limit fails
// instead of killing the child.
template <class Body>
int InChildWithFileLimit(rlim_t limitBytes, bool ignoreLimitSignal, Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (ignoreLimitSignal) signal(SIGXFSZ, SIG_IGN);
        rlimit size{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &size);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace testing_support
