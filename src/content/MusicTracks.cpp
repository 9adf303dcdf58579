/*
 * Composes and renders the background music from a few numbers per song, and sets up the object
 * that plays it. Rendering works bar by bar: pad, bass, drums and lead are added into four
 * separate looping buffers, the lead and pad get echoes, and the sum is brought to a set loudness.
 * Notes and echoes that run past the end wrap to the start, so each clip repeats without a seam.
 * Random choices come from a generator seeded per song, and the order of its draws is part of the
 * tune.
 */
#include "content/MusicTracks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/flow/MainMusic.h"
#include "game/flow/Options.h"

namespace lurno {

namespace {

constexpr int kRate = 44100;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

enum class Wave { Sine, Triangle, Saw, Square };

struct Song {
    int key;  // MIDI note of the tonic
    bool minor;
    // Degrees count from 0: with key 60 in major, {0, 4, 5, 3} puts the roots at notes 60, 67, 69
    // and 65.
    std::array<int, 4> chords;  // scale degrees of the chord roots, one chord per bar
    float bpm;
    float seconds;  // about; rounded to whole eight-bar phrases
    Wave lead;
    Wave bass;
    float leadCutoff;  // Hz
    float drive;       // 0 (sparse drums) .. 1 (four to the floor with sixteenth hats)
    unsigned seed;
};

// Found by the same index as kTracks, so the two lists must keep the same order and length.
constexpr std::array<Song, 4> kSongs{{
    {60, false, {0, 4, 5, 3}, 122.0f, 94.0f, Wave::Square, Wave::Saw, 3200.0f, 1.0f, 11u},
    {57, true, {0, 5, 2, 6}, 100.0f, 100.0f, Wave::Saw, Wave::Square, 1800.0f, 0.6f, 23u},
    {62, true, {0, 6, 5, 6}, 94.0f, 90.0f, Wave::Triangle, Wave::Saw, 2600.0f, 0.8f, 37u},
    {64, true, {0, 3, 5, 4}, 76.0f, 108.0f, Wave::Sine, Wave::Triangle, 1400.0f, 0.2f, 41u},
}};

// Equal temperament round note 69 at 440 Hz; 57, an octave lower, gives 220.
float Frequency(int midi) {
    return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f);
}

int Pitch(const Song& song, int degree) {
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    // Rounds down for negative degrees too, so that `step` stays in 0 to 6. Degree -1 gives octave
    // -1 and step 6, the last scale note below the tonic; degree 9 gives octave 1 and step 2.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - octave * 7;
    return song.key + (song.minor ? kMinor[step] : kMajor[step]) + 12 * octave;
}

float Oscillator(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Square:
            // At 0.7 the square carries about the same power as the full-scale sine.
            return phase < 0.5f ? 0.7f : -0.7f;
    }
    return 0.0f;
}

// A buffer that wraps: what rings past the end sounds at the start, so the loop is seamless.
class Loop {
public:
    // The length must be above zero, since Add takes positions modulo the size.
    explicit Loop(size_t length) : samples_(length, 0.0f) {}
    void Add(size_t at, float value) { samples_[at % samples_.size()] += value; }
    size_t size() const { return samples_.size(); }
    std::vector<float>& samples() { return samples_; }

