// The phone every map and garage carries: the canvas "PhoneSystem" with the phone button and,
// on its first child "Phone", the sliding body (a rounded handset with a status bar) holding the
// lock screen, the home screen's app grid and every app, and the quest list, which opens over the
// whole screen. Laid out for 1280 x 720 canvas units: the body is 392 x 680, beside the phone
// button at the lower right, and every button is at least a fingertip (UiTheme::kTouchSize).
#pragma once

#include <string_view>

#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class Phone;
class Scene;
class Text;

class PhonePanels {
public:
    static constexpr std::string_view kPhoneButton = "PhoneButton";
    static constexpr std::string_view kBody = "PhoneBody";
    static constexpr std::string_view kSearchField = "SearchingArea";
    static constexpr std::string_view kPhotoCameraTexture = "PhoneCameraView";
    // The camera's picture, as tall as the camera app's view is (372 x 440 units).
    static constexpr int kCameraWidth = 744;
    static constexpr int kCameraHeight = 880;

    // The phone for `scene`; `goldText` is the scene's gold balance, redrawn after quest claims.
    static Phone& Add(Scene& scene, Handle<Text> goldText);
    // The driving controls under the open phone, hidden while it is open ("NOS" among them).
    static void CoverDrivingControls(Phone& phone, GameObject& drivingCanvas);
};

}  // namespace lurno
