/*
 * Lets the player decorate a car with decals and flattens them into the texture the body is
 * painted with. Each decal is a brush object in brushList, paired by index with an item in
 * decalsListofCar that holds its record; the selected decal is the last entry of both. Each frame
 * Update places the controller, runs a move or size gesture and reads taps, then LateUpdate
 * redraws the canvas if its hash changed. Edits change the brush first and then call RecordDecal,
 * which copies the change to the last record. Gestures and removal finish through calls delayed by
 * kControlDelay, with tap selection off until then.
 */
#include "game/custom/TexturePainter.h"
#include "game/custom/PaintCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshSurface.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/custom/BodyTexture.h"
#include "game/custom/Decal.h"
#include "game/custom/DecalProperties.h"
#include "game/custom/DecalTemplate.h"
#include "game/custom/PaintCar.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/ArrayPrefs.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// A tap counts as a hit on a decal only where its alpha is above this, so the nearly clear margin
// of a picture lets the tap through to a decal beneath.
constexpr float kTapAlpha = 0.1f;

glm::vec2 ScreenSize() {
    return UiScreen::Size();
}

// Gives null both when the handle yields no object and when the object has no RectTransform, so
// callers need a single check.
RectTransform* RectOf(const Handle<GameObject>& object) {
    GameObject* live = object.Get();
    return live != nullptr ? live->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 ScreenCentre(const RectTransform& rect) {
    const UiRect screen = rect.ScreenRect();
    return screen.center();
}

// The running hash feeds into each step, so the order of the values matters as well as the values
// themselves.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
}

void MixFloat(std::uint64_t& hash, float value) {
    std::uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    Mix(hash, bits);
}

// How `decal`, placed by `t` on a canvas of half size `halfSize`, is drawn on the canvas.
CanvasSprite SpriteOf(const Decal& decal, const Transform& t, float halfSize) {
    CanvasSprite sprite;
    // The picture is dereferenced without a check, so callers must skip decals that have none, as
    // RefreshCanvas and TapSelectDecal do.
    sprite.sprite = decal.picture->sprite.get();
    // Local positions are centred on the canvas while sprites are placed from its corner. With a
    // half size of 0.5, a decal at local (0, 0) is drawn at (0.5, 0.5) and one at (-0.5, 0.25) at
    // (0, 0.75).
    sprite.centre = glm::vec2(t.localPosition()) + halfSize;
    sprite.size = decal.picture->size * glm::vec2(t.localScale());
    sprite.rotation = t.localEulerAngles().z;
    sprite.flipX = decal.flipX;
    sprite.flipY = decal.flipY;
    sprite.color = decal.color;
    return sprite;
}

}  // namespace

// Resets the mode flags, the open category and the turning direction only. The decals, their
// records and the counters stay, so a decal that was selected is merely let go.
void TexturePainter::ResetClassState() {
    isUseableCameraOrbit = true;
    isChangingSizeRot = false;
    isChangingPos = false;
    hasControllingDecalonBody = false;
    openedCategoryName.clear();
    rotDirection = 1.0f;
}

// Half the canvas width in brush units, used to convert between local positions and texture
// coordinates. The fallback of 0.5 makes the canvas one unit wide, which matches texture
// coordinates from 0 to 1.
float TexturePainter::canvasHalfSize() const {
    const Camera* camera = canvasCam.Get();
    return camera != nullptr ? camera->orthographicSize : 0.5f;
}

// Selection is a flag plus a place in the list: the selected brush is whichever comes last. Code
// that selects another decal must therefore move it to the end before setting the flag.
GameObject* TexturePainter::selectedDecal() const {
    if (!hasControllingDecalonBody || brushList.empty()) {
        return nullptr;
    }
    return brushList.back().Get();
}

Decal* TexturePainter::DecalOf(const Handle<GameObject>& brush) const {
    GameObject* live = brush.Get();
    return live != nullptr ? live->GetComponent<Decal>() : nullptr;
}

DecalProperties* TexturePainter::RecordOf(const Handle<GameObject>& item) const {
    GameObject* live = item.Get();
    return live != nullptr ? live->GetComponent<DecalProperties>() : nullptr;
}

// Measures the screen distance from the controller's centre to its first child, the handle, before
// hiding the controller. SizeRotateGesture divides by this radius and does nothing if it is not
// above zero.
void TexturePainter::Awake() {
    const RectTransform* controller = RectOf(controllerSizeRotUI);
    GameObject* ui = controllerSizeRotUI.Get();
    if (controller != nullptr && ui != nullptr && ui->childCount() > 0) {
        if (const auto* handle = ui->GetChild(0)->GetComponent<RectTransform>()) {
            handleRadius = glm::length(ScreenCentre(*handle) - ScreenCentre(*controller));
        }
    }
    if (ui != nullptr) {
        ui->SetActive(false);
    }
}

// The two gestures exclude each other, with resizing taking precedence. Both run after the
// controller has been placed, so a drag off the body can override that position within the same
// frame.
void TexturePainter::Update() {
    UpdateControllerUI();
    if (isChangingSizeRot) {
        SizeRotateGesture();
    } else if (isChangingPos) {
        MoveGesture();
    }
    if (tapSelectEnabled) {
        TapSelectDecal();
    }
}

void TexturePainter::LateUpdate() {
    RefreshCanvas();
}

// --- canvas ------------------------------------------------------------------------------------

