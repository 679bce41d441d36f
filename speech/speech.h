// Speech beside the screen, for children who cannot yet read every sentence:
// asked for with QUORVIK_SPEAK=1, said by the speech module, and stopped by the
// next key or line read (the program's entry stops it when a key arrives), so
// that it never runs behind the screen. Without a voice every call is a no-op.
#pragma once

#include <memory>
#include <string_view>

#include "speech/speech_device.h"

// The voice a program speaks with; silent until a device is set.
class Voice {
public:
    // Starts saying the text, interrupting whatever was being said.
    void speak(std::string_view text);
    void stop();
    // Told where the screen is read as text (the web page's live region), not said.
    void describe(std::string_view text);
    // The answer read next may be 9999, the lesson (the page's "Show me").
    void lesson_offered();
    // Whether a voice is in use.
    bool enabled() const { return device_ != nullptr; }
    // The voice in use (tests put a fake here); null for none.
    void set_device(std::unique_ptr<SpeechDevice> device) { device_ = std::move(device); }
    // Stops and drops the voice, at the program's end.
    void end() { device_.reset(); }

private:
    std::unique_ptr<SpeechDevice> device_;
};
