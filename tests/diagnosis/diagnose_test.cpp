// The diagnosis by the rules of telling an error from a slip, on small sets
// of answers and on simulated pupils answering the drill's own problems.
#include <gtest/gtest.h>

#include <random>

#include "diagnosis/diagnose.h"
#include "support/simulated_pupils.h"

namespace {

using namespace diagnosis;

Observation subtraction(int top, int bottom, std::int64_t answer) {
    return {{Operation::SUBTRACTION, top, bottom}, {answer, 0}};
}

std::vector<ErrorId> ids(const std::vector<Finding>& findings) {
    std::vector<ErrorId> named;
    for (const Finding& f : findings) named.push_back(f.id);
    return named;
}

TEST(Diagnosis, OneOddAnswerIsASlipUntilAnotherConfirmsIt) {
    std::vector<Observation> answers = {subtraction(503, 147, 466), subtraction(85, 23, 62)};
    EXPECT_TRUE(diagnose(answers).empty());
    answers.push_back(subtraction(52, 27, 35));
    EXPECT_EQ(ids(diagnose(answers)), std::vector<ErrorId>{ErrorId::SUB_BORROW_NO_DECREMENT});
    // The same answer typed again to the same problem is no second problem.
    std::vector<Observation> retyped = {subtraction(503, 147, 466), subtraction(503, 147, 466)};
    EXPECT_TRUE(diagnose(retyped).empty());
}

TEST(Diagnosis, MostOfTheProblemsThatShowTheErrorMustBeAnsweredItsWay) {
    // Borrowing without decreasing twice, borrowing rightly three times.
    std::vector<Observation> answers = {subtraction(503, 147, 466), subtraction(52, 27, 35),
                                        subtraction(72, 47, 25), subtraction(900, 8, 892),
                                        subtraction(83, 45, 38)};
    EXPECT_TRUE(diagnose(answers).empty());
    // Problems that need no borrowing say nothing about it.
    std::vector<Observation> with_easy = {subtraction(503, 147, 466), subtraction(52, 27, 35),
                                          subtraction(85, 23, 62), subtraction(99, 11, 88),
                                          subtraction(72, 47, 25)};
    auto findings = diagnose(with_easy);
    ASSERT_EQ(ids(findings), std::vector<ErrorId>{ErrorId::SUB_BORROW_NO_DECREMENT});
    EXPECT_EQ(findings[0].matching, 2);
    EXPECT_EQ(findings[0].showing, 3);
    EXPECT_EQ(findings[0].example.problem, (Problem{Operation::SUBTRACTION, 52, 27}));
    EXPECT_EQ(findings[0].first_matching, 0u);
    EXPECT_EQ(findings[0].last_matching, 1u);
}

TEST(Diagnosis, TheErrorThatExplainsMoreIsPreferred) {
    // 406 - 70 = 476 is both a 0 - 7 written as 7 and 7 - 0; 72 - 47 = 35
    // takes 2 from 7 as well: the smaller from the larger explains all three.
    std::vector<Observation> answers = {subtraction(406, 70, 476), subtraction(307, 152, 255),
                                        subtraction(72, 47, 35)};
    EXPECT_EQ(ids(diagnose(answers)), std::vector<ErrorId>{ErrorId::SUB_SMALLER_FROM_LARGER});
    // Without the 2 from 7, the child who writes N for 0 - N borrows rightly
    // elsewhere (83 - 45): the smaller-from-larger rule is against that.
    std::vector<Observation> zeros = {subtraction(406, 70, 476), subtraction(307, 152, 255),
                                      subtraction(83, 45, 38)};
    EXPECT_EQ(ids(diagnose(zeros)), std::vector<ErrorId>{ErrorId::SUB_ZERO_MINUS_N_IS_N});
}

TEST(Diagnosis, ErrorsThatAgreeOnEveryProblemAreNamedTogether) {
    // 52 - 27 and 61 - 36: taking the smaller from the larger and borrowing
    // without decreasing both give 35.
    std::vector<Observation> answers = {subtraction(52, 27, 35), subtraction(61, 36, 35)};
    auto findings = diagnose(answers);
    ASSERT_EQ(ids(findings),
              (std::vector<ErrorId>{ErrorId::SUB_SMALLER_FROM_LARGER, ErrorId::SUB_BORROW_NO_DECREMENT}));
    EXPECT_EQ(findings[0].tied_with, std::vector<ErrorId>{ErrorId::SUB_BORROW_NO_DECREMENT});
    EXPECT_EQ(findings[1].tied_with, std::vector<ErrorId>{ErrorId::SUB_SMALLER_FROM_LARGER});
}

// Histories with retries, with errors that explain as much as each other and
// with tied ones: what is named, since which answer (counted from 0), with
// which latest example and tied with what; and followed answer by answer, the
// same errors named after each.
TEST(Diagnosis, RetriesAndEquallyGoodErrors) {
    struct Named {
        ErrorId id;
        std::size_t first;
        Observation example;
        std::vector<ErrorId> tied = {};
    };
    struct Case {
        const char* history;
        std::vector<Observation> answers;
        std::vector<Named> named;
    };
    const Case cases[] = {
        // 503 - 147 first as 466 (no decrement), retried as 456 (across the 0
        // without borrowing there), then 605 - 238 as 467: across the zero
        // twice, the retry the first of them.
        {"a retry answered as another error answers",
         {subtraction(503, 147, 466), subtraction(503, 147, 456), subtraction(605, 238, 467), subtraction(605, 238, 367)},
         {{ErrorId::SUB_BORROW_ACROSS_ZERO, 1, subtraction(605, 238, 467)}}},
        // Each of the two explains three of the four, and one the other does
        // not (83 - 45 as 42, 900 - 8 as 902): both named, neither tied.
        {"two equally good errors",
         {subtraction(52, 27, 35), subtraction(61, 36, 35), subtraction(83, 45, 42), subtraction(900, 8, 902)},
         {{ErrorId::SUB_SMALLER_FROM_LARGER, 0, subtraction(83, 45, 42)},
          {ErrorId::SUB_BORROW_NO_DECREMENT, 0, subtraction(900, 8, 902)}}},
        // The same two, the retry of 503 - 147 making them equal again.
        {"two equally good errors, one by a retry",
         {subtraction(503, 147, 466), subtraction(503, 147, 444), subtraction(83, 45, 48), subtraction(52, 27, 35),
          subtraction(900, 8, 908)},
         {{ErrorId::SUB_SMALLER_FROM_LARGER, 1, subtraction(900, 8, 908)},
          {ErrorId::SUB_BORROW_NO_DECREMENT, 0, subtraction(52, 27, 35)}}},
        // The smaller from the larger explains four of five, the retry of
        // 503 - 147 among them; borrowing without decreasing three, and beyond
        // it only 83 - 45 as 48: too little to name it on.
        // Taking the smaller from the larger and borrowing without decreasing
        // give 35 on both, the retry right: tied, named together.
        {"two tied errors and a retry",
         {subtraction(52, 27, 35), subtraction(52, 27, 25), subtraction(61, 36, 35), subtraction(61, 36, 25)},
         {{ErrorId::SUB_SMALLER_FROM_LARGER, 0, subtraction(61, 36, 35), {ErrorId::SUB_BORROW_NO_DECREMENT}},
          {ErrorId::SUB_BORROW_NO_DECREMENT, 0, subtraction(61, 36, 35), {ErrorId::SUB_SMALLER_FROM_LARGER}}}},
        {"a retry that leaves the other error too little of its own",
         {subtraction(503, 147, 466), subtraction(503, 147, 444), subtraction(83, 45, 48), subtraction(52, 27, 35),
          subtraction(900, 8, 908), subtraction(406, 70, 476)},
         {{ErrorId::SUB_SMALLER_FROM_LARGER, 1, subtraction(406, 70, 476)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history);
        auto findings = diagnose(c.answers);
        ASSERT_EQ(findings.size(), c.named.size());
        for (std::size_t k = 0; k < findings.size(); ++k) {
            EXPECT_EQ(findings[k].id, c.named[k].id);
            EXPECT_EQ(findings[k].first_matching, c.named[k].first) << k;
            EXPECT_EQ(findings[k].example.problem, c.named[k].example.problem) << k;
            EXPECT_EQ(findings[k].example.answer, c.named[k].example.answer) << k;
            EXPECT_EQ(findings[k].tied_with, c.named[k].tied) << k;
        }
        RunningDiagnosis running;
        for (std::size_t n = 1; n <= c.answers.size(); ++n) {
            running.add(c.answers[n - 1]);
            EXPECT_EQ(running.named(), ids(diagnose(std::span(c.answers).first(n)))) << n;
        }
    }
}

TEST(Diagnosis, TwoErrorsAtOnceInTwoOperations) {
    std::vector<Observation> answers = {
        {{Operation::ADDITION, 56, 45}, {91, 0}},   {{Operation::DIVISION, 612, 6}, {12, 0}},
        {{Operation::ADDITION, 478, 256}, {624, 0}}, {{Operation::DIVISION, 832, 4}, {28, 0}},
        {{Operation::DIVISION, 97, 4}, {24, 1}},
    };
    EXPECT_EQ(ids(diagnose(answers)), (std::vector<ErrorId>{ErrorId::ADD_NO_CARRY, ErrorId::DIV_ZERO_DROPPED}));
}

TEST(Diagnosis, AFirstTryByTheErrorCountsThoughTheRetryIsRight) {
    // In the drill a problem is left only by its right answer.
    std::vector<Observation> answers = {subtraction(503, 147, 466), subtraction(503, 147, 356),
                                        subtraction(52, 27, 35), subtraction(52, 27, 25)};
    EXPECT_EQ(ids(diagnose(answers)), std::vector<ErrorId>{ErrorId::SUB_BORROW_NO_DECREMENT});
}

TEST(Diagnosis, AnErrorFixedAfterALessonFades) {
    std::vector<Observation> answers = {subtraction(503, 147, 466), subtraction(52, 27, 35),
                                        subtraction(72, 47, 35), subtraction(83, 45, 48)};
    ASSERT_EQ(ids(diagnose(answers)), std::vector<ErrorId>{ErrorId::SUB_BORROW_NO_DECREMENT});
    // As many right borrowings afterwards: the recent ones count more.
    for (auto [top, bottom] : {std::pair{61, 36}, {900, 8}, {441, 173}, {620, 285}})
        answers.push_back(subtraction(top, bottom, top - bottom));
    EXPECT_TRUE(diagnose(answers).empty());
}

TEST(Diagnosis, ErrorsExplainingOneWrongAnswer) {
    EXPECT_EQ(errors_explaining({Operation::SUBTRACTION, 503, 147}, {456, 0}),
              std::vector<ErrorId>{ErrorId::SUB_BORROW_ACROSS_ZERO});
    EXPECT_EQ(errors_explaining({Operation::SUBTRACTION, 406, 70}, {476, 0}),
              (std::vector<ErrorId>{ErrorId::SUB_SMALLER_FROM_LARGER, ErrorId::SUB_ZERO_MINUS_N_IS_N}));
    EXPECT_TRUE(errors_explaining({Operation::SUBTRACTION, 503, 147}, {356, 0}).empty());
    EXPECT_TRUE(errors_explaining({Operation::SUBTRACTION, 503, 147}, {357, 0}).empty());
    EXPECT_EQ(errors_explaining({Operation::DIVISION, 97, 4}, {24, 0}),
              std::vector<ErrorId>{ErrorId::DIV_REMAINDER_IGNORED});
}

// Pupils of every error answering the first 20 problems of a test number's
// list, on the test numbers whose problems show the error at least 3 times.
constexpr int PROBLEMS = 20;
constexpr int PUPILS = 20;

std::vector<std::vector<Problem>> problem_sets_showing(const ErrorEntry& error) {
    std::vector<std::vector<Problem>> sets;
    for (int test_number = 1; test_number <= 32000 && sets.size() < PUPILS; ++test_number) {
        auto problems = simulated::drill_problems(error.operation, test_number, PROBLEMS);
        if (simulated::showing(error.id, problems) >= 3) sets.push_back(problems);
    }
    return sets;
}

TEST(SimulatedPupils, EveryErrorIsNamedRightly) {
    std::mt19937 random(2024);
    // A slip on one of only three problems that show the error leaves one
    // answer its way: no evidence. The fewer the slips, the fewer so missed.
    const std::pair<double, int> least_named[] = {{0.0, PUPILS}, {0.1, PUPILS - 3}, {0.2, PUPILS - 6}};
    for (auto [slip_rate, least] : least_named) {
        int all = 0, all_named = 0;
        for (const ErrorEntry& error : catalogue()) {
            auto sets = problem_sets_showing(error);
            ASSERT_EQ(sets.size(), std::size_t(PUPILS)) << error.name;
            int named = 0;
            for (const auto& problems : sets) {
                auto answers = simulated::answers_of({error.id, slip_rate}, problems, random);
                named += simulated::named_rightly(error.id, diagnose(answers), problems);
            }
            EXPECT_GE(named, least) << error.name << " slips " << slip_rate;
            all += PUPILS;
            all_named += named;
        }
        EXPECT_GE(all_named, all * (slip_rate > 0.1 ? 90 : 95) / 100) << "slips " << slip_rate;
    }
}

TEST(SimulatedPupils, SlipsAloneNameNoError) {
    std::mt19937 random(7);
    for (Operation operation : OPERATIONS) {
        for (double slip_rate : {0.1, 0.2}) {
            for (int test_number = 1; test_number <= 100; ++test_number) {
                auto problems = simulated::drill_problems(operation, test_number, PROBLEMS);
                auto answers = simulated::answers_of({std::nullopt, slip_rate}, problems, random);
                auto findings = diagnose(answers);
                EXPECT_TRUE(findings.empty()) << operation_name(operation) << " test number " << test_number
                                              << " slips " << slip_rate << ": " << error_name(findings[0].id);
            }
        }
    }
}

}  // namespace

// Followed answer by answer, the errors named are those named over all the
// answers so far: pupils who change their way (an error, then another, then
// right), retry after wrong answers, and slip, in every operation.
TEST(RunningDiagnosis, NamesAfterEachAnswerWhatTheWholeHistoryNames) {
    std::mt19937 random(7);
    for (Operation operation : OPERATIONS) {
        std::vector<ErrorId> errors;
        for (const ErrorEntry& e : catalogue())
            if (e.operation == operation) errors.push_back(e.id);
        std::size_t named = 0;  // answers after which an error was named
        for (int pupil = 0; pupil < 6; ++pupil) {
            std::vector<Observation> answers;
            RunningDiagnosis running;
            for (int phase = 0; phase < 3; ++phase) {
                std::optional<ErrorId> way;
                if (phase < 2) way = errors[std::uniform_int_distribution<std::size_t>(0, errors.size() - 1)(random)];
                auto problems = simulated::drill_problems(operation, 1 + pupil * 3 + phase, 20);
                for (const Observation& first : simulated::answers_of({way, 0.1}, problems, random)) {
                    std::vector<Observation> posing = {first};
                    if (first.answer != right_answer(first.problem) && random() % 2)
                        posing.push_back({first.problem, random() % 2 ? first.answer : right_answer(first.problem)});
                    for (const Observation& answer : posing) {
                        answers.push_back(answer);
                        running.add(answer);
                        ASSERT_EQ(running.named(), ids(diagnose(answers))) << answers.size();
                        named += !running.named().empty();
                    }
                }
            }
        }
        EXPECT_GT(named, 0u) << static_cast<int>(operation);
    }
}