std::uint64_t TexturePainter::CanvasHash() const {
    // Covers what RefreshCanvas draws from: the base colour, then each decal's picture, transform,
    // tint, flips and order. A new property that affects drawing must be mixed in here too, or
    // changing it will not trigger a redraw.
    std::uint64_t hash = 1469598103934665603ull;
    const glm::vec4 base = baseMaterial != nullptr ? baseMaterial->color : glm::vec4(1.0f);
    for (int i = 0; i < 4; ++i) {
        MixFloat(hash, base[i]);
    }
    for (const Handle<GameObject>& brush : brushList) {
        const Decal* decal = DecalOf(brush);
        if (decal == nullptr) {
            continue;
        }
        const Transform& t = brush->transform();
        // The address of the picture stands for its content, so swapping in another loaded
        // template changes the hash without reading any pixels.
        Mix(hash, reinterpret_cast<std::uintptr_t>(decal->picture.get()));
        for (const glm::vec3 v : {t.localPosition(), t.localScale(), t.localEulerAngles()}) {
            MixFloat(hash, v.x);
            MixFloat(hash, v.y);
            MixFloat(hash, v.z);
        }
        for (int i = 0; i < 4; ++i) {
            MixFloat(hash, decal->color[i]);
        }
        // Both flips share one value: 0 for none, 1 for X, 2 for Y and 3 for both.
        Mix(hash, (decal->flipX ? 1u : 0u) | (decal->flipY ? 2u : 0u));
        Mix(hash, static_cast<std::uint32_t>(decal->sortingOrder));
    }
    return hash;
}

// Redraws the whole canvas, but only when the hash differs from that of the last drawing, so
// frames without edits cost just the hashing.
void TexturePainter::RefreshCanvas() {
    if (canvasTexture == nullptr) {
        return;
    }
    const std::uint64_t hash = CanvasHash();
    if (hash == drawnHash_) {
        return;
    }
    drawnHash_ = hash;
    struct Ordered {
        int32_t order;
        size_t index;
        CanvasSprite sprite;
    };
    std::vector<Ordered> sprites;
    const float s = canvasHalfSize();
    for (size_t i = 0; i < brushList.size(); ++i) {
        const Decal* decal = DecalOf(brushList[i]);
        if (decal == nullptr || decal->picture == nullptr) {
            continue;
        }
        const CanvasSprite sprite = SpriteOf(*decal, brushList[i]->transform(), s);
        sprites.push_back({decal->sortingOrder, i, sprite});
    }
    // Lower orders are drawn first and end up underneath. The sort is stable, so decals of equal
    // order keep their list order and the later one lies on top; TapSelectDecal breaks ties the
    // same way.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Ordered& a, const Ordered& b) { return a.order < b.order; });
    std::vector<CanvasSprite> drawn;
    drawn.reserve(sprites.size());
    for (const Ordered& entry : sprites) {
        drawn.push_back(entry.sprite);
    }
    const glm::vec4 base = baseMaterial != nullptr ? baseMaterial->color : glm::vec4(1.0f);
    SpriteCanvas::Draw(*canvasTexture, base, drawn);
    canvasTexture->Apply();
}

// --- touches on the body
// --------------------------------------------------------------------------

bool TexturePainter::DragToCanvasPoint(glm::vec2 screen, glm::vec2& canvasPoint) {
    // Casts a ray from the screen point onto the body mesh and turns the texture coordinate it
    // hits into a canvas position. On a hit it also moves handleAnchor to the world point; on a
    // miss it leaves both the anchor and canvasPoint untouched.
    const Camera* camera = sceneCamera.Get();
    GameObject* body = carBody.Get();
    const MeshFilter* filter = body != nullptr ? body->GetComponent<MeshFilter>() : nullptr;
    if (camera == nullptr || filter == nullptr) {
        return false;
    }
    const glm::vec2 size = ScreenSize();
    glm::vec3 origin, direction;
    camera->ScreenPointToRay(screen, static_cast<int>(size.x), static_cast<int>(size.y), origin,
                             direction);
    MeshSurfaceHit hit;
    if (!MeshSurface::Raycast(*filter, origin, direction, kRayLength, hit)) {
        return false;
    }
    const float s = canvasHalfSize();
    // The reverse of the shift in SpriteOf. With a half size of 0.5, a hit at texture coordinate
    // (0.75, 0.5) becomes the local position (0.25, 0).
    canvasPoint = hit.textureCoord - s;
    handleAnchor = hit.point;
    return true;
}

// Accepts only the frame in which the first touch begins, so holding or dragging a finger does not
// select again and again. Touches during a move are ignored because they belong to that gesture.
bool TexturePainter::TouchToCanvasPoint(glm::vec2& canvasPoint) {
    const auto& touches = Input::touches();
    if (touches.empty() || isChangingPos || touches.front().phase != TouchPhase::Began) {
        return false;
    }
    // A touch on the interface is the interface's.
    if (UiQuery::Raycast(touches.front().position) != nullptr) {
        return false;
    }
    const glm::vec3 anchor = handleAnchor;
    const bool hit = DragToCanvasPoint(touches.front().position, canvasPoint);
    // A tap only reads the body; the controller stays where its decal was recorded.
    handleAnchor = anchor;
    return hit;
}