    // A pitched note: attack, hold, then an exponential release, through a one-pole
    // low-pass at `cutoff`.
    void Note(size_t start, float seconds, float frequency, float amplitude, Wave wave,
              float attack, float release, float cutoff, float vibrato = 0.0f) {
        const size_t held = static_cast<size_t>(seconds * kRate);
        // The tail runs for four release times, by when the note is down to about 2 %. A release
        // of 0.04 s adds 7056 samples.
        const size_t length = held + static_cast<size_t>(release * 4.0f * kRate);
        // At least one sample, as the ramp divides by it. The attack should end within `seconds`:
        // once the release starts, the ramp is ignored and the level would jump.
        const size_t rise = std::max<size_t>(1, static_cast<size_t>(attack * kRate));
        // The share of the gap to the input that the filter closes per sample: about 0.12 for a
        // cutoff of 900 Hz.
        const float lowpass = 1.0f - std::exp(-kTau * cutoff / kRate);
        // The release falls by the same factor every sample: one multiply, no exp.
        const float fall = std::exp(-1.0f / (release * kRate));
        const float step = frequency / kRate;
        float phase = 0.0f;
        float filtered = 0.0f;
        float envelope = amplitude;
        for (size_t i = 0; i < length; ++i) {
            float gain = i < rise ? amplitude * static_cast<float>(i) / rise : envelope;
            if (i >= held) {
                envelope *= fall;
                gain = envelope;
            }
            float advance = step;
            if (vibrato > 0.0f) {
                const float t = static_cast<float>(i) / kRate;
                // A 5.5 Hz wobble that grows to full depth over the first second; 0.006 means at
                // most 0.6 % either way.
                advance *= 1.0f + vibrato * std::sin(kTau * 5.5f * t) * std::min(t, 1.0f);
            }
            phase += advance;
            // One subtraction is enough while the frequency stays below the sample rate.
            phase -= phase >= 1.0f ? 1.0f : 0.0f;
            filtered += lowpass * (Oscillator(wave, phase) - filtered);
            Add(start + i, filtered * gain);
        }
    }

    // The pitch drops from 158 Hz towards 48 and is near 55 after a tenth of a second. It lasts
    // 0.3 s, when the gain is under 4 %.
    void Kick(size_t start, float amplitude) {
        const float fall = std::exp(-11.0f / kRate);
        const float sweepFall = std::exp(-28.0f / kRate);
        float phase = 0.0f, gain = amplitude, sweep = 110.0f;
        for (size_t i = 0; i < kRate * 3 / 10; ++i) {
            phase += (48.0f + sweep) / kRate;
            sweep *= sweepFall;
            gain *= fall;
            Add(start + i, std::sin(kTau * phase) * gain);
        }
    }

    void Snare(size_t start, float amplitude, std::mt19937& random) {
        UniformFloat noise(-1.0f, 1.0f);
        for (size_t i = 0; i < kRate / 5; ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The body is faded here and again with the noise below, so the drum's tone dies
            // before its rattle.
            const float body = std::sin(kTau * 185.0f * t) * std::exp(-t * 30.0f);
            Add(start + i, (noise(random) * 0.7f + body * 0.5f) * std::exp(-t * 18.0f) * amplitude);
        }
    }

    // `decay` is a rate per second, so a larger value gives a shorter, tighter hat.
    void Hat(size_t start, float amplitude, float decay, std::mt19937& random) {
        UniformFloat noise(-1.0f, 1.0f);
        float previous = 0.0f;
        for (size_t i = 0; i < kRate / 12; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float n = noise(random);
            // The difference of white noise keeps only its hiss.
            Add(start + i, (n - previous) * 0.5f * std::exp(-t * decay) * amplitude);
            previous = n;
        }
    }

    // Echoes `delay` samples later, each `feedback` as loud, wrapping round the loop.
    void Echo(size_t delay, float feedback) {
        // Writes land ahead of the read position, so the first pass echoes its own echoes: at
        // 0.35, a peak of 1 leaves 0.35, then 0.12. Echoes that wrapped to the start were passed
        // already, and only the second, quieter pass repeats them.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < samples_.size(); ++i) {
                samples_[(i + delay) % samples_.size()] += samples_[i] * feedback;
            }
            feedback *= feedback;
        }
    }

private:
    std::vector<float> samples_;
};

// One bar of lead: eighth notes as scale steps above the chord root; a rest is kRest.
constexpr int kRest = 100;
using Motif = std::array<int, 8>;

// Returns eight steps, with rests only off the beat: at density 0.7, about three in ten of those
// steps are silent.
Motif MakeMotif(std::mt19937& random, float density) {
    UniformFloat unit(0.0f, 1.0f);
    static constexpr int kSteps[] = {0, 2, 4, 7, 4, 2, 1, 3, 5};
    Motif motif{};
    int previous = 2;
    for (int i = 0; i < 8; ++i) {
        // The draw comes first in the test, so it is made on the beat as well. Swapping the
        // conditions would shift all later draws and change the tune.
        if (unit(random) > density && i % 2 == 1) {
            motif[static_cast<size_t>(i)] = kRest;
            continue;
        }
        // Mostly steps to a near note; on the beat, a chord tone.
        int next = i % 2 == 0 ? kSteps[static_cast<int>(unit(random) * 4) % 4]
                              : previous + (unit(random) < 0.5f ? -1 : 1);
        next = std::clamp(next, -1, 7);
        motif[static_cast<size_t>(i)] = next;
        previous = next;
    }
    return motif;
}

