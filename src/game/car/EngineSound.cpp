#include "game/car/EngineSound.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Time.h"
#include "game/car/CarController.h"

namespace lurno {

namespace {

// Below this every loop is inaudibly slow: the engine has died away.
constexpr float kSilentPitch = 0.1f;

}  // namespace

// What the controller holds: it forwards to the component while the component lives, so a
// car that outlives its engine sound only falls silent.
class EngineSound::Sink : public CarSoundSink {
public:
    explicit Sink(EngineSound& owner) : owner_(owner) {}

    void PlayOneShot(CarOneShot /*sound*/, const ClipRef& clip, float volume) override {
        if (EngineSound* owner = owner_.Get()) {
            owner->PlayOneShot(clip, volume);
        }
    }
    void ApplyEngineSound(const CarController& car) override {
        if (EngineSound* owner = owner_.Get()) {
            owner->ApplyEngineSound(car);
        }
    }

private:
    Handle<EngineSound> owner_;
};

void EngineSound::Awake() {
    auto* car = gameObject().GetComponent<CarController>();
    if (car == nullptr) {
        Log::Warning("Vexo_EngineSound: \"{}\" has no car controller; its engine stays silent",
                     gameObject().name());
        return;
    }
    car_ = car;
    GameObject* holder = gameObject().FindChild(kHolder);
    if (holder == nullptr) {
        holder = &gameObject().CreateChild(std::string(kHolder));
    }
    on_ = Source(*holder, kOnSource, 5.0f, 50.0f, car->engineClipOn, true);
    off_ = Source(*holder, kOffSource, 5.0f, 25.0f, car->engineClipOff, true);
    idle_ = Source(*holder, kIdleSource, 5.0f, 25.0f, car->engineClipIdle, true);
    oneShot_ = Source(*holder, kOneShotSource, 5.0f, 50.0f, nullptr, false);
    car->soundSink = std::make_shared<Sink>(*this);
}

void EngineSound::OnDestroy() {
    if (CarController* car = car_.Get()) {
        car->soundSink = std::make_shared<CarSoundSink>();
    }
}

void EngineSound::RemapReferences(const CloneMap& map) {
    map.Remap(on_);
    map.Remap(off_);
    map.Remap(idle_);
    map.Remap(oneShot_);
    map.Remap(car_);
}

AudioSource& EngineSound::Source(GameObject& holder, std::string_view name, float minDistance,
                                 float maxDistance, const ClipRef& clip, bool loop) {
    // A clone of a car that already sounded brings its sources along.
    if (GameObject* existing = holder.FindChild(name)) {
        if (auto* source = existing->GetComponent<AudioSource>()) {
            return *source;
        }
    }
    GameObject& object = holder.CreateChild(std::string(name));
    auto& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    // The loops start silent and the mixing raises them; one-shots carry their own volume.
    source.volume = loop ? 0.0f : 1.0f;
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
    source.dopplerLevel = 0.5f;
    source.spatialBlend = 1.0f;
    if (loop) {
        source.playOnAwake = true;
        source.Play();
    }
    return source;
}

void EngineSound::ApplyEngineSound(const CarController& car) {
    AudioSource* on = on_.Get();
    AudioSource* off = off_.Get();
    AudioSource* idle = idle_.Get();
    const float step = kPitchResponse * Time::deltaTime();
    if (car.engineRunning) {
        for (AudioSource* source : {on, off, idle}) {
            if (source != nullptr && !source->isPlaying()) {
                source->Play();
            }
        }
    } else {
        bool silent = true;
        for (AudioSource* source : {on, off, idle}) {
            if (source != nullptr) {
                source->pitch = math::Lerp(source->pitch, 0.0f, step);
                silent = silent && source->pitch <= kSilentPitch;
            }
        }
        if (silent) {
            for (AudioSource* source : {on, off, idle}) {
                if (source != nullptr) {
                    source->Stop();
                }
            }
        }
        // A stopped engine's note only falls: led back towards the revs' pitch within a frame
        // shorter than a fiftieth of a second, it would hold above silence and never stop.
        return;
    }
    const float throttle = car.throttle();
    const float pitch =
        math::Lerp(car.minEngineSoundPitch, car.maxEngineSoundPitch, car.revs / kRevsAtTopPitch);
    if (on != nullptr) {
        on->volume = std::clamp(throttle, car.minEngineSoundVolume, car.maxEngineSoundVolume);
        on->pitch = math::Lerp(on->pitch, pitch, step);
    }
    if (off != nullptr) {
        const float idleVolume = idle != nullptr ? idle->volume : 0.0f;
        off->volume = std::clamp(1.0f - throttle - idleVolume, car.minEngineSoundVolume,
                                 car.maxEngineSoundVolume);
        off->pitch = math::Lerp(off->pitch, pitch, step);
    }
    if (idle != nullptr) {
        idle->volume =
            math::Lerp(car.maxEngineSoundVolume, 0.0f, car.revs / (car.maxEngineRPM * 0.5f));
        idle->pitch = math::Lerp(idle->pitch, pitch, step);
    }
}

void EngineSound::PlayOneShot(const ClipRef& clip, float volume) {
    if (AudioSource* source = oneShot_.Get()) {
        source->PlayOneShot(clip, volume);
    }
}

}  // namespace lurno
