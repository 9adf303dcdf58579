// The car's engine note. On Awake it makes three looped 3D sources under the car's child
// "All Audio Sources" (the on-load, off-load and idle engine loops, playing the controller's
// engineClipOn, engineClipOff and engineClipIdle) and one for the car's one-shots (engine
// start, gear shifts, crashes, turbo blow-off), and becomes the soundSink of the
// CarController on its object. From then on the controller's ApplyEngineSound, once a frame,
// mixes the loops: the on-load loop follows the throttle, the off-load loop the lifted foot, the
// idle loop fades out as the revs rise, and every loop's pitch follows the revs.
//
// Put it on the car's root before the controller, so that the engine start of a car whose
// engine runs from Awake is already heard. Without a controller on its object it logs once
// and stays silent. Mixing changes only volumes and pitches: nothing is allocated per step.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/car/CarSoundSink.h"

namespace lurno {

class CarController;

class EngineSound : public Component {
    LURNO_COMPONENT(EngineSound)
public:
    static constexpr std::string_view kHolder = "All Audio Sources";
    static constexpr std::string_view kOnSource = "Engine Sound On AudioSource";
    static constexpr std::string_view kOffSource = "Engine Sound Off AudioSource";
    static constexpr std::string_view kIdleSource = "Engine Sound Idle AudioSource";
    static constexpr std::string_view kOneShotSource = "One Shot AudioSource";
    // Revs at which every car's engine reaches its highest pitch, whatever its red line.
    static constexpr float kRevsAtTopPitch = 7000.0f;
    // How fast the pitch follows the revs, per second of frame time: at 50 frames a second and
    // below it reaches its target within the frame.
    static constexpr float kPitchResponse = 50.0f;

    // The sources, or null before Awake.
    AudioSource* engineOnSource() const { return on_.Get(); }
    AudioSource* engineOffSource() const { return off_.Get(); }
    AudioSource* engineIdleSource() const { return idle_.Get(); }
    AudioSource* oneShotSource() const { return oneShot_.Get(); }

    // One mixing pass: starts the loops while the engine runs, or lets their pitch fall and
    // stops them once it is low while it does not; sets their volumes and pitches from the
    // car's throttle and revs.
    void ApplyEngineSound(const CarController& car);
    // Plays `clip` once at `volume` (0..1) from the car; a null clip plays nothing.
    void PlayOneShot(const ClipRef& clip, float volume);

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    class Sink;

    AudioSource& Source(GameObject& holder, std::string_view name, float minDistance,
                        float maxDistance, const ClipRef& clip, bool loop);

    Handle<AudioSource> on_, off_, idle_, oneShot_;
    Handle<CarController> car_;
};

}  // namespace lurno
