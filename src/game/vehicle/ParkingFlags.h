// The parking mission's class-wide flags that every car raises: crashed into a course object
// tagged "ParkDetect", and reached the volume named "Finish". The mission reads them and
// clears them (Reset) when a course starts.
#pragma once

namespace lurno {

struct ParkingFlags {
    static inline bool isCrashed = false;
    static inline bool isFinished = false;

    static void Reset() {
        isCrashed = false;
        isFinished = false;
    }
};

}  // namespace lurno
