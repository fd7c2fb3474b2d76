// The demo's sounds and music, made here: short 8-bit WAV effects and little
// MIDI tunes (format 0), so every name the database and the scripts play
// finds a file.

#include "DemoParts.h"
#include "data/FileOutput.h"

#include <filesystem>

namespace {

using TBytes = std::vector<uint8_t>;

// Writes the low byte first, as WAV files need. Bits above the lowest 16 are dropped, so the
// caller must pass a value that fits.
void Put16(TBytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, which keeps the whole value little-endian: 11025 is 0x2B11 and becomes
// 11 2B 00 00.
void Put32(TBytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The terminating zero is not written, because the chunk names in both formats are exactly four
// characters.
void Append(TBytes& out, const char* text)
{
    for (; *text; ++text) out.push_back(static_cast<uint8_t>(*text));
}

// A square wave falling from one pitch to another with a fading volume.
struct TEffect {
    const char* Name;
    int FromHz, ToHz, Milliseconds;
};

// Builds the samples first, because the header in front of them states their size. A duration too
// short for one sample skips the loop, and with it the divisions by samples.
TBytes EffectWave(const TEffect& effect)
{
    constexpr int Rate = 11025;
    const int samples = Rate * effect.Milliseconds / 1000;
    TBytes pcm;
    int phase = 0;
    for (int i = 0; i < samples; ++i) {
        // The pitch moves linearly from FromHz towards ToHz and may rise as well as fall. Halfway
        // through 900 to 1400 it is 1150.
        int hz = effect.FromHz + (effect.ToHz - effect.FromHz) * i / samples;
        // One wave cycle is 2 x Rate phase units, positive in the first half and negative in the
        // second. Adding up the phase, instead of computing it from i, keeps the wave free of
        // jumps while the pitch changes. At 1200 Hz each sample adds 2400 of 22050 units, about
        // 9.2 samples a cycle.
        phase = (phase + hz * 2) % (2 * Rate);
        int amplitude = 90 * (samples - i) / samples;
        // 8-bit WAV samples are unsigned with silence at 128. The amplitude starts at 90 and fades
        // out, so values stay within 38 to 218.
        pcm.push_back(static_cast<uint8_t>(128 + (phase < Rate ? amplitude : -amplitude)));
    }
    TBytes wave;
    Append(wave, "RIFF");
    // The size counts what follows this field: 4 bytes for "WAVE", 8 + 16 for the format chunk and
    // 8 for the data chunk's head, 36 in all, plus the samples.
    Put32(wave, static_cast<uint32_t>(36 + pcm.size()));
    Append(wave, "WAVEfmt ");
    Put32(wave, 16);
    Put16(wave, 1);  // PCM
    Put16(wave, 1);  // mono
    Put32(wave, Rate);
    Put32(wave, Rate);  // bytes per second
    Put16(wave, 1);     // block align
    Put16(wave, 8);     // bits per sample
    Append(wave, "data");
    Put32(wave, static_cast<uint32_t>(pcm.size()));
    wave.insert(wave.end(), pcm.begin(), pcm.end());
    return wave;
}

// Writes a MIDI variable-length number: groups of 7 bits, highest first, with the top bit set on
// each byte but the last. 296 is 2 x 128 + 40 and becomes 82 28. Zero still gives one byte,
// because the loop runs at least once.
void PutVariable(TBytes& out, uint32_t value)
{
    // Five groups of 7 bits hold 35 bits, enough for any 32-bit value.
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count-- > 0) out.push_back(static_cast<uint8_t>(groups[count] | (count ? 0x80 : 0)));
}

// A melody of notes (MIDI numbers, 0 a rest), each one beat long.
struct TTune {
    // Notes go straight into MIDI data bytes, so they must stay at 127 or below, as must Program.
    const char* Name;
    int Program;
    int BeatsPerMinute;
    std::vector<int> Notes;
};

TBytes TuneMidi(const TTune& tune)
{
    constexpr int TicksPerBeat = 96;
    TBytes track;
    PutVariable(track, 0);
    // The tempo event has three bytes for this value: 80 beats a minute give 750000, or 0B 71 B0.
    // A tempo of 0 would divide by zero, and one below 4 would not fit into 24 bits.
    const uint32_t microsPerBeat = 60000000u / static_cast<uint32_t>(tune.BeatsPerMinute);
    track.insert(track.end(), {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerBeat >> 16),
                               static_cast<uint8_t>(microsPerBeat >> 8), static_cast<uint8_t>(microsPerBeat)});
    PutVariable(track, 0);
    track.insert(track.end(), {0xC0, static_cast<uint8_t>(tune.Program)});
    // Ticks of silence collected since the last event. MIDI stores the time before each event, so
    // a rest writes nothing itself and only lengthens the wait before the next one.
    uint32_t rest = 0;
    for (int note : tune.Notes) {
        if (note == 0) {
            rest += TicksPerBeat;
            continue;
        }
        PutVariable(track, rest);
        track.insert(track.end(), {0x90, static_cast<uint8_t>(note), 96});
        // The note sounds for 88 of its 96 ticks. The other 8 are carried over in rest, which
        // separates repeated notes while keeping the beat at 96.
        PutVariable(track, TicksPerBeat - 8);
        track.insert(track.end(), {0x80, static_cast<uint8_t>(note), 0});
        rest = 8;
    }
    // Rests at the end of the tune go in front of the end-of-track event, so they still count
    // towards its length. Three final rests after a note make 8 + 3 x 96 = 296 ticks.
    PutVariable(track, rest);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    TBytes midi;
    Append(midi, "MThd");
    // MIDI numbers are big-endian, unlike those of the WAV header: a header length of 6, format 0,
    // one track, 96 ticks per beat.
    midi.insert(midi.end(), {0, 0, 0, 6, 0, 0, 0, 1, 0, TicksPerBeat});
    Append(midi, "MTrk");
    // The track's length stands before its data, which is why the track is built completely before
    // the file is put together.
    midi.insert(midi.end(), {static_cast<uint8_t>(track.size() >> 24), static_cast<uint8_t>(track.size() >> 16),
                             static_cast<uint8_t>(track.size() >> 8), static_cast<uint8_t>(track.size())});
    midi.insert(midi.end(), track.begin(), track.end());
    return midi;
}

void Save(const std::string& folder, const char* subFolder, const std::string& file, const TBytes& bytes)
{
    // No separator is put between the two parts, so folder must already end with one.
    std::string dir = folder + subFolder + "/";
    // Missing parent folders are created too, and a folder that already exists is no error, so
    // this can run before each file.
    std::filesystem::create_directories(dir);
    WriteWholeFile(dir + file, bytes);
}

}  // namespace