std::shared_ptr<AudioClip> Render(const Song& song, std::string name) {
    const float beat = 60.0f / song.bpm;
    const float bar = beat * 4.0f;
    // At 122 bpm eight bars last 15.7 s, so 94 s rounds to 6 phrases, or 48 bars and 94.4 s.
    const int phrases = std::max(1, static_cast<int>(std::round(song.seconds / (bar * 8.0f))));
    const int bars = phrases * 8;
    // Whole samples per bar, with every position counted from its bar's start, so what the
    // divisions below cut off never adds up over the song.
    const size_t barSamples = static_cast<size_t>(std::round(bar * kRate));
    const size_t beatSamples = barSamples / 4;
    const size_t sixteenth = barSamples / 16;
    const size_t total = barSamples * static_cast<size_t>(bars);

    // Kept apart because only the lead and pad are echoed; drums and bass stay dry.
    Loop drums(total), bass(total), pad(total), lead(total);
    std::mt19937 random(song.seed);
    // Drawn before any drum noise, in this order; a further draw ahead of them would give the song
    // another melody.
    const std::array<Motif, 3> motifs{MakeMotif(random, 0.7f), MakeMotif(random, 0.85f),
                                      MakeMotif(random, 0.55f)};

    for (int b = 0; b < bars; ++b) {
        const size_t at = barSamples * static_cast<size_t>(b);
        const int chord = song.chords[static_cast<size_t>(b % 4)];
        // The first four bars have only pad and hats. The last four drop the snare and lead and
        // thin the hats, which leads back into the opening when the clip loops.
        const bool intro = b < 4;
        const bool outro = b >= bars - 4;
        const int phrase = b / 8;

        // Pad: the triad, held for the bar, soft attack.
        for (int voice = 0; voice < 3; ++voice) {
            // Every second scale degree makes the triad: chord 4 in key 60 major gives notes 67,
            // 71 and 74.
            const float f = Frequency(Pitch(song, chord + 2 * voice));
            // Two copies slightly off pitch beat against each other, which thickens the sound.
            for (float detune : {0.997f, 1.003f}) {
                pad.Note(at, bar * 0.96f, f * detune, 0.05f, Wave::Saw, 0.25f, 0.3f, 900.0f);
            }
        }
        // Bass: the chord root an octave and more below, on a driving eighth pattern.
        const float root = Frequency(Pitch(song, chord) - 24);
        if (!intro) {
            for (int step = 0; step < 8; ++step) {
                // Songs with low drive keep only the bass notes on the beat.
                if (song.drive < 0.5f && step % 2 == 1) {
                    continue;
                }
                // The seventh eighth goes up a fifth, 1.5 times the root, as a lift into the next
                // bar.
                const float f = step == 6 ? root * 1.5f : root;
                bass.Note(at + beatSamples / 2 * static_cast<size_t>(step), beat * 0.42f, f, 0.3f,
                          song.bass, 0.005f, 0.04f, 420.0f);
            }
        }
        // Drums: kick on the beats (or on one and three), snare on two and four, hats between.
        for (int step = 0; step < 16; ++step) {
            const size_t t = at + sixteenth * static_cast<size_t>(step);
            const bool onBeat = step % 4 == 0;
            const bool four = song.drive >= 0.5f;
            // Steps are sixteenths, so a beat is four of them: the kick falls on 0, 4, 8 and 12,
            // or on 0 and 8 when drive is below 0.5.
            if (!intro && onBeat && (four || step % 8 == 0)) {
                drums.Kick(t, 0.9f);
            }
            if (!intro && !outro && (step == 4 || step == 12)) {
                drums.Snare(t, 0.4f, random);
            }
            // Sixteenth hats from drive 0.8 up, eighths below. In the outro only steps 2, 6, 10
            // and 14 remain, the off-beats that ring longer.
            const bool hat = song.drive >= 0.8f ? true : step % 2 == 0;
            if (hat && !(outro && step % 4 != 2)) {
                drums.Hat(t, onBeat ? 0.12f : 0.2f, step % 4 == 2 ? 25.0f : 60.0f, random);
            }
        }
        // Lead: from the second phrase on, a motif per phrase over the chords, resting in the
        // last bar of every four so the tune breathes.
        if (b >= 8 && !outro && b % 4 != 3) {
            const Motif& motif = motifs[static_cast<size_t>(phrase % 3)];
            for (int i = 0; i < 8; ++i) {
                const int step = motif[static_cast<size_t>(i)];
                if (step == kRest) {
                    continue;
                }
                // A note before a rest is held twice as long and fills it.
                const int length = i + 1 < 8 && motif[static_cast<size_t>(i + 1)] == kRest ? 2 : 1;
                // The motif step is added to the chord as a scale degree, so the same shape moves
                // with the chords and stays in key; 12 semitones lift it an octave.
                const float f = Frequency(Pitch(song, chord + step) + 12);
                lead.Note(at + beatSamples / 2 * static_cast<size_t>(i), beat * 0.45f * length, f,
                          0.16f, song.lead, 0.01f, 0.12f, song.leadCutoff, 0.006f);
            }
        }
    }
    // Echo only after all notes are in, or later notes would have none. The delays are three
    // quarters of a beat and one and a half beats, so the repeats fall on the rhythm.
    lead.Echo(beatSamples * 3 / 4, 0.35f);
    pad.Echo(beatSamples * 3 / 2, 0.3f);

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->channels = 1;
    clip->samples.resize(total);
    // Summed in double, since a float would lose small squares over some four million samples.
    double power = 0.0;
    for (size_t i = 0; i < total; ++i) {
        const float mix =
            drums.samples()[i] + bass.samples()[i] + pad.samples()[i] + lead.samples()[i];
        clip->samples[i] = mix;
        power += static_cast<double>(mix) * mix;
    }
    // Up to a steady loudness; the few kick peaks above full scale round off softly.
    const float rms = static_cast<float>(std::sqrt(power / static_cast<double>(total)));
    // Scales the average level to 0.24: an rms of 0.12 gives a gain of 2, and a mix of 0.5 then
    // becomes tanh(1) = 0.76. The floor avoids a division by zero on silence.
    const float gain = 0.24f / std::max(rms, 1e-6f);
    for (float& sample : clip->samples) {
        sample = std::tanh(sample * gain);
    }
    return clip;
}

}  // namespace