// Goes the opposite way to DragToCanvasPoint: from a texture coordinate to the body point carrying
// it, then to the screen. It fails if that point is behind the camera or covered, though screen
// may already have been written in the covered case, so use it only on true.
bool TexturePainter::ScreenPointOfTextureCoord(glm::vec2 textureCoord, glm::vec2& screen) const {
    const Camera* camera = sceneCamera.Get();
    GameObject* body = carBody.Get();
    const MeshFilter* filter = body != nullptr ? body->GetComponent<MeshFilter>() : nullptr;
    if (camera == nullptr || filter == nullptr) {
        return false;
    }
    MeshSurfaceHit hit;
    const glm::vec3 eye = camera->transform().position();
    if (!MeshSurface::PointAtTextureCoord(*filter, textureCoord, eye, hit)) {
        return false;
    }
    const glm::vec2 size = ScreenSize();
    const glm::vec3 point =
        camera->WorldToScreenPoint(hit.point, static_cast<int>(size.x), static_cast<int>(size.y));
    // A depth of zero or less puts the point in or behind the camera plane, where its projected x
    // and y mean nothing.
    if (point.z <= 0.0f) {
        return false;
    }
    screen = glm::vec2(point);
    // Something else of the body in front of it hides it.
    glm::vec3 origin, direction;
    camera->ScreenPointToRay(screen, static_cast<int>(size.x), static_cast<int>(size.y), origin,
                             direction);
    MeshSurfaceHit front;
    // The point is visible if a ray back through its pixel meets the body at nearly the same
    // place. The tolerance of 0.02 absorbs rounding; a hit 0.5 units nearer, for example, means
    // another panel is in the way.
    return MeshSurface::Raycast(*filter, origin, direction, kRayLength, front) &&
           glm::length(front.point - hit.point) < 0.02f;
}

// --- frame steps ---------------------------------------------------------------------------------

glm::vec2 TexturePainter::controllerScreenPosition() const {
    const RectTransform* rect = RectOf(controllerSizeRotUI);
    return rect != nullptr ? ScreenCentre(*rect) : glm::vec2(0.0f);
}

// Falls back to the mouse when there are no touches, so BrushPosControl gets a usable start point
// from either device.
glm::vec2 TexturePainter::PointerPosition() const {
    const auto& touches = Input::touches();
    return touches.empty() ? Input::mousePosition() : touches.front().position;
}

// Shows the controller only while a decal is selected and pins it to the world point in
// handleAnchor, so it stays with the decal on screen as the camera orbits.
void TexturePainter::UpdateControllerUI() {
    GameObject* controller = controllerSizeRotUI.Get();
    if (controller == nullptr) {
        return;
    }
    if (selectedDecal() == nullptr) {
        controller->SetActive(false);
        return;
    }
    controller->SetActive(true);
    // While the finger is off the body, MoveGesture places the controller itself. The anchor still
    // holds the last point hit, and using it here would pull the controller back there.
    if (isChangingPos && handleOffBody) {
        return;
    }
    const Camera* camera = paintCamera ? paintCamera.Get() : sceneCamera.Get();
    RectTransform* rect = controller->GetComponent<RectTransform>();
    const RectTransform* parent = controller->parent() != nullptr
                                      ? controller->parent()->GetComponent<RectTransform>()
                                      : nullptr;
    if (camera == nullptr || rect == nullptr || parent == nullptr) {
        return;
    }
    const glm::vec2 size = ScreenSize();
    const glm::vec3 screen = camera->WorldToScreenPoint(handleAnchor, static_cast<int>(size.x),
                                                        static_cast<int>(size.y));
    // ScreenToLocal's result is applied as an offset from the middle of the parent, so the anchor
    // is set to the centre before the position is assigned.
    rect->SetAnchor({0.5f, 0.5f});
    rect->anchoredPosition = parent->ScreenToLocal(glm::vec2(screen));
}

void TexturePainter::MoveGesture() {
    const auto& touches = Input::touches();
    if (touches.size() == 1) {
        // The offset taken in BrushPosControl keeps the controller from jumping to the finger.
        // With the controller at (400, 300) and the press at (420, 310) it is (-20, -10), so a
        // finger at (500, 400) aims at (480, 390).
        const glm::vec2 screen = touches.front().position + dragOffset;
        glm::vec2 point;
        if (DragToCanvasPoint(screen, point)) {
            handleOffBody = false;
            if (GameObject* decal = selectedDecal()) {
                const glm::vec3 local = decal->transform().localPosition();
                // Only x and y follow the finger; z encodes the stacking depth and must survive
                // the move.
                decal->transform().SetLocalPosition({point.x, point.y, local.z});
            }
        } else {
            // Off the body the decal stays at its last valid position while the controller follows
            // the finger. Once the gesture ends, UpdateControllerUI returns it to the anchor.
            handleOffBody = true;
            RectTransform* rect = RectOf(controllerSizeRotUI);
            GameObject* controller = controllerSizeRotUI.Get();
            const RectTransform* parent = controller != nullptr && controller->parent() != nullptr
                                              ? controller->parent()->GetComponent<RectTransform>()
                                              : nullptr;
            if (rect != nullptr && parent != nullptr) {
                rect->anchoredPosition = parent->ScreenToLocal(screen);
            }
        }
    }
    // The gesture flags stay set until the delayed EndMove, so this branch can be reached again in
    // the meantime. endPending_ keeps a second call from being queued.
    if (!touches.empty() && touches.front().phase == TouchPhase::Ended && !endPending_) {
        endPending_ = true;
        Invoke([this] { EndMove(); }, kControlDelay);
    }
}

