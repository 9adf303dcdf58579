// The street race. For now only its class-wide flag, which the options screen reads to choose
// how a stuck car is put back: true from a race's start to its end, false between races and
// after a scene load.
#pragma once

namespace lurno {

class RacingSystem {
public:
    static inline bool isInRacing = false;
};

}  // namespace lurno
