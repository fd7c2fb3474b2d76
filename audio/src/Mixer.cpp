/*
 * Mixes one piece of music, wave or MIDI, with overlapping sound effects into limited stereo. The
 * control methods change state under FMutex, and the render methods hold the same mutex for a
 * whole block, so a change takes effect between blocks. Files are read and decoded outside the
 * lock, because the audio callback would otherwise wait for the disk. Methods that need the lock
 * already held are StopMusicLocked, ApplyMusicTempo, DropOldestEffect, RenderMusic and
 * RenderLocked. Music must be started before it is faded, as PlayMusic resets the fade.
 */
#include "Mixer.h"

#include "FileBytes.h"
#include "MidiFile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t MaxFileBytes = 256u << 20;

int Percent(int value, int min, int max) { return std::clamp(value, min, max); }

}  // namespace

bool IsPlayableWave(const std::string& path)
{
    std::vector<uint8_t> bytes;
    TWaveData wave;
    std::string error;
    return ReadFileBytes(path, MaxFileBytes, bytes, error) && DecodeWave(bytes, wave, error);
}

bool IsPlayableMidi(const std::string& path)
{
    std::vector<uint8_t> bytes, midi;
    std::string error;
    return ReadFileBytes(path, MaxFileBytes, bytes, error) && ExtractMidi(bytes, midi, error);
}

void BalanceGains(int balance, float& left, float& right)
{
    // The centre keeps both sides at full level and moving away lowers the far side alone: 25
    // gives left min(1, 75 / 50) = 1 and right 25 / 50 = 0.5.
    balance = Percent(balance, 0, 100);
    left = std::min(1.0f, (100 - balance) / 50.0f);
    right = std::min(1.0f, balance / 50.0f);
}

TMixer::TMixer(int sampleRate) : FRate(sampleRate), FLimiter(sampleRate) {}

TMixer::~TMixer() = default;

bool TMixer::InitMidi(const std::string& soundFont, std::string& error)
{
    {
        std::lock_guard<std::mutex> lock(FMutex);
        // TermMidi keeps the synthesizer, so switching MIDI on again is quick and the soundfont
        // named this time is not looked at.
        if (FSynth) {
            FMidiOn = true;
            return true;
        }
    }
    // The soundfont loads while the device goes on playing.
    auto synth = std::make_unique<TMidiSynth>(FRate, soundFont, error);
    if (!synth->Ready())
        return false;
    std::lock_guard<std::mutex> lock(FMutex);
    // The lock was free during the load, so another call may have installed a synthesizer
    // meanwhile; the first one stays. FMidiOn is set only with FSynth in place, and PlayMusic
    // relies on that.
    if (!FSynth)
        FSynth = std::move(synth);
    FMidiOn = true;
    return true;
}

void TMixer::TermMidi()
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (FMusic == TMusicKind::Midi)
        StopMusicLocked();
    FMidiOn = false;
}

void TMixer::InitWave()
{
    std::lock_guard<std::mutex> lock(FMutex);
    FWaveOn = true;
}

void TMixer::TermWave()
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (FMusic == TMusicKind::Wave)
        StopMusicLocked();
    // Reserved sounds stay in FReserved and are there again after InitWave.
    FBuses.clear();
    FWaveOn = false;
}

std::shared_ptr<const TWaveData> TMixer::LoadWave(const std::string& path, std::string& error) const
{
    std::vector<uint8_t> bytes;
    auto wave = std::make_shared<TWaveData>();
    if (!ReadFileBytes(path, MaxFileBytes, bytes, error) || !DecodeWave(bytes, *wave, error))
        return nullptr;
    return wave;
}