// Writes the anchor and the position to the record before the flags are released, while the moved
// brush is still the last in the list.
void TexturePainter::EndMove() {
    endPending_ = false;
    RecordDecal("LastBrushPosition");
    RecordDecal("Position");
    if (GameObject* button = controlPosButton.Get()) {
        button->SetActive(true);
    }
    isChangingPos = false;
    isUseableCameraOrbit = true;
    tapSelectEnabled = true;
}

// Computes scale and rotation from the values stored at the start of the gesture rather than
// adding to the current ones, so errors do not build up from frame to frame.
void TexturePainter::SizeRotateGesture() {
    const auto& touches = Input::touches();
    GameObject* decal = selectedDecal();
    if (touches.empty() || touches.front().phase != TouchPhase::Moved || decal == nullptr) {
        return;
    }
    GameObject* controller = controllerSizeRotUI.Get();
    const RectTransform* rect = RectOf(controllerSizeRotUI);
    const RectTransform* handle = controller != nullptr && controller->childCount() > 0
                                      ? controller->GetChild(0)->GetComponent<RectTransform>()
                                      : nullptr;
    // Written as a negated comparison so that a radius that is not a number is rejected along with
    // zero, before the division below.
    if (rect == nullptr || handle == nullptr || !(handleRadius > 0.0f)) {
        return;
    }
    const glm::vec2 touch = touches.front().position;
    const glm::vec2 from = rect->ScreenToLocal(ScreenCentre(*handle));
    const glm::vec2 to = rect->ScreenToLocal(touch);
    // Signed angle from the handle to the finger, from the cross and dot products of the two
    // directions. For a handle at (1, 0) and a finger at (0, 1) the cross is 1 and the dot is 0,
    // giving 90 degrees.
    const float angle =
        glm::degrees(std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y));
    const float distance = glm::length(touch - gestureCentre);
    // The finger's distance from the centre, relative to the handle radius, is the factor. At 150
    // pixels with a radius of 100, a starting scale of 1 becomes 1.5; the clamp then holds each
    // axis within kMinScale and kMaxScale.
    glm::vec3 scale = startScale * (distance / handleRadius);
    scale = glm::clamp(scale, glm::vec3(kMinScale), glm::vec3(kMaxScale));
    decal->transform().SetLocalScale(scale);
    decal->transform().SetLocalEulerAngles(startEuler +
                                           glm::vec3(0.0f, 0.0f, angle * rotDirection));
}

void TexturePainter::TapSelectDecal() {
    glm::vec2 point;
    if (!TouchToCanvasPoint(point)) {
        return;
    }
    const float s = canvasHalfSize();
    const glm::vec2 textureCoord = point + s;
    // The decal drawn on top wins.
    int found = -1;
    int32_t foundOrder = 0;
    for (size_t i = 0; i < brushList.size(); ++i) {
        const Decal* decal = DecalOf(brushList[i]);
        if (decal == nullptr || decal->picture == nullptr) {
            continue;
        }
        const CanvasSprite sprite = SpriteOf(*decal, brushList[i]->transform(), s);
        // Equal orders go to the later entry, matching the drawing order, so the tap picks the
        // decal the player actually sees on top.
        if (SpriteCanvas::AlphaAt(sprite, textureCoord) > kTapAlpha &&
            (found < 0 || decal->sortingOrder >= foundOrder)) {
            found = static_cast<int>(i);
            foundOrder = decal->sortingOrder;
        }
    }
    // A tap that finds no decal leaves the current selection as it was. The index comes from
    // brushList and is about to be used on the item list, hence the second check.
    if (found < 0 || static_cast<size_t>(found) >= decalsListofCar.size()) {
        return;
    }
    // Selecting by tap changes only the list position. The sorting order is kept, so the decal
    // does not rise above the others, unlike a selection through DecalOnClick.
    MoveToEnd(static_cast<size_t>(found));
    hasControllingDecalonBody = true;
    if (const DecalProperties* record = RecordOf(decalsListofCar.back())) {
        handleAnchor = record->record.lastControlUIPosition;
    }
}

// Moves one decal to the end of both lists and keeps the rest in order: index 1 of A, B, C, D
// gives A, C, D, B. The lists must always be rotated together, or records would be written for the
// wrong brush.
void TexturePainter::MoveToEnd(size_t index) {
    if (index >= brushList.size() || index >= decalsListofCar.size()) {
        return;
    }
    std::rotate(brushList.begin() + static_cast<std::ptrdiff_t>(index),
                brushList.begin() + static_cast<std::ptrdiff_t>(index) + 1, brushList.end());
    std::rotate(decalsListofCar.begin() + static_cast<std::ptrdiff_t>(index),
                decalsListofCar.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                decalsListofCar.end());
}

// --- decals --------------------------------------------------------------------------------------

