// The parking mission's class-wide flags that every car raises: crashed into a course object
// tagged "ParkDetect", and reached the volume named "Finish". The mission reads them and
// clears them (Reset) when a course starts. isInParking is up while a parking mission runs (the
// vehicle camera's swipe works only then); the mission sets and clears it. A scene load puts all
// three down (GameClassState).
#pragma once

namespace lurno {

struct ParkingFlags {
    static inline bool isCrashed = false;
    static inline bool isFinished = false;
    static inline bool isInParking = false;

    static void Reset() {
        isCrashed = false;
        isFinished = false;
    }
};

}  // namespace lurno