bool TMixer::PlayMusic(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    std::shared_ptr<TWaveData> wave = std::make_shared<TWaveData>();
    std::vector<uint8_t> midi;
    std::string waveError, midiError;
    bool read = ReadFileBytes(path, MaxFileBytes, bytes, error);
    // Wave is tried first, and the bytes are parsed as MIDI only if that fails; the file's name
    // plays no part.
    bool isWave = read && DecodeWave(bytes, *wave, waveError);
    bool isMidi = read && !isWave && ExtractMidi(bytes, midi, midiError);

    std::lock_guard<std::mutex> lock(FMutex);
    // The old music stops even if the new file turns out unreadable or is refused.
    StopMusicLocked();
    // Both decoders have given a reason; a leading R hints at a RIFF file, so the wave decoder's
    // is the one to tell.
    if (read && !isWave && !isMidi)
        error = bytes.size() >= 4 && bytes[0] == 'R' ? waveError : midiError;
    if ((isWave && !FWaveOn) || (isMidi && !FMidiOn))
        error.clear();  // an output that is off was reported when it went off
    if (isWave && FWaveOn) {
        FMusicWave = std::make_unique<TWaveMusic>(wave, FRate);
        FMusic = TMusicKind::Wave;
    } else if (isMidi && FMidiOn) {
        if (!FSynth->Play(midi, FTempo)) {
            error = "the synthesizer refused the MIDI file";
            return false;
        }
        FMusic = TMusicKind::Midi;
    } else {
        return false;
    }
    // A fade asked for before this point is lost. Volume, tempo and balance carry over from the
    // last song, but zeroing FStartSettings makes RenderMusic wait for them to be sent again.
    FFade = 1.0;
    FFadeStep = 0.0;
    FStartSettings = 0;
    FStartWaited = 0;
    ApplyMusicTempo();
    return true;
}

// The caller holds FMutex. A std::mutex cannot be locked twice by one thread, so methods that hold
// it call this and not StopMusic.
void TMixer::StopMusicLocked()
{
    if (FMusic == TMusicKind::Midi)
        FSynth->Stop();
    FMusicWave.reset();
    FMusic = TMusicKind::None;
    FLooped = false;
    FFadeStep = 0.0;
}

void TMixer::StopMusic()
{
    std::lock_guard<std::mutex> lock(FMutex);
    StopMusicLocked();
}

void TMixer::FadeInMusic(int milliseconds)
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (milliseconds <= 0) {
        FFade = 1.0;
        FFadeStep = 0.0;
        return;
    }
    FFade = 0.0;
    // The change per frame: 500 ms at 44100 Hz is 22050 frames, so each adds 1 / 22050.
    FFadeStep = 1000.0 / (static_cast<double>(milliseconds) * FRate);
}

void TMixer::FadeOutMusic(int milliseconds)
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (FMusic == TMusicKind::None)
        return;
    // From a gain of zero the step would be zero too and the fade would never end, so the music
    // stops at once.
    if (milliseconds <= 0 || FFade <= 0.0) {
        StopMusicLocked();
        return;
    }
    // Starts from the present gain, so a fade-in cut short at 0.5 still takes the whole time asked
    // to reach zero.
    FFadeStep = -FFade * 1000.0 / (static_cast<double>(milliseconds) * FRate);
}

void TMixer::SetMusicVolume(int percent)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FVolume = Percent(percent, 0, 100);
    // Marks the setting as sent even if its value is unchanged, since RenderMusic waits for the
    // call and not for a difference.
    FStartSettings |= StartVolume;
}

void TMixer::SetMusicSpeed(int percent)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FTempo = Percent(percent, 10, 400);
    ApplyMusicTempo();
    FStartSettings |= StartSpeed;
}

void TMixer::ApplyMusicTempo()
{
    if (FMusic == TMusicKind::Wave)
        FMusicWave->SetTempo(FTempo);
    else if (FMusic == TMusicKind::Midi)
        FSynth->SetTempo(FTempo);
}

void TMixer::SetMusicPanpot(int balance)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FBalance = Percent(balance, 0, 100);
    FStartSettings |= StartBalance;
}

bool TMixer::MusicPlaying() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return FMusic != TMusicKind::None;
}

bool TMixer::MusicLooping() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Stays true from the first restart until the music stops or is replaced.
    return FMusic != TMusicKind::None && FLooped;
}

int32_t TMixer::MidiTick() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return FMusic == TMusicKind::Midi ? FSynth->Tick() : 0;
}

bool TMixer::PlaySound(const std::string& path, int volume, int tempo, int balance, std::string& error)
{
    std::shared_ptr<const TWaveData> wave;
    {
        std::lock_guard<std::mutex> lock(FMutex);
        if (!FWaveOn) {
            error.clear();
            return false;
        }
        auto reserved = FReserved.find(path);
        // The shared pointer keeps the samples alive if CancelSound drops the entry before the
        // effect is added.
        if (reserved != FReserved.end())
            wave = reserved->second;
    }
    if (!wave && !(wave = LoadWave(path, error)))
        return false;

    tempo = Percent(tempo, 10, 400);
    float left, right;
    BalanceGains(balance, left, right);
    float gain = Percent(volume, 0, 100) / 100.0f;

    std::lock_guard<std::mutex> lock(FMutex);
    // TermWave may have run while the file was loading.
    if (!FWaveOn)
        return false;
    size_t playing = 0;
    for (const auto& [speed, bus] : FBuses)
        playing += bus->Count();
    if (playing >= MaxEffects)
        DropOldestEffect();
    // Effects of the same sample rate and tempo share a bus and its converter; the first one at a
    // given speed creates it.
    std::unique_ptr<TEffectBus>& bus = FBuses[{wave->Rate, tempo}];
    if (!bus)
        bus = std::make_unique<TEffectBus>(SpeedRatio(FRate, wave->Rate, tempo));
    bus->Add(TWaveVoice(wave, false), left * gain, right * gain, FEffectSerial++);
    return true;
}