void TexturePainter::CreateNewDecal(std::string_view name, glm::vec2 icon) {
    GameObject* container = brushContainer.Get();
    LURNO_FAIL_IF(container == nullptr, "TexturePainter: there is no brush container");
    // Loading comes before any object is created, so an unknown picture leaves the lists and
    // counters unchanged.
    std::shared_ptr<DecalTemplate> picture = DecalTemplate::Load(openedCategoryName, name);
    if (picture == nullptr) {
        return;
    }
    GameObject& brush = container->CreateChild(std::string(name));
    Decal& decal = brush.AddComponent<Decal>();
    decal.picture = std::move(picture);
    decal.category = openedCategoryName;
    ++maxSortingOrder;
    decal.sortingOrder = maxSortingOrder;
    brushList.emplace_back(&brush);
    iconSize = icon;

    // Used when no ray meets the body: the decal lands in the middle of the canvas and the
    // controller keeps its earlier anchor.
    glm::vec2 point{0.0f};
    if (const Camera* camera = sceneCamera.Get()) {
        const Transform& view = camera->transform();
        GameObject* body = carBody.Get();
        const MeshFilter* filter = body != nullptr ? body->GetComponent<MeshFilter>() : nullptr;
        MeshSurfaceHit hit;
        bool aimed = false;
        // The box is swept as its centre line and its edges, nearest hit first.
        for (const glm::vec2 offset :
             {glm::vec2(0.0f), glm::vec2(0.0f, -1.0f), glm::vec2(0.0f, 1.0f),
              glm::vec2(-1.0f, 0.0f), glm::vec2(1.0f, 0.0f)}) {
            if (filter == nullptr || aimed) {
                break;
            }
            // Five parallel rays run along the view direction, shifted by the half extents. The
            // loop stops at the first that hits, in the order centre, below, above, left, right,
            // so the centre wins whenever it meets the body.
            const glm::vec3 origin = view.position() +
                                     view.right() * (offset.x * kAimHalfExtents.x) +
                                     view.up() * (offset.y * kAimHalfExtents.y);
            aimed = MeshSurface::Raycast(*filter, origin, view.forward(), 1e6f, hit);
        }
        if (aimed) {
            point = hit.textureCoord - canvasHalfSize();
            handleAnchor = hit.point;
        }
    }
    // Higher orders get a more negative z, one kDepthStep each, so a decal of order 3 sits at -3
    // steps.
    brush.transform().SetLocalPosition(
        {point.x, point.y, -static_cast<float>(maxSortingOrder) * kDepthStep});
    brush.transform().SetLocalScale(glm::vec3(1.0f));
    brush.transform().SetLocalEulerAngles(glm::vec3(0.0f));
    hasControllingDecalonBody = true;
    // Must come last, because it copies the transform and anchor set above into the new record and
    // appends the list item that pairs with this brush.
    RecordDecal("AddDecal");
}

// Swaps the picture of the selected decal and keeps its position, size, rotation, flips and order.
void TexturePainter::ChangeDecal(std::string_view name, glm::vec2 icon) {
    GameObject* brush = selectedDecal();
    if (brush == nullptr) {
        return;
    }
    std::shared_ptr<DecalTemplate> picture = DecalTemplate::Load(openedCategoryName, name);
    if (picture == nullptr) {
        return;
    }
    iconSize = icon;
    // The name is more than a label: RecordDecal stores it as the decal's name and ChangeColor
    // uses it to decide whether tinting is allowed.
    brush->SetName(std::string(name));
    Decal* decal = brush->GetComponent<Decal>();
    decal->picture = std::move(picture);
    decal->category = openedCategoryName;
    // Such pictures are shown untinted, so a colour left over from the previous picture is reset
    // to white and recorded. ChangeColor refuses them for the same reason.
    if (DecalTemplate::KeepsOwnColors(name)) {
        decal->color = glm::vec4(1.0f);
        RecordDecal("Color");
    }
    RecordDecal("CategoryDecalName");
}

void TexturePainter::ChangeColor(glm::vec4 color) {
    GameObject* brush = selectedDecal();
    if (brush == nullptr || DecalTemplate::KeepsOwnColors(brush->name())) {
        return;
    }
    brush->GetComponent<Decal>()->color = color;
    RecordDecal("Color");
}

// Expects the icon to be the item's first child and does nothing if there is none. A decal without
// a picture gets an empty sprite path.
void TexturePainter::ShowIcon(GameObject& item, const Decal& decal, glm::vec2 size) {
    GameObject* icon = item.childCount() > 0 ? item.GetChild(0) : nullptr;
    if (icon == nullptr) {
        return;
    }
    if (auto* image = icon->GetComponent<Image>()) {
        image->sprite = decal.picture != nullptr
                            ? DecalTemplate::PathOf(decal.category, decal.picture->name)
                            : std::string();
        image->color = decal.color;
    }
    if (auto* rect = icon->GetComponent<RectTransform>()) {
        rect->sizeDelta = size;
    }
}

GameObject* TexturePainter::CreateListItem() {
    GameObject* holder = decalsofCar_Obj.Get();
    GameObject* list =
        holder != nullptr && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    const GameObject* original = listItemTemplate.Get();
    LURNO_FAIL_IF_V(list == nullptr || original == nullptr, nullptr,
                    "TexturePainter: there is no decal list or list item template");
    GameObject& item = GameObject::Instantiate(*original, list);
    item.SetActive(true);
    // The component is added if the template lacks it, since callers use the item's
    // DecalProperties without checking for null.
    if (item.GetComponent<DecalProperties>() == nullptr) {
        item.AddComponent<DecalProperties>();
    }
    if (auto* button = item.GetComponent<Button>()) {
        button->onClick.AddListener(
            [painter = Handle<TexturePainter>(this), entry = Handle<GameObject>(&item)] {
                if (painter && entry) {
                    painter->DecalOnClick(*entry);
                }
            });
    }
    decalsListofCar.emplace_back(&item);
    return &item;
}

