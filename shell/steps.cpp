#include "shell/steps.h"

#include "core/backend.h"
#include "core/key.h"
#include "core/keyboard.h"
#include "speech/speech.h"

namespace shell {

namespace {

// Every pause of the lesson goes on at once, and nothing is shown.
class EveryPausePassed : public Backend {
public:
    explicit EveryPausePassed(VirtualScreen& screen) : Backend(screen) {}
    void show(FrameReason) override {}
    int next_key() override { return key_code(Key::RETURN); }
    std::string next_line() override { return {}; }
};

}  // namespace

std::vector<BoardCell> lesson_cells(const TutorScreen& screen, const DrillState& drill) {
    VirtualScreen copy = screen.shown();
    EveryPausePassed backend(copy);
    Keyboard keyboard(backend);
    Voice silent;
    TutorScreen lesson(screen.tutor(), copy, Console{.input = keyboard, .voice = silent, .printer = screen.console().printer});
    std::vector<BoardCell> cells;
    lesson.keep_cells(&cells);
    screen.tutor().walkthrough(drill, lesson);
    lesson.close_cells();
    return cells;
}

}  // namespace shell
