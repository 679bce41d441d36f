/*
 * Checks speech synthesis by gathering the samples in memory, and checks which voice language a
 * locale and a catalogue lead to. A callback appends each piece of sound to a record reached
 * through the context pointer, and its return value tells the synthesis whether to go on. A
 * fixture opens the engine before each synthesis test and keeps the sample rate, which turns a
 * sample count into seconds. The language tests call no engine, so they stand outside the fixture
 * and run even where it cannot open.
 */
#include "speech/espeak_voice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct Heard {
    std::vector<short> samples;
    std::size_t stop_after = 0;  // pieces; 0 for none
    std::size_t pieces = 0;
};

bool keep(const short* samples, int count, void* context) {
    auto* heard = static_cast<Heard*>(context);
    heard->samples.insert(heard->samples.end(), samples, samples + count);
    // The count is at least 1 once raised, so a stop_after of 0 does not match and the sound runs
    // to its end; with 1, the first piece already returns false.
    return ++heard->pieces != heard->stop_after;
}

class EspeakVoice : public testing::Test {
protected:
    void SetUp() override {
        std::string why_not;
        rate = open_espeak("en_US.UTF-8", why_not);
        // A skip in SetUp keeps the test body from running, so the division by rate below does not
        // meet a 0.
        if (!rate) GTEST_SKIP() << "espeak-ng cannot synthesize here: " << why_not;
    }
    int rate = 0;
};

int loudest(const std::vector<short>& samples) {
    int peak = 0;
    for (short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST_F(EspeakVoice, AProblemIsSaidIntoMemoryAsSoundOfAPlausibleLength) {
    Heard heard;
    synthesize("400 plus 175", keep, &heard);
    double seconds = static_cast<double>(heard.samples.size()) / rate;
    // "four hundred plus one hundred and seventy-five": some two seconds of speech.
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 5.0);
    EXPECT_GT(loudest(heard.samples), 1000);  // not silence
}

TEST_F(EspeakVoice, ALongerSentenceTakesLongerAndAStopEndsItAtOnce) {
    Heard problem, sentence, stopped;
    const char* step = "Now, just as before, take this number and line up the one's digit 3 from your scratch pad "
                       "underneath the 4 of the ten's column, like this.";
    synthesize("400 plus 175", keep, &problem);
    synthesize(step, keep, &sentence);
    stopped.stop_after = 1;
    synthesize(step, keep, &stopped);
    EXPECT_GT(sentence.samples.size(), 2 * problem.samples.size());
    EXPECT_EQ(stopped.pieces, 1u);
    EXPECT_LT(stopped.samples.size(), sentence.samples.size() / 4);
}

TEST(SpeechLanguage, TheLocalesEnglishElseEnglish) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The encoding is dropped, the underscore becomes a hyphen and the region is lowercased; a
    // locale that is not English, such as de_DE, falls back to plain "en".
    for (Case c : {Case{"en_GB.UTF-8", "en-gb"}, Case{"en_US", "en-us"}, Case{"en", "en"}, Case{"de_DE.UTF-8", "en"},
                   Case{"C", "en"}, Case{"", "en"}})
        EXPECT_EQ(speech_language(c.locale), c.language) << c.locale;
}

// The sentences of a catalogue are said in its language's voice, whatever the
// locale; an English catalogue keeps to the locale's English.
TEST(SpeechLanguage, TheCataloguesLanguageWhenOneIsInUse) {
    struct Case {
        const char* locale;
        const char* catalogue;
        const char* language;
    };
    for (Case c : {Case{"C", "de", "de"}, Case{"en_GB.UTF-8", "pt_BR", "pt-br"}, Case{"", "qps", "qps"},
                   Case{"en_GB.UTF-8", "en", "en-gb"}, Case{"de_DE.UTF-8", "", "en"}})
        EXPECT_EQ(speech_language(c.locale, c.catalogue), c.language) << c.locale << " " << c.catalogue;
}

}  // namespace