// Copies one aspect of the last brush into the last record, whether or not the selection flag is
// set. Callers must have the intended decal at the end of both lists; an aspect that matches no
// branch changes nothing.
void TexturePainter::RecordDecal(std::string_view aspect) {
    GameObject* brush = brushList.empty() ? nullptr : brushList.back().Get();
    if (brush == nullptr) {
        return;
    }
    const Decal& decal = *brush->GetComponent<Decal>();
    const Transform& t = brush->transform();
    if (aspect == "AddDecal") {
        GameObject* item = CreateListItem();
        if (item == nullptr) {
            return;
        }
        DecalRecord& record = item->GetComponent<DecalProperties>()->record;
        record.lastControlUIPosition = handleAnchor;
        record.positionVector3 = t.localPosition();
        record.eulerAnglesVector3 = t.localEulerAngles();
        record.scaleVector3 = t.localScale();
        record.color = glm::vec4(1.0f);
        record.decalName = decal.picture != nullptr ? decal.picture->name : brush->name();
        record.decalCategory = openedCategoryName;
        record.flipX = record.flipY = false;
        record.sortingOrder = maxSortingOrder;
        record.imageSizeDelta = iconSize;
        ShowIcon(*item, decal, iconSize);
        ++decalsCount;
        UpdateCounterText();
        return;
    }
    DecalProperties* properties =
        decalsListofCar.empty() ? nullptr : RecordOf(decalsListofCar.back());
    if (properties == nullptr) {
        return;
    }
    DecalRecord& record = properties->record;
    GameObject& item = properties->gameObject();
    if (aspect == "Position") {
        record.positionVector3 = t.localPosition();
    } else if (aspect == "ScaleRot") {
        record.scaleVector3 = t.localScale();
        record.eulerAnglesVector3 = t.localEulerAngles();
    } else if (aspect == "Flip") {
        record.flipX = decal.flipX;
        record.flipY = decal.flipY;
    } else if (aspect == "Color") {
        record.color = decal.color;
        ShowIcon(item, decal, record.imageSizeDelta);
    } else if (aspect == "CategoryDecalName") {
        // The icon is shown at the new size, which is then stored, so that a later colour change
        // redraws it with the same size.
        ShowIcon(item, decal, iconSize);
        record.imageSizeDelta = iconSize;
        record.decalName = brush->name();
        record.decalCategory = openedCategoryName;
    } else if (aspect == "LastBrushPosition") {
        record.lastControlUIPosition = handleAnchor;
    } else if (aspect == "SortingOrder") {
        // Besides recording, this branch raises the decal: it takes a fresh highest order, so the
        // decal is drawn above the rest.
        ++maxSortingOrder;
        brush->GetComponent<Decal>()->sortingOrder = maxSortingOrder;
        glm::vec3 local = t.localPosition();
        local.z = static_cast<float>(maxSortingOrder + 1) * -kDepthStep;
        brush->transform().SetLocalPosition(local);
        record.positionVector3 = local;
        record.sortingOrder = maxSortingOrder;
    }
}

// Rebuilds a decal from a stored record, taking its transform, tint, flips and order from there
// instead of aiming at the body. Returns false if the picture or the list item cannot be had; the
// selection is left alone.
bool TexturePainter::AddRecordedDecal(const DecalRecord& record) {
    GameObject* container = brushContainer.Get();
    LURNO_FAIL_IF_V(container == nullptr, false, "TexturePainter: there is no brush container");
    std::shared_ptr<DecalTemplate> picture =
        DecalTemplate::Load(record.decalCategory, record.decalName);
    if (picture == nullptr) {
        return false;
    }
    // The item is made before the brush, so a failure here returns with both lists still the same
    // length.
    GameObject* item = CreateListItem();
    if (item == nullptr) {
        return false;
    }
    item->GetComponent<DecalProperties>()->record = record;
    GameObject& brush = container->CreateChild(record.decalName);
    Decal& decal = brush.AddComponent<Decal>();
    decal.picture = std::move(picture);
    decal.category = record.decalCategory;
    brushList.emplace_back(&brush);
    ++decalsCount;
    ++maxSortingOrder;
    brush.transform().SetLocalScale(record.scaleVector3);
    brush.transform().SetLocalPosition(record.positionVector3);
    brush.transform().SetLocalEulerAngles(record.eulerAnglesVector3);
    decal.color = record.color;
    decal.sortingOrder = record.sortingOrder;
    decal.flipX = record.flipX;
    decal.flipY = record.flipY;
    ShowIcon(*item, decal, record.imageSizeDelta);
    return true;
}

// Selects the decal of a clicked list item and brings it to the top of the drawing order. The move
// to the end has to come before RecordDecal, which acts on the last entry.
void TexturePainter::DecalOnClick(GameObject& item) {
    const auto found =
        std::find_if(decalsListofCar.begin(), decalsListofCar.end(),
                     [&](const Handle<GameObject>& entry) { return entry.Get() == &item; });
    LURNO_FAIL_IF(found == decalsListofCar.end(),
                  "TexturePainter: \"{}\" is not a decal of the list", item.name());
    MoveToEnd(static_cast<size_t>(found - decalsListofCar.begin()));
    RecordDecal("SortingOrder");
    if (const DecalProperties* record = RecordOf(decalsListofCar.back())) {
        handleAnchor = record->record.lastControlUIPosition;
    }
    hasControllingDecalonBody = true;
}

