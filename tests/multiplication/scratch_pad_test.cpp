// One multiplication on the scratch pad, called as the row pass calls it.
#include <gtest/gtest.h>

#include <string>

#include "core/scripted_backend.h"
#include "multiplication/lesson.h"
#include "multiplication/multiplication.h"
#include "support/session.h"

using namespace shell;
using namespace multiplication;

namespace {

// Runs scratch_pad_multiply in a scripted session for each row of a table, then compares its
// return value, the text left on the pad and the number of pauses. A row holds the factors, the
// carry and the exact text expected, so the case without a carry expects blanks where the carry,
// rule and sum would stand.
struct Case {
    std::int16_t top, bottom, carry_in;
    std::int16_t result;
    // Scratch pad rows 4 to 7, columns 4 to 10.
    const char* product;
    // The carry's column follows the product's width: under 24 the 4 stands in column 9, under 9
    // it stands in column 8.
    const char* carry;
    const char* rule;
    const char* sum;
    int pauses;
};

TEST(ScratchPadMultiply, WritesTheProductAndAddsTheCarryUnderItsOnesDigit) {
    //                                     col: 4567890
    const Case cases[] = {
        {4, 6, 4, 28, "    24 ", "+    4 ", "  -----", "    28 ", 2},
        {3, 3, 4, 13, "    9  ", "+   4  ", "  -----", "    13 ", 2},
        {0, 7, 0, 0, "    0  ", "       ", "       ", "       ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " x " + std::to_string(c.bottom) + " + " + std::to_string(c.carry_in));
        // Four RETURNs are more than the two pauses a case with a carry takes.
        ScriptedBackend& session = start_scripted_session("\n\n\n\n");
        set_windows_tutor(MULTIPLICATION_TUTOR);
        TutorScreen screen(MULTIPLICATION_TUTOR, session.screen(), scripted_console());
        EXPECT_EQ(scratch_pad_multiply(screen, c.top, c.bottom, c.carry_in), c.result);
        const VirtualScreen& s = session.screen();
        // Index 3 of the window's text is column 4, as columns count from 1.
        auto pad = [&](int row) { return window_text(s, SCRATCH_PAD_WINDOW, row).substr(3, 7); };
        EXPECT_EQ(pad(1), "    " + std::to_string(c.top) + "  ");
        EXPECT_EQ(pad(2), "X   " + std::to_string(c.bottom) + "  ");
        EXPECT_EQ(pad(3), "  -----");
        EXPECT_EQ(pad(4), c.product);
        EXPECT_EQ(pad(5), c.carry);
        EXPECT_EQ(pad(6), c.rule);
        EXPECT_EQ(pad(7), c.sum);
        // Stops the test on a wrong count, since the message check below indexes the second wait.
        ASSERT_EQ(static_cast<int>(session.line_waits().size()), c.pauses);
        if (c.carry_in) {
            std::string said = window_text(*session.line_waits()[1], MESSAGE_WINDOW, 1) +
                               window_text(*session.line_waits()[1], MESSAGE_WINDOW, 2);
            EXPECT_NE(said.find("In this case we have a carry left over from the last multiplication so,  we must "
                                "add it to the product like this."),
                      std::string::npos)
                << said;
        }
    }
}

}  // namespace
