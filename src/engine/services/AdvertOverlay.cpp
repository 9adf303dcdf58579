/*
 * Builds a full-screen advert panel from UI components and keeps its countdown number current.
 * PutUp creates the overlay in the persistent scene, with a card holding the labels and a close
 * button, then attaches an AdvertOverlay that knows the end time and the countdown label. Update
 * rewrites that label from SecondsLeft. Reaching zero changes only the number shown: taking the
 * overlay down is left to the caller, who has the returned object and onClose.
 */
#include "engine/services/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lurno {
namespace {

// Above every interface of the game, the loading screen included.
constexpr int kSortingOrder = std::numeric_limits<int>::max();

// The game's screen colours; the engine cannot see the game's theme, so they are kept here.
constexpr glm::vec4 kBackdrop{0.055f, 0.063f, 0.086f, 1.0f};
constexpr glm::vec4 kCard{0.105f, 0.118f, 0.153f, 1.0f};
constexpr glm::vec4 kButton{0.16f, 0.176f, 0.22f, 1.0f};
constexpr glm::vec4 kAccent{1.0f, 0.56f, 0.12f, 1.0f};
constexpr glm::vec4 kText{0.95f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kTextDim{0.62f, 0.65f, 0.72f, 1.0f};

// Sizes and offsets below are in units of this 1280 x 720 layout, which the CanvasScaler fits to
// the real screen.
constexpr glm::vec2 kReference{1280.0f, 720.0f};
constexpr glm::vec2 kCardSize{560.0f, 320.0f};
constexpr glm::vec2 kCloseSize{60.0f, 60.0f};

constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};

// Adds the RectTransform itself, so call it once per object. Without a pivot the anchor serves as
// one, so an offset runs from the parent's edge to the same edge of the child: the title at -36
// has its top 36 units below the card's top.
RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     std::optional<glm::vec2> pivot = {}) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.pivot = pivot.value_or(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& Label(GameObject& parent, std::string name, std::string text, float fontSize,
            glm::vec4 colour, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, position, size);
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    // Labels let pointers through; otherwise the X, which covers the whole close button, could
    // take the press meant for the button.
    label.raycastTarget = false;
    return label;
}

}  // namespace

GameObject& AdvertOverlay::PutUp(std::string name, std::string closeName, float seconds,
                                 std::function<void()> onClose) {
    GameObject& overlay = SceneManager::PersistentScene().CreateObject(std::move(name));
    overlay.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    overlay.AddComponent<RectTransform>();
    CanvasScaler& scaler = overlay.AddComponent<CanvasScaler>();
    scaler.referenceResolution = kReference;
    scaler.matchWidthOrHeight = 0.5f;
    // The whole screen catches pointers, so nothing under the advert can be touched.
    overlay.AddComponent<Image>().color = kBackdrop;

    GameObject& card = overlay.CreateChild("AdvertCard");
    Place(card, kCentre, {0.0f, 0.0f}, kCardSize);
    card.AddComponent<Image>().color = kCard;
    Label(card, "AdvertTitle", "Advert", 30.0f, kText, kTop, {0.0f, -36.0f}, {400.0f, 44.0f});
    Text& countdown =
        Label(card, kCountdownName, "", 72.0f, kAccent, kCentre, {0.0f, 14.0f}, {200.0f, 96.0f});
    Label(card, "AdvertSecondsCaption", "seconds left", 19.0f, kTextDim, kCentre, {0.0f, -50.0f},
          {300.0f, 30.0f});
    Label(card, "AdvertNote", "Close it now and the reward is lost", 19.0f, kTextDim, kBottom,
          {0.0f, 28.0f}, {500.0f, 30.0f});

    GameObject& close = card.CreateChild(std::move(closeName));
    Place(close, {1.0f, 1.0f}, {-12.0f, -12.0f}, kCloseSize);
    close.AddComponent<Image>().color = kButton;
    // onClose is tied to a press of this button alone; nothing here calls it when the time is up.
    close.AddComponent<Button>().onClick.AddListener(std::move(onClose));
    Label(close, "Text", "X", 30.0f, kText, kCentre, {0.0f, 0.0f}, kCloseSize);

    AdvertOverlay& self = overlay.AddComponent<AdvertOverlay>();
    // A stored end time, unlike a per-frame countdown, gathers no error from frame lengths.
    self.endsAt_ = Time::timeAsDouble() + seconds;
    self.countdown_ = &countdown;
    countdown.text = std::to_string(self.SecondsLeft());
    return overlay;
}

// Rounds up, so 4.2 seconds left shows 5 and 0 appears only once the time has run out; the clamp
// keeps it at 0 afterwards.
int AdvertOverlay::SecondsLeft() const {
    return std::max(0, static_cast<int>(std::ceil(endsAt_ - Time::timeAsDouble())));
}

void AdvertOverlay::Update() {
    // The label may be gone before this component, and then there is nothing to write.
    if (Text* text = countdown_.Get()) {
        text->text = std::to_string(SecondsLeft());
    }
}

}  // namespace lurno
