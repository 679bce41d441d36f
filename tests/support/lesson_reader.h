// Reading a lesson back from its screens: the message window's sentences,
// the pauses that showed them, and the words that a row end splits.
#pragma once

#include <string>
#include <vector>

#include "support/session.h"

inline constexpr int MESSAGE_ROWS = 7;

// One row of the message window as it stands, blanks included.
std::string message_line(const VirtualScreen& screen, int row);
// One row of the message window, blanks on the right dropped.
std::string message_row(const VirtualScreen& screen, int row);
// The message window's rows run together, as out_text wraps them: a sentence
// reads on across the row ends.
std::string message(const VirtualScreen& screen);
bool says(const VirtualScreen& screen, const std::string& text);

// One row of the scratch pad, blanks on the right dropped.
std::string scratch_row(const VirtualScreen& screen, int row);

// The pauses that waited while the message window's first row began with `start`.
std::vector<const VirtualScreen*> waits_opening_with(const LessonRun& run, const std::string& start);
// The pauses that waited while the message window held `text` anywhere.
std::vector<const VirtualScreen*> waits_saying(const LessonRun& run, const std::string& text);
// Whether the texts were said in this order (texts shown at the same pause count in any order).
bool said_in_order(const LessonRun& run, const std::vector<std::string>& texts);

// Every pause's screen and the final one.
std::vector<const VirtualScreen*> every_screen(const LessonRun& run);

// The words that run on from one row of the message window to the next, as
// "end|start"; a lesson's own run-together words that fall at a row end
// ("must|add") are given as allowed.
std::vector<std::string> words_split_across_rows(const VirtualScreen& screen,
                                                 const std::vector<std::string>& allowed = {});
