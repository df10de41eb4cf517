// The German voice and the batch that stores its recordings: what a spoken word sounds like in
// numbers, how it is stored and played, and what a killed batch leaves behind.
#include "store.h"
#include "store_calls.h"
#include "fake_audio_system.h"
#include "play_sound.h"
#include "recording_batch.h"
#include "sound_format.h"
#include "speak_words.h"
#include "speech.h"
#include "vfs_file.h"
#include "wave_image.h"
#include "store_check.h"
#include "store_fixture.h"

#include <cmath>
#include <numbers>

namespace {

struct Level {
    double seconds = 0;
    int peak = 0;
    double rms = 0;
};

// A buffer of 44100 bytes holds 22050 samples and measures 1.0 s. The squares are summed as double
// because a few full-scale squares already exceed 32 bits. An empty buffer skips the division and
// leaves all three fields 0.
Level Measure(const sound::SampleBytes &bytes)
{
    Level l;
    const std::size_t n = sound::SampleCount(bytes);
    l.seconds = static_cast<double>(n) / sound::kSampleRate;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int s = sound::SampleAt(bytes, i);
        l.peak = std::max(l.peak, std::abs(s));
        sum += static_cast<double>(s) * s;
    }
    l.rms = n ? std::sqrt(sum / static_cast<double>(n)) : 0;
    return l;
}

class SpeechTest : public StoreTest {
protected:
    // Creates a word and, for soundBytes > 0, a recording of that many bytes, which a test can
    // recognise by its size. A list of -1 means no list, so ListCount is 0. The file is saved
    // after CreateWord because its path needs the id; HasSound is set beforehand and agrees with
    // the file.
    std::int32_t Word(std::int32_t list, const std::u16string &german, int soundBytes = 0)
    {
        WordRecord r;
        r.SetWord(german);
        r.SetMeaning(u"meaning");
        r.ListCount = list == -1 ? 0 : 1;
        r.HasSound = soundBytes > 0;
        const std::int32_t id = CreateWord(CurrentStore(), r, list);
        if (soundBytes > 0)
            sound::SaveSoundFile(RecordingPath(CurrentStore(), id, false),
                                 sound::SampleBytes(static_cast<std::size_t>(soundBytes), 7));
        return id;
    }

    // Reads the file itself and not the word's flag; a missing file gives an empty optional.
    std::optional<sound::SampleBytes> Stored(std::int32_t id, bool example = false) const
    {
        return sound::ReadSoundFile(RecordingPath(CurrentStore(), id, example));
    }

    void ExpectThoroughlySound() const
    {
        for (const StoreProblem &p : CheckStore(DataRoot(CurrentStore()))) ADD_FAILURE() << p.Line();
    }
};

TEST_F(SpeechTest, ASpokenWordLastsAsAWordDoesAndIsNotSilence)
{
    for (const std::u16string word : {u"eins", u"der Hund", u"Montag", u"schön", u"die Straßenbahnhaltestelle"}) {
        const speech::Spoken spoken = speech::SpeakGerman(word);
        SCOPED_TRACE(ToUtf8(word));
        ASSERT_TRUE(spoken.problem.empty()) << spoken.problem;
        ASSERT_EQ(spoken.samples.size() % 2, 0u);
        const Level l = Measure(spoken.samples);
        EXPECT_GT(l.seconds, 0.2);
        EXPECT_LT(l.seconds, 4.0);
        // One click could reach the peak; the rms over the whole recording also asks for lasting
        // sound.
        EXPECT_GT(l.peak, 3000);
        EXPECT_GT(l.rms, 300.0);
    }
    // An article makes the word longer: the whole German word is spoken.
    EXPECT_GT(speech::SpeakGerman(u"der Hund").samples.size(), speech::SpeakGerman(u"Hund").samples.size());
}

