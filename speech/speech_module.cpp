// The speech module: espeak-ng synthesizes each text into memory on a thread
// of its own, and SDL2 plays the pieces as they come. A stop clears what is
// queued and abandons the synthesis, so the voice never runs behind the screen.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "speech/espeak_voice.h"
#include "speech/speech_device.h"
#include "core/words.h"

namespace {

// The audio libraries complain on standard error when they find no device;
// while the device is sought that would land in the terminal, so it goes nowhere.
class QuietStandardError {
public:
    QuietStandardError() : kept_(dup(STDERR_FILENO)) {
        int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            close(nowhere);
        }
    }
    ~QuietStandardError() {
        if (kept_ < 0) return;
        dup2(kept_, STDERR_FILENO);
        close(kept_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int kept_;
};

class EspeakSpeech : public SpeechDevice {
public:
    ~EspeakSpeech() override {
        if (worker_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                quitting_ = true;
                ++said_;
            }
            wake_.notify_one();
            worker_.join();
        }
        if (device_) SDL_CloseAudioDevice(device_);
        if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static bool no_audio_device(std::string& why_not) {
        why_not = words_with(_("there is no audio device (%s)"), {SDL_GetError()});
        return false;
    }

    // The audio device first: without one espeak-ng is not started at all.
    bool open(const char* locale, const char* catalogue, std::string& why_not) {
        {
            QuietStandardError quiet;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                return no_audio_device(why_not);
            }
        }
        audio_started_ = true;
        int rate = open_espeak(locale, why_not, catalogue);
        if (!rate) return false;
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        QuietStandardError quiet;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (!device_) {
            return no_audio_device(why_not);
        }
        SDL_PauseAudioDevice(device_, 0);
        worker_ = std::thread([this] { say_what_comes(); });
        return true;
    }

    void say(const char* text) override {
        {
            std::lock_guard lock(mutex_);
            silence();
            next_ = text;
        }
        wake_.notify_one();
    }

    void stop() override {
        std::lock_guard lock(mutex_);
        silence();
        next_.reset();
    }

private:
    struct Saying {
        EspeakSpeech* speech;
        unsigned text;  // which text this is; a later say or a stop makes it stale
    };

    // Under the lock: what is queued goes, and the text being synthesized is stale.
    void silence() {
        ++said_;
        SDL_ClearQueuedAudio(device_);
    }

    static bool play_piece(const short* samples, int count, void* context) {
        auto* saying = static_cast<Saying*>(context);
        EspeakSpeech& speech = *saying->speech;
        std::lock_guard lock(speech.mutex_);
        if (saying->text != speech.said_) return false;
        SDL_QueueAudio(speech.device_, samples, static_cast<Uint32>(count) * sizeof(short));
        return true;
    }

    void say_what_comes() {
        for (;;) {
            std::string text;
            Saying saying{this, 0};
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quitting_ || next_.has_value(); });
                if (quitting_) return;
                text = std::move(*next_);
                next_.reset();
                saying.text = said_;
            }
            synthesize(text, play_piece, &saying);
        }
    }

    bool audio_started_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> next_;
    unsigned said_ = 0;
    bool quitting_ = false;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) SpeechDevice* quorvik_open_speech(const char* locale,
                                                                                    const char* catalogue,
                                                                                    char* why_not,
                                                                                    std::size_t why_not_size) {
    auto* speech = new EspeakSpeech;
    std::string reason;
    if (speech->open(locale, catalogue, reason)) return speech;
    delete speech;
    std::snprintf(why_not, why_not_size, "%s", reason.c_str());
    return nullptr;
}
