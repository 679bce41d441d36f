// A voice that keeps what it is given to say and counts the stops: put in
// place of the speech module, for a session in process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "speech/speech.h"
#include "support/session.h"

class FakeSpeech : public SpeechDevice {
public:
    void say(const char* text) override {
        said.emplace_back(text);
        saying = true;
    }
    void stop() override {
        if (saying) ++stops_while_saying;
        saying = false;
    }

    void describe(const char* text) override { described.emplace_back(text); }
    // What was said last when the lesson was offered, offer by offer.
    void lesson_offered() override { offered_after.push_back(said.empty() ? "" : said.back()); }

    std::vector<std::string> said, described, offered_after;
    bool saying = false;  // said and not stopped since
    int stops_while_saying = 0;
};

// Installs a fake voice as the test's voice for the rest of the test, stopped
// when a key arrives as a speaking program's is; the program's own end drops it.
inline FakeSpeech& install_fake_speech() {
    auto fake = std::make_unique<FakeSpeech>();
    FakeSpeech& kept = *fake;
    test_voice().set_device(std::move(fake));
    return kept;
}

#include <gtest/gtest.h>

// A test with the fake voice in place, dropped again at its end.
class WithFakeSpeech : public testing::Test {
protected:
    ~WithFakeSpeech() override { test_voice().end(); }
    FakeSpeech& voice = install_fake_speech();
};
