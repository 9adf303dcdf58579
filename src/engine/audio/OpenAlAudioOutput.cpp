/*
 * Turns play, stop and update calls into OpenAL calls on a pool of voices. Start finds or uploads
 * the clip's buffer, takes a voice and marks it pending; UpdateSource then sets volume, place and
 * filter, and EndFrame starts the voice, so that it is first heard with the frame's settings.
 * EndFrame also takes back finished voices before it frees buffers, as OpenAL refuses to delete a
 * buffer still bound to a source. Device owns the OpenAL objects, and its methods need its context
 * to be current.
 */
#include "engine/audio/OpenAlAudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace lurno {
namespace {

// The game's +z points forward, OpenAL's -z: the conversion flips z.
void ToAl(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

struct Efx {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;

    bool Load(ALCdevice* device) {
        if (alcIsExtensionPresent(device, "ALC_EXT_EFX") != ALC_TRUE) {
            return false;
        }
        genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        return genFilters && deleteFilters && filteri && filterf;
    }
};

}  // namespace

struct OpenAlAudioOutput::Device {
    // One OpenAL source and what it is playing. The owner alone marks a voice as taken: FreeVoice
    // hands out a voice whose owner is 0, so the source ids given to Start must not be 0.
    struct Voice {
        ALuint source = 0;
        ALuint filter = 0;   // 0 without effects
        uint64_t owner = 0;  // the source it plays for; 0 while free
        bool oneShot = false;
        bool pending = false;  // starts at the end of the frame, once its settings are in
        uint64_t serial = 0;   // start order: the oldest one-shot is given up first
        ALuint buffer = 0;
        bool ownsBuffer = false;  // a clip nobody shares, uploaded for this play alone
        float gainLF = 1.0f;
    };
    struct Upload {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;  // 0: the clip cannot be played (logged once)
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    Efx efx;
    bool filters = false;
    bool floatSamples = false;
    bool directChannels = false;
    std::vector<Voice> voices;
    std::unordered_map<const AudioClip*, Upload> uploads;
    std::vector<ALuint> retired;  // buffers of clips that are gone, still bound to a voice
    uint64_t nextSerial = 1;
    bool warnedFull = false;
    std::unique_ptr<AudioSystem> system;

    // The order matters. The system goes first, so no frame update can reach a half-destroyed
    // device; sources let go of their buffers before the buffers are deleted; the context goes
    // before the device. Open's early returns also end here, so context and device may still be
    // null.
    ~Device() {
        system.reset();
        for (Voice& voice : voices) {
            Release(voice);
            alDeleteSources(1, &voice.source);
            if (voice.filter != 0) {
                efx.deleteFilters(1, &voice.filter);
            }
        }
        for (auto& [clip, upload] : uploads) {
            if (upload.buffer != 0) {
                alDeleteBuffers(1, &upload.buffer);
            }
        }
        if (!retired.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(retired.size()), retired.data());
        }
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    bool BufferInUse(ALuint buffer) const {
        return std::any_of(voices.begin(), voices.end(),
                           [buffer](const Voice& voice) { return voice.buffer == buffer; });
    }