// Starts a move. Camera orbit and tap selection are off until EndMove, so the same finger cannot
// also turn the view or pick another decal.
void TexturePainter::BrushPosControl() {
    dragOffset = controllerScreenPosition() - PointerPosition();
    if (GameObject* button = controlPosButton.Get()) {
        button->SetActive(false);
    }
    isChangingPos = true;
    isUseableCameraOrbit = false;
    tapSelectEnabled = false;
}

// Called with false on press and true on release. The release only schedules EndSizeRotate, so the
// gesture stays active for kControlDelay longer.
void TexturePainter::BrushRotSizeControl(bool released) {
    GameObject* controller = controllerSizeRotUI.Get();
    auto* image = controller != nullptr ? controller->GetComponent<Image>() : nullptr;
    if (released) {
        Invoke([this] { EndSizeRotate(); }, kControlDelay);
        return;
    }
    gestureCentre = controllerScreenPosition();
    if (image != nullptr) {
        image->color = {1.0f, 1.0f, 1.0f, 100.0f / 255.0f};
    }
    isChangingSizeRot = true;
    isUseableCameraOrbit = false;
    tapSelectEnabled = false;
    if (GameObject* decal = selectedDecal()) {
        // SizeRotateGesture applies its factor and angle to these starting values, so they must be
        // captured before the first frame of the drag.
        startScale = decal->transform().localScale();
        startEuler = decal->transform().localEulerAngles();
    }
}

void TexturePainter::EndSizeRotate() {
    RecordDecal("ScaleRot");
    GameObject* controller = controllerSizeRotUI.Get();
    if (auto* image = controller != nullptr ? controller->GetComponent<Image>() : nullptr) {
        image->color = glm::vec4(1.0f);
    }
    isChangingSizeRot = false;
    isUseableCameraOrbit = true;
    tapSelectEnabled = true;
}

void TexturePainter::Flip(bool horizontal) {
    GameObject* brush = selectedDecal();
    if (brush == nullptr) {
        return;
    }
    Decal* decal = brush->GetComponent<Decal>();
    (horizontal ? decal->flipX : decal->flipY) ^= true;
    SoundEffects::PlaySound("PaintClick");
    RecordDecal("Flip");
}

void TexturePainter::BringForward() {
    if (selectedDecal() == nullptr) {
        return;
    }
    SoundEffects::PlaySound("PaintClick");
    RecordDecal("SortingOrder");
}

// Places the selected decal beneath all the others, not just one step down, by giving it an order
// one below their lowest.
void TexturePainter::SendBackward() {
    GameObject* brush = selectedDecal();
    if (brush == nullptr || decalsListofCar.empty()) {
        return;
    }
    int32_t lowest = 0;
    bool first = true;
    for (const Handle<GameObject>& other : brushList) {
        if (const Decal* decal = DecalOf(other); decal != nullptr && other.Get() != brush) {
            lowest = first ? decal->sortingOrder : std::min(lowest, decal->sortingOrder);
            first = false;
        }
    }
    // With no other decal there is nothing to go behind, so neither the order nor the sound is
    // triggered.
    if (first) {
        return;
    }
    SoundEffects::PlaySound("PaintClick");
    Decal& decal = *brush->GetComponent<Decal>();
    // Orders stay above zero, so a stored layout keeps them: lift the others instead.
    if (lowest <= 1) {
        for (const Handle<GameObject>& other : brushList) {
            if (Decal* raised = DecalOf(other); raised != nullptr && other.Get() != brush) {
                raised->sortingOrder += 1;
            }
        }
        // The records are raised in step with the brushes, so a stored layout matches what is
        // drawn. The last item belongs to the selected decal and gets its own order below.
        for (const Handle<GameObject>& item : decalsListofCar) {
            if (DecalProperties* record = RecordOf(item);
                record != nullptr && item.Get() != decalsListofCar.back().Get()) {
                record->record.sortingOrder += 1;
            }
        }
        // The highest of the others may have held the maximum and has just risen by one, so the
        // maximum rises too and the next new decal still goes on top.
        ++maxSortingOrder;
        lowest += 1;
    }
    // With others at 3 and 4 the selected decal gets 2. With others at 1 and 3 they first become 2
    // and 4, and it gets 1.
    decal.sortingOrder = lowest - 1;
    glm::vec3 local = brush->transform().localPosition();
    local.z = static_cast<float>(decal.sortingOrder) * -kDepthStep;
    brush->transform().SetLocalPosition(local);
    if (DecalProperties* record = RecordOf(decalsListofCar.back())) {
        record->record.sortingOrder = decal.sortingOrder;
        record->record.positionVector3 = local;
    }
}

void TexturePainter::Deselect() {
    hasControllingDecalonBody = false;
}

// Passing false only switches tap selection off. Passing true lets the decal go and turns taps
// back on after kControlDelay, so a tap on the body within that time selects nothing.
void TexturePainter::ConfirmDecal(bool confirm) {
    if (!confirm) {
        tapSelectEnabled = false;
        return;
    }
    Deselect();
    Invoke([this] { tapSelectEnabled = true; }, kControlDelay);
}