// Renders the whole track on every call and keeps no copy. An index outside kTracks is logged and
// gives null.
std::shared_ptr<AudioClip> MusicTracks::Synthesise(int index) {
    if (index < 0 || index >= static_cast<int>(kTracks.size())) {
        Log::Error("MusicTracks: no track {}", index);
        return nullptr;
    }
    return Render(kSongs[static_cast<size_t>(index)],
                  std::string(kTracks[static_cast<size_t>(index)]));
}

void MusicTracks::Register() {
    for (int i = 0; i < static_cast<int>(kTracks.size()); ++i) {
        const std::string path(kTracks[static_cast<size_t>(i)]);
        if (!Resources::IsRegistered(path)) {
            // Registers a function that renders the track when called, not a finished clip. `i` is
            // captured by value, as the loop variable is gone by then. Paths already registered
            // are left alone.
            Resources::Register<AudioClip>(path, [i] { return Synthesise(i); });
        }
    }
}

// Registers the tracks first, so that the paths handed to the player are known to Resources. The
// player and its source sit on the same object.
GameObject& MusicTracks::AddPlayer(Scene& scene) {
    Register();
    GameObject& object = scene.CreateObject(std::string(Options::kMusicObjectName));
    AudioSource& source = object.AddComponent<AudioSource>();
    source.loop = true;
    MainMusic& player = object.AddComponent<MainMusic>();
    player.audioSource = &source;
    for (std::string_view track : kTracks) {
        player.musics.emplace_back(track);
    }
    return object;
}

}  // namespace lurno
