// A command-line program run as a teacher runs it: arguments, a standard
// input, and what it printed and how it ended.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

// status stays -1 until a run fills it in. A finished run gives the program's own exit status, or
// 128 plus the signal number for one that a signal ended.
struct CommandRun {
    int status = -1;
    std::string out, err;
};

inline CommandRun run_command_line(const std::vector<std::string>& command, const std::string& input = "",
                                   const std::map<std::string, std::string>& environment = {}) {
    TemporaryDirectory work;
    // The streams go through files, not pipes, so the parent can simply wait: no output is long
    // enough to fill a pipe and stall the child.
    auto in = work / "in", out = work / "out", err = work / "err";
    std::ofstream(in) << input;
    pid_t pid = fork();
    if (pid == 0) {
        int in_fd = open(in.c_str(), O_RDONLY);
        int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        // An empty value removes the variable instead of setting it empty. This happens after the
        // fork, so the test's own environment stays as it was.
        for (const auto& [name, value] : environment)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    CommandRun run;
    // A program killed by signal 9 reads as 128 + 9 = 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::stringstream o, e;
    o << std::ifstream(out).rdbuf();
    e << std::ifstream(err).rdbuf();
    run.out = o.str();
    run.err = e.str();
    return run;
}