// Two steps: false stores the controller's anchor and blocks taps while the decal stays, and true
// removes it. If nothing is selected by then, taps are simply allowed again.
void TexturePainter::RemoveSelectedDecal(bool confirm) {
    if (!confirm) {
        RecordDecal("LastBrushPosition");
        tapSelectEnabled = false;
        return;
    }
    if (selectedDecal() == nullptr) {
        tapSelectEnabled = true;
        return;
    }
    Deselect();
    // The count drops at once, while the objects stay in the lists until the delayed call runs.
    --decalsCount;
    UpdateCounterText();
    // Takes whatever is last in both lists when it runs, so it relies on the removed pair still
    // being at the end after the delay.
    Invoke(
        [this] {
            if (!decalsListofCar.empty()) {
                if (GameObject* item = decalsListofCar.back().Get()) {
                    GameObject::Destroy(*item);
                }
                decalsListofCar.pop_back();
            }
            if (!brushList.empty()) {
                if (GameObject* brush = brushList.back().Get()) {
                    GameObject::Destroy(*brush);
                }
                brushList.pop_back();
            }
            tapSelectEnabled = true;
        },
        kControlDelay);
}

// Clears every decal and puts back the old base colour, with gestures and selection reset. The
// empty list and the colour alter the canvas hash, so the next refresh paints a plain canvas.
void TexturePainter::RemoveAll(bool keepPaint) {
    for (const Handle<GameObject>& brush : brushList) {
        if (GameObject* live = brush.Get()) {
            GameObject::Destroy(*live);
        }
    }
    for (const Handle<GameObject>& item : decalsListofCar) {
        if (GameObject* live = item.Get()) {
            GameObject::Destroy(*live);
        }
    }
    brushList.clear();
    decalsListofCar.clear();
    decalsCount = 0;
    maxSortingOrder = 0;
    decalsCar.clear();
    UpdateCounterText();
    // ResetPainter
    if (Image* image = bodyColorImage.Get()) {
        image->color = PaintCar::oldBaseMaterialColor;
    }
    if (baseMaterial != nullptr) {
        baseMaterial->color = PaintCar::oldBaseMaterialColor;
    }
    Deselect();
    handleOffBody = false;
    tapSelectEnabled = true;
    isChangingPos = false;
    isChangingSizeRot = false;
    if (GameObject* controller = controllerSizeRotUI.Get()) {
        controller->SetActive(false);
    }
    // Everything above applies in both modes. What follows also restores the finish on the body
    // and the stored colour, metallic and glossiness, which are kept under the car's name and so
    // need one.
    if (keepPaint || carName.empty()) {
        return;
    }
    // RestoreSavedPaint
    if (GameObject* body = carBody.Get()) {
        if (Material* material = BodyTexture::PaintMaterial(*body)) {
            PaintCatalogue::ApplyFinish(*material, PaintCar::oldBaseMaterialMetallic,
                                        PaintCar::oldBaseMaterialGlossiness);
        }
    }
    ArrayPrefs::SetColor(BodyTexture::BodyColorKey(carName), PaintCar::oldBaseMaterialColor);
    PrefsStore::SetFloat(ProfileKeys::MetallicKey(carName), PaintCar::oldBaseMaterialMetallic);
    PrefsStore::SetFloat(ProfileKeys::GlossinessKey(carName), PaintCar::oldBaseMaterialGlossiness);
}

void TexturePainter::UpdateCounterText() {
    if (Text* text = decalsCount_Text.Get()) {
        text->text = std::to_string(decalsCount) + "/" + std::to_string(kMaxDecalsCount);
    }
}

void TexturePainter::SaveTexture() {
    LURNO_FAIL_IF(canvasTexture == nullptr || carName.empty(),
                  "TexturePainter: there is no canvas or no car to save");
    // Edits made since the last LateUpdate are not on the canvas yet, so it is brought up to date
    // before the capture.
    RefreshCanvas();
    // The capture: the canvas as it stands, with alpha.
    const PngImage captured = canvasTexture->ToImage(true);
    const std::vector<std::uint8_t> png = Png::Encode(captured);
    LURNO_FAIL_IF(png.empty(), "TexturePainter: the paint of {} cannot be encoded", carName);
    // The encoded bytes are read back before anything is replaced, so an image that cannot be
    // decoded reaches neither the body texture nor the file.
    const PngResult decoded = Png::Decode(png);
    LURNO_FAIL_IF(!decoded.ok(), "TexturePainter: the paint of {} does not read back: {}", carName,
                  decoded.error);
    // The body shows the new paint once painting ends.
    PaintCar::originalTex = Texture2D::FromImage(decoded.image, false);
    const std::string car = carName;
    // The flag is set only after the file has been written, so a failed write does not mark the
    // car as having a new saved texture. The texture in memory is already replaced by then.
    if (DataFolder::Ensure() &&
        AtomicFile::Write(BodyTexture::TextureFile(car),
                          std::as_bytes(std::span<const std::uint8_t>(png)))) {
        BoolPrefs::SetBool(BodyTexture::TextureKey(car), true);
    }
    PrefsStore::SetInt(ProfileKeys::kQuestPaintSaveCount,
                       PrefsStore::GetInt(ProfileKeys::kQuestPaintSaveCount) + 1);
}

}  // namespace lurno