void TMixer::DropOldestEffect()
{
    TEffectBus* oldest = nullptr;
    // Each bus holds its effects in the order they were added, so comparing the front serials
    // finds the oldest of all.
    for (const auto& [speed, bus] : FBuses)
        if (bus->Count() && (!oldest || bus->OldestSerial() < oldest->OldestSerial()))
            oldest = bus.get();
    if (oldest)
        oldest->DropOldest();
}

void TMixer::StopSound()
{
    std::lock_guard<std::mutex> lock(FMutex);
    FBuses.clear();
}

bool TMixer::ReserveSound(const std::string& path, std::string& error)
{
    // Loaded before locking; on failure an earlier reservation under this path stays as it was.
    std::shared_ptr<const TWaveData> wave = LoadWave(path, error);
    if (!wave)
        return false;
    std::lock_guard<std::mutex> lock(FMutex);
    FReserved[path] = std::move(wave);
    return true;
}

void TMixer::CancelSound(const std::string& path)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FReserved.erase(path);
}

void TMixer::RenderMusic(float* out, int frames)
{
    // Until the settings have come or the wait is over, the music adds nothing and neither song
    // nor fade moves, so the opening is not heard at the wrong volume or speed.
    if (FStartSettings != StartComplete) {
        FStartWaited += frames;
        if (FStartWaited < StartWaitMilliseconds * FRate / 1000)
            return;
        FStartSettings = StartComplete;  // the caller sends no more; play with what came
    }
    FScratch.resize(2 * static_cast<size_t>(frames));
    float* scratch = FScratch.data();
    bool looped = FMusic == TMusicKind::Wave ? FMusicWave->Render(scratch, frames) : FSynth->Render(scratch, frames);
    FLooped = FLooped || looped;
    float left, right;
    BalanceGains(FBalance, left, right);
    float volume = FVolume / 100.0f;
    bool faded = false;
    // The gain moves frame by frame, which keeps a fade smooth within a block. The loop ends where
    // a fade-out reaches zero, and the music adds nothing to the rest of the block.
    for (int i = 0; i < frames && !faded; ++i) {
        float gain = volume * static_cast<float>(FFade);
        out[2 * i] += scratch[2 * i] * gain * left;
        out[2 * i + 1] += scratch[2 * i + 1] * gain * right;
        if (FFadeStep != 0.0) {
            FFade = std::clamp(FFade + FFadeStep, 0.0, 1.0);
            if (FFade >= 1.0)
                FFadeStep = 0.0;
            faded = FFade <= 0.0 && FFadeStep < 0.0;
        }
    }
    if (faded)
        StopMusicLocked();
}

void TMixer::Render(float* out, int frames)
{
    std::lock_guard<std::mutex> lock(FMutex);
    RenderLocked(out, frames);
}

void TMixer::RenderLocked(float* out, int frames)
{
    std::fill(out, out + 2 * frames, 0.0f);
    if (FMusic != TMusicKind::None)
        RenderMusic(out, frames);
    for (auto& [speed, bus] : FBuses)
        bus->Render(out, frames);
    // Checked after rendering: a bus whose effects have ended lives on until its converter has
    // given out their last frames.
    std::erase_if(FBuses, [](const auto& entry) { return entry.second->Idle(); });
    // Must come last, as it has to see the sum of music and effects. Its ceiling of 0.97 becomes
    // about 31784 in RenderPcm16, inside the 16-bit range.
    FLimiter.Process(out, frames);
}

void TMixer::RenderPcm16(int16_t* out, int frames)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FFloats.resize(2 * static_cast<size_t>(frames));
    // Not Render, which would lock FMutex a second time.
    RenderLocked(FFloats.data(), frames);
    // The limiter keeps every sample below full scale.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = static_cast<int16_t>(std::lrint(FFloats[i] * 32767.0f));
}
