// Turns finger reports, which arrive whenever the device sends them, into one Touch per finger
// per frame. Every finger shows Began in one frame and Ended (or Canceled) in a later one, even
// when it went down and up between two frames, so no reader misses a tap.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

namespace lurno {

class TouchTracker {
public:
    // Device side. `deviceFinger` is whatever the device calls the finger; the tracker hands
    // out small finger ids. A move or lift of a finger that is not down is ignored.
    void Down(long long deviceFinger, glm::vec2 position);
    void Move(long long deviceFinger, glm::vec2 position);
    void Up(long long deviceFinger, glm::vec2 position);
    void Cancel(long long deviceFinger);
    // Cancels every finger (focus lost, device removed).
    void CancelAll();

    // Makes the reports since the previous latch this frame's touches; `seconds` is the time
    // since the previous latch.
    void Latch(float seconds);
    const std::vector<Touch>& touches() const { return touches_; }
    // The finger id the device finger has while it is down, or -1.
    int FingerIdOf(long long deviceFinger) const;

private:
    struct Finger {
        long long deviceFinger = 0;
        int fingerId = 0;
        glm::vec2 reported{0.0f};
        glm::vec2 shown{0.0f};
        float sinceChange = 0.0f;
        bool announced = false;  // its Began frame has been shown
        bool lifted = false;
        bool canceled = false;
        bool finished = false;  // its last frame has been shown
    };
    Finger* Find(long long deviceFinger);
    int FreeFingerId() const;

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

}  // namespace lurno
