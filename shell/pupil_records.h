// The records of the pupil at a tutor: on when a pupil is named (QUORVIK_PUPIL)
// or a store is (QUORVIK_RECORDS, and then the tutor asks who is learning); in
// the web edition, by the page's ?pupil=NAME or ?records=1.
// Every answer goes to the store before its verdict shows; a store that fails
// turns records off for the rest of the run, said once, and the lesson goes on
// (a server that went away is connected to again at the next answer first).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pupil/history.h"
#include "records/records.h"
#include "shell/drill_events.h"

namespace shell {

// The drill's follower that keeps the records; none when records are off.
// A store that cannot be opened is said before the screen is taken (on
// standard error; in the web edition, on the page), and records are off.
std::unique_ptr<RecordsFollower> start_records_if_asked();

// The follower writing to a store already open: the pupil named, or asked for
// at the tutor's start ("Who is learning today?") when none is.
std::unique_ptr<RecordsFollower> follow_pupil(std::unique_ptr<records::Records> store, std::string pupil);

// A worksheet printed outside a tutor (quorvik-worksheet's PDF, how "PDF"),
// kept among the pupil's records when QUORVIK_PUPIL names one. A fault is said
// on standard error; the worksheet is not the worse for it.
void record_printed_if_asked(const std::string& tutor, int test_number, const std::string& how);

// The pupil's answers at the tutor in the records (QUORVIK_RECORDS, else the
// default file), oldest first: what quorvik-worksheet places a pupil by.
// None, with why_not, when the records cannot be read.
std::optional<std::vector<pupil::PastAnswer>> recorded_answers_of(const std::string& pupil, const std::string& tutor,
                                                                  std::string& why_not);

// What a pupil is told when the store fails: "Records are off: WHY."
std::string records_off(const std::string& why);

}  // namespace shell
