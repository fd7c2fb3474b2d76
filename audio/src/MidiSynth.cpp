/*
 * Plays one song at a time by driving a FluidSynth player from the render calls. The constructor
 * loads the soundfont into a synthesizer that serves every later song, while Play makes a fresh
 * player for each and Stop deletes it. Rendering moves the player forward, and the player reports
 * its ticks back through OnTick, which is how Render learns of a restart. There is no locking
 * here, so the caller must keep these calls from overlapping.
 */
#include "MidiSynth.h"

#include "SoundFontFile.h"

#include <glib.h>
#include <sys/stat.h>

namespace {

// FluidSynth logs to stderr on its own; the library reports its failures itself.
void QuietFluidSynth()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
}

// The synthesizer's loaders report damage inside a soundfont through GLib's
// log, which prints it; the library says itself that the soundfont failed.
void Unlogged(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

bool LoadQuietly(fluid_synth_t* synth, const std::string& soundFont)
{
    const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    // The handler covers messages without a log domain and is in place just for the load, so the
    // rest of the process keeps its GLib output.
    guint handler = g_log_set_handler(nullptr, levels, &Unlogged, nullptr);
    bool loaded = fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED;
    g_log_remove_handler(nullptr, handler);
    return loaded;
}

}  // namespace

TMidiSynth::TMidiSynth(int sampleRate, const std::string& soundFont, std::string& error)
{
    QuietFluidSynth();
    struct stat info;
    if (soundFont.empty() || stat(soundFont.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "no soundfont at " + (soundFont.empty() ? std::string("(none)") : soundFont);
        return;
    }
    std::string damage;
    if (!CheckSoundFont(soundFont, damage)) {
        error = "cannot load the soundfont " + soundFont + ": " + damage;
        return;
    }
    FSettings = new_fluid_settings();
    fluid_settings_setnum(FSettings, "synth.sample-rate", sampleRate);
    fluid_settings_setnum(FSettings, "synth.gain", Gain);
    fluid_settings_setint(FSettings, "synth.cpu-cores", 1);
    // The player counts time in rendered samples, not by the system clock, so the song keeps its
    // tempo however fast Render is called.
    fluid_settings_setstr(FSettings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(FSettings);
    if (!synth || !LoadQuietly(synth, soundFont)) {
        if (synth)
            delete_fluid_synth(synth);
        error = "cannot load the soundfont " + soundFont;
        return;
    }
    // Set last, once everything has worked: each failure above leaves FSynth null, which is what
    // Ready tests. FSettings may be set by then, and the destructor frees it.
    FSynth = synth;
}

TMidiSynth::~TMidiSynth()
{
    // The order matters: the player uses the synthesizer, and the synthesizer uses the settings,
    // so each goes before what it depends on.
    Stop();
    if (FSynth)
        delete_fluid_synth(FSynth);
    if (FSettings)
        delete_fluid_settings(FSettings);
}

bool TMidiSynth::Play(const std::vector<uint8_t>& midi, int tempo)
{
    Stop();
    if (!FSynth)
        return false;
    FPlayer = new_fluid_player(FSynth);
    if (!FPlayer)
        return false;
    if (fluid_player_add_mem(FPlayer, midi.data(), midi.size()) != FLUID_OK) {
        Stop();
        return false;
    }
    // -1 repeats the song without end.
    fluid_player_set_loop(FPlayer, -1);
    // Cleared before the player starts, or the new song's first tick could fall below the old
    // song's last one and pass for a restart.
    FLastTick = 0;
    FLooped = false;
    fluid_player_set_tick_callback(FPlayer, &TMidiSynth::OnTick, this);
    SetTempo(tempo);
    if (fluid_player_play(FPlayer) != FLUID_OK) {
        Stop();
        return false;
    }
    return true;
}

void TMidiSynth::Stop()
{
    if (!FPlayer)
        return;
    fluid_player_stop(FPlayer);
    delete_fluid_player(FPlayer);
    FPlayer = nullptr;
    // Programs and controllers of one song must not carry into the next.
    fluid_synth_system_reset(FSynth);
}

void TMidiSynth::SetTempo(int tempo)
{
    // 150 becomes a factor of 1.5 on the tempo the file itself sets. Without a player the call
    // does nothing, and Play takes the tempo anew.
    if (FPlayer)
        fluid_player_set_tempo(FPlayer, FLUID_PLAYER_TEMPO_INTERNAL, tempo / 100.0);
}

bool TMidiSynth::Render(float* out, int frames)
{
    if (!FPlayer) {
        for (int i = 0; i < 2 * frames; ++i)
            out[i] = 0.0f;
        return false;
    }
    FLeft.resize(frames);
    FRight.resize(frames);
    // OnTick sets this during the write below, so the answer covers these frames alone.
    FLooped = false;
    fluid_synth_write_float(FSynth, frames, FLeft.data(), 0, 1, FRight.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
        out[2 * i] = FLeft[i];
        out[2 * i + 1] = FRight[i];
    }
    return FLooped;
}

// Called by the player for every tick while the synthesizer renders: a tick
// below the last one means the song started over.
int TMidiSynth::OnTick(void* data, int tick)
{
    TMidiSynth* synth = static_cast<TMidiSynth*>(data);
    if (tick < synth->FLastTick)
        synth->FLooped = true;
    synth->FLastTick = tick;
    return FLUID_OK;
}

int32_t TMidiSynth::Tick() const { return FPlayer ? fluid_player_get_current_tick(FPlayer) : 0; }
