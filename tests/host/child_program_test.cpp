// Starting another program: the screen is left to it and taken back.
#include "host/child_program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/backend.h"
#include "core/scripted_backend.h"

namespace {

// The screen is left to a started program and taken back after it, whether
// it ran, failed or could not be started at all.
class RecordingBackend : public ScriptedBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& log) : ScriptedBackend(""), log_(log) {}
    void suspend() override { log_.push_back("suspend"); }
    void resume() override { log_.push_back("resume"); }

private:
    std::vector<std::string>& log_;
};

TEST(ChildProgram, TheScreenIsTakenBackAfterTheProgram) {
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
        bool started;
    };
    const Case cases[] = {
        {"/bin/sh", {"-c", "exit 0"}, true},
        {"/bin/sh", {"-c", "exit 3"}, true},
        {"/no/such/program", {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        RecordingBackend backend(log);
        EXPECT_EQ(run_and_wait(backend, c.program, c.arguments, ""), c.started) << c.program;
        EXPECT_EQ(log, (std::vector<std::string>{"suspend", "resume"})) << c.program;
    }
}

}  // namespace
