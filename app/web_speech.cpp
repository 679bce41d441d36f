// Speech in the web edition: the browser's speech synthesis, through the page,
// whenever the switch beside the canvas is on.
#include <memory>

#include "app/speech_start.h"
#include "core/words.h"
#include "host/web_page.h"
#include "speech/speech.h"

namespace {

class PageSpeech : public SpeechDevice {
public:
    void say(const char* text) override { page_speak(text); }
    void stop() override { page_stop_speaking(); }
    void describe(const char* text) override { page_describe(text); }
    void lesson_offered() override { page_lesson_offered(); }
};

}  // namespace

void start_speech_if_asked(Voice& voice) {
    page_catalogue(catalogue_language());
    if (!voice.enabled()) voice.set_device(std::make_unique<PageSpeech>());
}