void WriteDemoAudio(const std::string& folder)
{
    const TEffect effects[] = {
        {"Cursor", 1200, 1200, 40},   {"Decision", 900, 1400, 90}, {"Cancel", 900, 500, 90},
        {"Buzzer", 180, 160, 200},    {"Encounter", 300, 1500, 400}, {"Escape", 1500, 300, 300},
        {"Attack", 600, 200, 120},    {"Hit", 400, 100, 120},      {"Hurt", 250, 80, 160},
        {"Miss", 2000, 1500, 80},     {"Defeat", 800, 60, 400},    {"Item", 700, 1100, 150},
        {"Heal", 500, 1600, 300},     {"Teleport", 2000, 200, 500}, {"Slash", 3000, 800, 120},
        {"Fire", 150, 400, 350},      {"Open", 300, 600, 150},     {"Step", 120, 100, 50},
        {"Bark", 500, 300, 120},
    };
    for (const TEffect& effect : effects) Save(folder, "Sound", std::string(effect.Name) + ".wav", EffectWave(effect));

    const TTune tunes[] = {
        {"Title", 48, 80, {60, 64, 67, 72, 71, 67, 64, 0, 62, 65, 69, 74, 72, 0, 0, 0}},
        {"Town", 0, 110, {67, 69, 71, 67, 72, 71, 69, 0, 65, 67, 69, 65, 67, 0, 60, 0}},
        {"Field", 73, 120, {62, 66, 69, 74, 73, 69, 66, 64, 62, 0, 69, 71, 73, 74, 0, 0}},
        {"Battle", 30, 160, {52, 52, 55, 52, 58, 57, 55, 52, 52, 52, 55, 59, 60, 59, 55, 0}},
        {"Victory", 56, 140, {72, 72, 72, 72, 68, 70, 72, 0, 70, 72, 0, 0}},
        {"Inn", 46, 90, {72, 76, 79, 84, 0, 0}},
        {"Sea", 10, 100, {57, 60, 64, 60, 57, 60, 64, 67, 65, 62, 57, 0}},
        {"Sky", 11, 130, {76, 79, 83, 88, 86, 83, 79, 0}},
        {"GameOver", 19, 60, {57, 56, 55, 54, 53, 0, 0, 0}},
    };
    for (const TTune& tune : tunes) Save(folder, "Music", std::string(tune.Name) + ".mid", TuneMidi(tune));
}
