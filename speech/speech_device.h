// The voice itself, behind speak and stop_speaking: espeak-ng playing through
// the system's audio. It lives in a module of its own that is loaded only when
// speech is asked for, so that an ordinary run never loads espeak-ng or an
// audio library. Only plain types pass between the two sides.
#pragma once

#include <cstddef>

// The module's file, beside the programs or in the installed library directory.
inline constexpr const char* SPEECH_MODULE = "quorvik-speech.so";
// The one symbol the module exports, an OpenSpeechDevice: a voice for the
// language of the catalogue the sentences come from (`catalogue`, "" for
// none), else for the locale's English, else English; or null with the
// reason in why_not (no audio device, no voice data).
inline constexpr const char* SPEECH_MODULE_ENTRY = "quorvik_open_speech";

class SpeechDevice {
public:
    virtual ~SpeechDevice() = default;
    // Starts saying the text and returns at once; whatever was being said stops first.
    virtual void say(const char* text) = 0;
    // Stops at once whatever is being said.
    virtual void stop() = 0;
    // Told to a reader of the screen as text, not said (which digits are
    // highlighted): a voice alone has nowhere to put it.
    virtual void describe(const char* /*text*/) {}
    // The answer read next may be 9999, the lesson: a page offers a button
    // for it; a voice has nothing to do.
    virtual void lesson_offered() {}
};

using OpenSpeechDevice = SpeechDevice* (*)(const char* locale, const char* catalogue, char* why_not,
                                           std::size_t why_not_size);
