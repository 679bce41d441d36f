// A voice that keeps what it is given to say and counts the stops: put in
// place of the speech module, for a session in process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/keyboard.h"
#include "speech/speech.h"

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

    std::vector<std::string> said, described;
    bool saying = false;  // said and not stopped since
    int stops_while_saying = 0;
};

// Installs a fake voice for the rest of the test, stopped when a key arrives as
// a speaking program's entry does; the program's own end drops it.
inline FakeSpeech& install_fake_speech() {
    auto fake = std::make_unique<FakeSpeech>();
    FakeSpeech& kept = *fake;
    set_speech_device(std::move(fake));
    set_key_arrived_hook(stop_speaking);
    return kept;
}

#include <gtest/gtest.h>

// A test with the fake voice in place, dropped again at its end.
class WithFakeSpeech : public testing::Test {
protected:
    ~WithFakeSpeech() override {
        set_key_arrived_hook(nullptr);
        end_speech();
    }
    FakeSpeech& voice = install_fake_speech();
};
