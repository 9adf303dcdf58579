/*
 * Keeps a list of the fingers the device has reported and turns it into per-frame touches. Down,
 * Move, Up and Cancel only change the stored finger; nothing reaches touches() until Latch, which
 * emits one Touch per finger and then drops those whose last frame has been shown. A finger that
 * is down is matched by its device id, while the game sees the small id given out at Down.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace lurno {

TouchTracker::Finger* TouchTracker::Find(long long deviceFinger) {
    // A finger that has lifted keeps its slot until its Ended frame; a new press of the same
    // device finger is a new touch.
    for (Finger& finger : fingers_) {
        if (finger.deviceFinger == deviceFinger && !finger.lifted && !finger.canceled) {
            return &finger;
        }
    }
    return nullptr;
}

int TouchTracker::FreeFingerId() const {
    // Counts up from 0 past the ids in use, those of lifted fingers waiting for their last frame
    // included: with 0 and 2 taken, the next is 1.
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [id](const Finger& f) { return f.fingerId == id; });
        if (!taken) {
            return id;
        }
    }
}

int TouchTracker::FingerIdOf(long long deviceFinger) const {
    for (const Finger& finger : fingers_) {
        if (finger.deviceFinger == deviceFinger && !finger.lifted && !finger.canceled) {
            return finger.fingerId;
        }
    }
    return -1;
}

void TouchTracker::Down(long long deviceFinger, glm::vec2 position) {
    if (Finger* held = Find(deviceFinger)) {
        // A second down without an up: the device lost the lift, so treat it as a move.
        held->reported = position;
        return;
    }
    Finger finger;
    finger.deviceFinger = deviceFinger;
    finger.fingerId = FreeFingerId();
    finger.reported = position;
    finger.shown = position;
    fingers_.push_back(finger);
}

void TouchTracker::Move(long long deviceFinger, glm::vec2 position) {
    if (Finger* finger = Find(deviceFinger)) {
        finger->reported = position;
    }
}

void TouchTracker::Up(long long deviceFinger, glm::vec2 position) {
    if (Finger* finger = Find(deviceFinger)) {
        // The lift position still counts, so an Ended touch can carry a movement.
        finger->reported = position;
        finger->lifted = true;
    }
}

void TouchTracker::Cancel(long long deviceFinger) {
    if (Finger* finger = Find(deviceFinger)) {
        finger->canceled = true;
    }
}

void TouchTracker::CancelAll() {
    for (Finger& finger : fingers_) {
        // A finger already lifted keeps that state and still finishes as Ended.
        if (!finger.lifted) {
            finger.canceled = true;
        }
    }
}

void TouchTracker::Latch(float seconds) {
    touches_.clear();
    for (Finger& finger : fingers_) {
        Touch touch;
        touch.fingerId = finger.fingerId;
        touch.position = finger.reported;
        touch.deltaPosition = finger.reported - finger.shown;
        finger.sinceChange += seconds;
        // Must be tested first: it leaves `finished` unset, so a finger already lifted survives
        // the erase below and gets its last frame at the next latch.
        if (!finger.announced) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = {0.0f, 0.0f};
            finger.announced = true;
            finger.sinceChange = 0.0f;
        } else if (finger.canceled) {
            touch.phase = TouchPhase::Canceled;
            finger.finished = true;
        } else if (finger.lifted) {
            touch.phase = TouchPhase::Ended;
            finger.finished = true;
        } else if (touch.deltaPosition != glm::vec2(0.0f)) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        touch.deltaTime = touch.phase == TouchPhase::Began ? 0.0f : finger.sinceChange;
        // Cleared only after it was reported: three still frames of 0.02 s and then a move give
        // that move a deltaTime of 0.08.
        if (touch.phase == TouchPhase::Moved) {
            finger.sinceChange = 0.0f;
        }
        finger.shown = finger.reported;
        touches_.push_back(touch);
    }
    // Erased in place: a frame with fingers down allocates nothing once the lists have grown.
    std::erase_if(fingers_, [](const Finger& finger) { return finger.finished; });
}

}  // namespace lurno