TEST_F(SpeechTest, TextReachesTheVoiceAsPlainText)
{
    struct Case {
        std::u16string in;
        std::string out;
    };
    // Control characters become spaces and the ends are trimmed: carriage return, line feed and
    // tab turn into three spaces, and a text of nothing but controls and spaces becomes empty. The
    // second input is split into two literals because a hex escape takes as many hex digits as
    // follow and would swallow the 99.
    const std::vector<Case> cases = {
        {u"  der Hund ", "der Hund"},
        {u"\x01"
         u"99S Haus",
         "99S Haus"},  // espeak-ng's embedded-command marker
        {u"Haus\r\n\tTür", "Haus   Tür"},
        {u"\x01\x02 \x7f", ""},
        {u"", ""},
        {u"Straße", "Straße"},
    };
    for (const Case &c : cases) EXPECT_EQ(speech::SpeakableText(c.in), c.out) << ToUtf8(c.in);

    // Markup and phoneme brackets are read out, not obeyed: an SSML break would be silence, a
    // phoneme string one short word.
    const Level tag = Measure(speech::SpeakGerman(u"<break time=\"3s\"/>").samples);
    EXPECT_GT(tag.rms, 300.0);
    EXPECT_GT(Measure(speech::SpeakGerman(u"[[h@'loU]]").samples).seconds,
              Measure(speech::SpeakGerman(u"hallo").samples).seconds);
    // Nothing speakable is left after cleaning, so no samples come back.
    EXPECT_TRUE(speech::SpeakGerman(u" \x01 ").samples.empty());
}

TEST_F(SpeechTest, AnotherRateIsBroughtToTheStoreRate)
{
    std::vector<std::int16_t> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(10000 *
                                            std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 44100.0));
    // One second of tone at twice the store rate becomes about 22050 samples, still one second,
    // with the peak within 300 of 10000.
    const Level half = Measure(speech::ToStoreFormat(tone, 44100));
    EXPECT_NEAR(half.seconds, 1.0, 0.01);
    EXPECT_NEAR(half.peak, 10000, 300);
    // Declared as 22050 Hz, the same samples need no conversion: 44100 of them take 88200 bytes
    // and sample 1 comes out unchanged.
    const sound::SampleBytes same = speech::ToStoreFormat(tone, 22050);
    ASSERT_EQ(same.size(), 2 * tone.size());
    EXPECT_EQ(sound::SampleAt(same, 1), tone[1]);
}

TEST_F(SpeechTest, SpokenWordsAreStoredAsRecordingsAndPlay)
{
    const auto list = CreateList(CurrentStore(), u"Tiere", 0, 0, 0).first;
    const std::int32_t hund = Word(list, u"der Hund");
    const std::int32_t katze = Word(list, u"Katze", 3000);
    const std::int32_t empty = Word(list, u"");
    const std::int32_t flagOnly = Word(list, u"Maus");
    const std::int32_t fileOnly = Word(list, u"Vogel", 2000);
    WordRecord r = ReadWord(CurrentStore(), fileOnly);
    r.HasSound = 0;  // a file whose flag a damaged store lost: never replaced unasked
    WriteWord(CurrentStore(), r, fileOnly);
    r = ReadWord(CurrentStore(), flagOnly);
    r.HasSound = 1;  // the flag set, the file missing
    WriteWord(CurrentStore(), r, flagOnly);
    r = ReadWord(CurrentStore(), hund);
    r.HasExampleSound = 1;  // an example recording
    WriteWord(CurrentStore(), r, hund);
    sound::SaveSoundFile(RecordingPath(CurrentStore(), hund, true), sound::SampleBytes(100, 1));

    std::vector<std::size_t> progress;
    // hund is passed twice but handled once, so six ids give five progress steps. hund and
    // flagOnly are spoken, katze and fileOnly count as having a recording, and empty has no German
    // word: 2 + 2 + 1 = 5. It is the file that decides, not the flag.
    speech::SpeakCounts counts = speech::SpeakWords({hund, katze, empty, flagOnly, fileOnly, hund}, false,
                                                    [&](std::size_t d) { progress.push_back(d); });
    EXPECT_EQ(counts.spoken, 2u);
    EXPECT_EQ(counts.hadRecording, 2u);
    EXPECT_EQ(counts.noWord, 1u);
    EXPECT_EQ(progress, (std::vector<std::size_t> {1, 2, 3, 4, 5}));
    EXPECT_EQ(Stored(katze)->size(), 3000u);  // kept
    EXPECT_EQ(Stored(fileOnly)->size(), 2000u);
    EXPECT_FALSE(Stored(empty));
    EXPECT_EQ(ReadWord(CurrentStore(), empty).HasSound, 0);
    EXPECT_EQ(Stored(hund, true)->size(), 100u);  // the example stays
    for (const std::int32_t id : {hund, flagOnly}) {
        EXPECT_EQ(ReadWord(CurrentStore(), id).HasSound, 1);
        // A whole .vfs: its count is exactly the samples behind it.
        const auto file = binio::ReadFile(RecordingPath(CurrentStore(), id, false));
        ASSERT_TRUE(file);
        EXPECT_EQ(binio::GetUInt32(*file, 0) + 4, file->size());
    }

    // It plays as any recording: the word's WAVE image goes to the device.
    sound::FakeAudioSystem audio;
    const sound::SampleBytes samples = *Stored(hund);
    EXPECT_EQ(sound::PlayWordSound(DataRoot(CurrentStore()), hund, true),
              sound::LengthHundredths(static_cast<std::uint32_t>(samples.size())));
    ASSERT_EQ(audio.blockingPlays().size(), 1u);
    EXPECT_EQ(audio.blockingPlays()[0], sound::BuildWaveImage(samples));

    // With overwrite every word with a German word is spoken again.
    counts = speech::SpeakWords({hund, katze, empty, fileOnly}, true);
    // These are hund, katze and fileOnly; empty still has nothing to speak. Speaking fileOnly
    // again also restores its lost flag.
    EXPECT_EQ(counts.spoken, 3u);
    EXPECT_NE(Stored(katze)->size(), 3000u);
    EXPECT_EQ(ReadWord(CurrentStore(), fileOnly).HasSound, 1);
    ExpectThoroughlySound();
    // A batch that ran to its end leaves no journal, so the next start has nothing to finish.
    EXPECT_FALSE(binio::FileExists(DataRoot(CurrentStore()) + "data/recordings.journal"));
}

