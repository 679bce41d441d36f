// How a tutor whose store fails must say it: once, before the screen is taken
// or below one verdict, every other frame as in the run without records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

inline bool same_frame(const Frame& a, const Frame& b) { return a.characters == b.characters && a.colors == b.colors; }

// What a run with a failing store said, checked to be said once: before the
// screen is taken, or below one verdict; every other frame as in the run
// without records, and the same exit status.
inline std::string said_once(const ProgramRun& run, const ProgramRun& off, bool on_screen = false) {
    EXPECT_EQ(run.exit_status, off.exit_status);
    EXPECT_EQ(run.frames.size(), off.frames.size()) << run.error_output;
    if (run.frames.size() != off.frames.size()) return "";
    std::vector<std::size_t> saying;
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        if (run.frames[i].contains("Records are off"))
            saying.push_back(i);
        else
            EXPECT_TRUE(same_frame(run.frames[i], off.frames[i])) << "frame " << i;
    }
    std::size_t on_error = 0;
    for (std::size_t at = run.error_output.find("Records are off"); at != std::string::npos;
         at = run.error_output.find("Records are off", at + 1))
        ++on_error;
    std::string said = run.error_output;
    for (std::size_t i : saying) said += run.frames[i].row_text(12) + run.frames[i].row_text(13);
    if (!saying.empty()) {
        EXPECT_EQ(on_error, 0u) << run.error_output;
        EXPECT_EQ(saying.back() - saying.front() + 1, saying.size()) << "shown below more than one verdict";
    } else {
        EXPECT_FALSE(on_screen) << "not said under a verdict";
        EXPECT_EQ(on_error, 1u) << run.error_output;
    }
    return said;
}
