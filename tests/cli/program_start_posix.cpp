// Starting a program on POSIX: posix_spawnp with pipes for standard output
// and standard error, read with poll.

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include "tests/cli/program_start.hpp"

extern char** environ;

namespace altfil::testing {
namespace {

struct pipe_pair {
    int read_end = -1;
    int write_end = -1;
};

pipe_pair make_pipe() {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    return {fds[0], fds[1]};
}

// Reads both pipes to their ends, whichever fills first.
void drain(int out_fd, int err_fd, std::string& out, std::string& err) {
    std::array<pollfd, 2> fds{pollfd{out_fd, POLLIN, 0}, pollfd{err_fd, POLLIN, 0}};
    std::array<std::string*, 2> sinks{&out, &err};
    int open_count = 2;
    char buffer[65536];
    while (open_count > 0) {
        // Waits without a time limit, so a program that keeps its output open and silent holds the
        // caller here.
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("poll failed");
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Tests for any event, not just POLLIN, because the end of a pipe may be reported as
            // POLLHUP alone; the read below then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // An interrupted read leaves the pipe open for the next round; any other error
                // counts as its end.
                close(fds[i].fd);
                // poll ignores entries with a negative descriptor, so the finished pipe no longer
                // wakes the loop.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

}  // namespace

program_run start_and_capture(const std::vector<std::string>& command) {
    // argv needs writable char pointers. They point into these copies, which must stay unchanged
    // until the spawn has returned.
    std::vector<std::string> copies = command;
    std::vector<char*> argv;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const pipe_pair out = make_pipe();
    const pipe_pair err = make_pipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.write_end, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write_end, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out.read_end);
    posix_spawn_file_actions_addclose(&actions, err.read_end);

    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write ends before draining; while it held them, the reads
    // would never see the end of the pipes.
    close(out.write_end);
    close(err.write_end);
    if (spawned != 0) {
        close(out.read_end);
        close(err.read_end);
        throw std::runtime_error("cannot start " + command[0]);
    }

    program_run run;
    // Draining comes before waitpid, since a program blocked on a full pipe would never exit.
    drain(out.read_end, err.read_end, run.standard_output, run.standard_error);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    // A program ended by a signal has no exit status and is reported as -1.
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace altfil::testing