TEST_F(SpeechTest, TheNextStartFinishesWhatAKilledBatchLeft)
{
    const auto list = CreateList(CurrentStore(), u"Zahlen", 0, 0, 0).first;
    const std::int32_t staged = Word(list, u"eins");
    const std::int32_t renamed = Word(list, u"zwei");
    const std::int32_t replaced = Word(list, u"drei", 500);
    const std::int32_t untouched = Word(list, u"vier");
    // Killed in a commit: the first recording still staged, the second renamed without its flag,
    // the third renamed over an older one; the journal names all three.
    const sound::SampleBytes spoken = speech::SpeakGerman(u"zwei").samples;
    // A staged recording lies beside its final name with .new added; here that file is all the
    // first word has, as its rename never came.
    sound::SaveSoundFile(RecordingPath(CurrentStore(), staged, false) + ".new", spoken);
    sound::SaveSoundFile(RecordingPath(CurrentStore(), renamed, false), spoken);
    sound::SaveSoundFile(RecordingPath(CurrentStore(), replaced, false), spoken);
    // The journal is a bare row of 4-byte word ids: three ids at offsets 0, 4 and 8 make 12 bytes.
    binio::Bytes journal(12);
    for (std::size_t i = 0; const std::int32_t id : {staged, renamed, replaced}) binio::PutInt32(journal, 4 * i++, id);
    binio::WriteNewFile(DataRoot(CurrentStore()) + "data/recordings.journal", journal);
    // The half-finished state has to pass VerifyStore, since the repair comes only with the next
    // call.
    EXPECT_TRUE(VerifyStore(DataRoot(CurrentStore())).empty());

    // The outcome depends on how far each journalled word got: a staged file is deleted and the
    // word stays without sound, while a file already under its final name is kept and the word's
    // flag ends up as 1. The third word thus keeps the new recording and not its old 500 bytes.
    sound::FinishInterruptedRecordings();
    EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), staged, false) + ".new"));
    EXPECT_FALSE(Stored(staged));
    EXPECT_EQ(ReadWord(CurrentStore(), staged).HasSound, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), renamed).HasSound, 1);
    EXPECT_EQ(*Stored(replaced), spoken);
    EXPECT_EQ(ReadWord(CurrentStore(), replaced).HasSound, 1);
    EXPECT_EQ(ReadWord(CurrentStore(), untouched).HasSound, 0);
    EXPECT_FALSE(binio::FileExists(DataRoot(CurrentStore()) + "data/recordings.journal"));
    ExpectThoroughlySound();
}

}  // namespace