    ALuint UploadSamples(const AudioClip& clip) {
        if (std::string_view problem = clip.Problem(); !problem.empty()) {
            Log::Warning("Audio: clip \"{}\" cannot be played: {}", clip.name, problem);
            return 0;
        }
        // OpenAL keeps an error until it is read. Clearing it here stops an older error from being
        // blamed on this clip.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const size_t count = clip.samples.size();
        if (floatSamples) {
            const ALenum format =
                clip.channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
            alBufferData(buffer, format, clip.samples.data(),
                         static_cast<ALsizei>(count * sizeof(float)), clip.sampleRate);
        } else {
            std::vector<int16_t> pcm(clip.samples.size());
            std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
                // Clamping comes before scaling, since 1.5 would otherwise give 49151, more than
                // 16 bits hold. 0.5 becomes 16384 and -1 becomes -32767.
                return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            });
            const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(count * sizeof(int16_t)),
                         clip.sampleRate);
        }
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::Warning("Audio: clip \"{}\" could not be uploaded (OpenAL error {:#x})", clip.name,
                         error);
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        return buffer;
    }

    // Deletes the buffer now if no voice holds it, else parks it until PurgeUploads finds it
    // unused, so a sound still playing from it can run to its end.
    void Retire(ALuint buffer) {
        if (buffer == 0) {
            return;
        }
        if (BufferInUse(buffer)) {
            retired.push_back(buffer);
        } else {
            alDeleteBuffers(1, &buffer);
        }
    }

    // The clip's buffer, uploaded on first use. A clip that no shared_ptr owns cannot be
    // told apart from a later clip at the same address, so it gets a buffer of its own.
    ALuint BufferFor(const AudioClip& clip, bool& ownsBuffer) {
        std::weak_ptr<const AudioClip> owner = clip.weak_from_this();
        ownsBuffer = owner.expired();
        if (ownsBuffer) {
            return UploadSamples(clip);
        }
        Upload& upload = uploads[&clip];
        // Two weak pointers name the same owner when neither orders before the other. A new clip
        // at a dead clip's address has another owner, so the stale buffer is retired and the new
        // samples are uploaded.
        const bool same = !upload.clip.expired() && !upload.clip.owner_before(owner) &&
                          !owner.owner_before(upload.clip);
        if (same) {
            return upload.buffer;
        }
        Retire(upload.buffer);
        upload.clip = owner;
        upload.buffer = UploadSamples(clip);
        return upload.buffer;
    }

    // Frees a voice and leaves its source blank for the next sound. The source is stopped first,
    // because OpenAL does not let the buffer of a playing source be changed, and detached before
    // an owned buffer is deleted. Shared buffers are left to the cache.
    void Release(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        SetFilter(voice, 1.0f);
        if (voice.ownsBuffer) {
            alDeleteBuffers(1, &voice.buffer);
        }
        voice.owner = 0;
        voice.oneShot = false;
        voice.pending = false;
        voice.buffer = 0;
        voice.ownsBuffer = false;
    }

    bool Finished(const Voice& voice) const {
        // A pending voice has not been started, and a reused source may still report stopped from
        // its last sound. Without this check ReclaimFinished could drop the new sound before it
        // was heard.
        if (voice.owner == 0 || voice.pending) {
            return false;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }

    void ReclaimFinished() {
        for (Voice& voice : voices) {
            if (Finished(voice)) {
                Release(voice);
            }
        }
    }

    Voice* FreeVoice() {
        auto free = std::find_if(voices.begin(), voices.end(),
                                 [](const Voice& voice) { return voice.owner == 0; });
        return free == voices.end() ? nullptr : &*free;
    }

    // Tries a free voice, then one whose sound has ended, then the one-shot with the lowest
    // serial. With a source's own clip at serial 3 and one-shots at 5 and 8, the one at 5 is cut
    // off. Sounds begun by Play are not cut off here, so null comes back when they fill the pool.
    Voice* AcquireVoice() {
        if (Voice* voice = FreeVoice()) {
            return voice;
        }
        ReclaimFinished();
        if (Voice* voice = FreeVoice()) {
            return voice;
        }
        Voice* oldest = nullptr;
        for (Voice& voice : voices) {
            if (voice.oneShot && (oldest == nullptr || voice.serial < oldest->serial)) {
                oldest = &voice;
            }
        }
        if (oldest != nullptr) {
            Release(*oldest);
            return oldest;
        }
        if (!warnedFull) {
            Log::Warning("Audio: all {} voices hold looping sounds; new sounds are dropped",
                         voices.size());
            warnedFull = true;
        }
        return nullptr;
    }

    // Readies a voice but plays nothing yet; EndFrame does that. The buffer is fetched before the
    // voice, so that a clip that cannot be played costs no other sound its voice.
    void Start(uint64_t owner, const AudioClip& clip, float volume, float pitch, bool loop,
               bool oneShot) {
        bool ownsBuffer = false;
        const ALuint buffer = BufferFor(clip, ownsBuffer);
        if (buffer == 0) {
            return;
        }
        Voice* voice = AcquireVoice();
        if (voice == nullptr) {
            // No cache entry exists to free an owned buffer later; a shared one stays cached for
            // the next play.
            if (ownsBuffer) {
                alDeleteBuffers(1, &buffer);
            }
            return;
        }
        voice->owner = owner;
        voice->oneShot = oneShot;
        voice->pending = true;
        voice->serial = nextSerial++;
        voice->buffer = buffer;
        voice->ownsBuffer = ownsBuffer;
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(voice->source, AL_GAIN, volume);
        alSourcef(voice->source, AL_PITCH, std::max(pitch, 0.0f));
        alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Until the frame's settings arrive it plays as an interface sound, unfiltered.
        Apply(*voice, AudioSourceState{}, false);
    }

    // A gain of 1 or more removes the filter. Going from 1 to 0.25 sets and attaches it, a second
    // 0.25 returns early, and going back to 1 detaches it.
    void SetFilter(Voice& voice, float gainLF) {
        if (!filters || gainLF == voice.gainLF) {
            return;
        }
        voice.gainLF = gainLF;
        if (gainLF >= 1.0f) {
            alSourcei(voice.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
            return;
        }
        efx.filterf(voice.filter, AL_HIGHPASS_GAIN, 1.0f);
        efx.filterf(voice.filter, AL_HIGHPASS_GAINLF, std::max(gainLF, 0.0f));
        // A source copies the filter's values when it is attached: attach again after a change.
        alSourcei(voice.source, AL_DIRECT_FILTER, static_cast<ALint>(voice.filter));
    }

    // setVolume is false for one-shots and for the first call from Start. A one-shot thus keeps
    // the volume it was played with yet follows its source's pitch, while a source's own clip
    // follows both, and keeps Start's volume and pitch until its first update.
    void Apply(Voice& voice, const AudioSourceState& state, bool setVolume) {
        if (setVolume) {
            alSourcef(voice.source, AL_GAIN, state.volume);
        }
        if (setVolume || voice.oneShot) {
            alSourcef(voice.source, AL_PITCH, state.pitch);
        }
        if (state.spatial) {
            ALfloat position[3];
            ToAl(state.position, position);
            const float reference = std::max(state.minDistance, 0.01f);
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(voice.source, AL_POSITION, position);
            alSourcef(voice.source, AL_REFERENCE_DISTANCE, reference);
            alSourcef(voice.source, AL_MAX_DISTANCE, std::max(state.maxDistance, reference));
            alSourcef(voice.source, AL_ROLLOFF_FACTOR, state.rolloff);
            ALfloat velocity[3];
            ToAl(state.velocity, velocity);
            alSourcefv(voice.source, AL_VELOCITY, velocity);
        } else {
            const ALfloat origin[3] = {0.0f, 0.0f, 0.0f};
            // Placed on the listener itself, the sound stays centred wherever the listener goes.
            // Position, velocity and rolloff are all reset, since the voice may have been spatial
            // before.
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcefv(voice.source, AL_POSITION, origin);
            alSourcefv(voice.source, AL_VELOCITY, origin);
            alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
        }
        if (directChannels) {
            // Stereo music and interface sounds keep their left and right as recorded.
            alSourcei(voice.source, AL_DIRECT_CHANNELS_SOFT, state.spatial ? AL_FALSE : AL_TRUE);
        }
        SetFilter(voice, state.highPassGainLF);
    }

    // Works in two passes: entries of dead clips leave the map, their buffers deleted or parked;
    // then parked buffers that no voice holds any more are deleted. This also frees buffers parked
    // in earlier frames.
    void PurgeUploads() {
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->second.clip.expired()) {
                Retire(it->second.buffer);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(retired, [this](ALuint buffer) {
            if (BufferInUse(buffer)) {
                return false;
            }
            alDeleteBuffers(1, &buffer);
            return true;
        });
    }
};

// Each failure returns null before a system joins the runtime or the output becomes current, and
// the local device cleans up what was already opened.
std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::Open(Runtime& runtime) {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device == nullptr) {
        Log::Warning("Audio: no sound device; the game plays on without sound");
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (device->context == nullptr || alcMakeContextCurrent(device->context) != ALC_TRUE) {
        Log::Warning("Audio: the sound device would not start; the game plays on without sound");
        return nullptr;
    }
    // These queries come after alcMakeContextCurrent, since alIsExtensionPresent asks the current
    // context.
    device->filters = device->efx.Load(device->device);
    device->floatSamples = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    device->directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    // Gain is reference / (reference + rolloff * (distance - reference)), with the distance held
    // between reference and maximum. With reference 2 and rolloff 1, a source 8 away plays at 2 /
    // 8 = 0.25, and one 1 away at full gain.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGetError();
    // FreeVoice and AcquireVoice hand out pointers into this vector, so it must not grow after
    // Open.
    device->voices.reserve(kMaxVoices);
    for (int i = 0; i < kMaxVoices; ++i) {
        Device::Voice voice;
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            break;  // the device has fewer voices than asked for: use what it has
        }
        if (device->filters) {
            device->efx.genFilters(1, &voice.filter);
            device->efx.filteri(voice.filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
        }
        device->voices.push_back(voice);
    }
    if (device->voices.empty()) {
        Log::Warning("Audio: the sound device has no voices; the game plays on without sound");
        return nullptr;
    }
    const char* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    Log::Info("Audio: playing on \"{}\" with {} voices{}", name != nullptr ? name : "?",
              device->voices.size(), device->filters ? "" : ", without filters");
    device->system = std::make_unique<AudioSystem>(runtime);
    std::unique_ptr<OpenAlAudioOutput> output(new OpenAlAudioOutput(std::move(device)));
    AudioOutput::SetCurrent(output.get());
    return output;
}

OpenAlAudioOutput::OpenAlAudioOutput(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenAlAudioOutput::~OpenAlAudioOutput() {
    // Steps down only while still current, so an output set later stays in place. This runs before
    // device_ is destroyed, so the current output is not left pointing at a dead one.
    if (&AudioOutput::Current() == this) {
        AudioOutput::SetCurrent(nullptr);
    }
}

void OpenAlAudioOutput::PlayOneShot(uint64_t sourceId, const AudioClip& clip, float volume) {
    device_->Start(sourceId, clip, volume, 1.0f, false, true);
}

void OpenAlAudioOutput::Play(uint64_t sourceId, const AudioClip& clip, float volume, float pitch,
                             bool loop) {
    // Keeps a source to one voice for its own clip. The old sound ends even when the new clip
    // cannot be played.
    Stop(sourceId);
    device_->Start(sourceId, clip, volume, pitch, loop, false);
}

void OpenAlAudioOutput::Stop(uint64_t sourceId) {
    for (Device::Voice& voice : device_->voices) {
        if (voice.owner == sourceId && !voice.oneShot) {
            device_->Release(voice);
        }
    }
}

void OpenAlAudioOutput::UpdateSource(uint64_t sourceId, const AudioSourceState& state) {
    for (Device::Voice& voice : device_->voices) {
        if (voice.owner == sourceId) {
            device_->Apply(voice, state, !voice.oneShot);
        }
    }
}

void OpenAlAudioOutput::UpdateListener(const AudioListenerState& state) {
    ALfloat position[3];
    ToAl(state.position, position);
    ALfloat orientation[6];
    ToAl(state.forward, orientation);
    ToAl(state.up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    ALfloat velocity[3];
    ToAl(state.velocity, velocity);
    alListenerfv(AL_VELOCITY, velocity);
    alListenerf(AL_GAIN, state.volume);
}

// Finished voices go first, so that PurgeUploads can free their buffers in the same frame. A
// pending voice that got no update this frame starts with the settings Start gave it.
void OpenAlAudioOutput::EndFrame() {
    device_->ReclaimFinished();
    for (Device::Voice& voice : device_->voices) {
        if (voice.pending) {
            voice.pending = false;
            alSourcePlay(voice.source);
        }
    }
    device_->PurgeUploads();
}

int OpenAlAudioOutput::voiceCount() const {
    return static_cast<int>(device_->voices.size());
}

int OpenAlAudioOutput::busyVoiceCount() const {
    return static_cast<int>(
        std::count_if(device_->voices.begin(), device_->voices.end(),
                      [](const Device::Voice& voice) { return voice.owner != 0; }));
}

// Leaves out entries whose upload failed, and buffers outside the map: parked ones and those owned
// by a single voice.
int OpenAlAudioOutput::uploadedClipCount() const {
    return static_cast<int>(
        std::count_if(device_->uploads.begin(), device_->uploads.end(),
                      [](const auto& entry) { return entry.second.buffer != 0; }));
}

bool OpenAlAudioOutput::hasFilters() const {
    return device_->filters;
}

}  // namespace lurno
