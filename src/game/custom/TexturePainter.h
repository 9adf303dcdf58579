// The decal painter of the paint shop. The car body shows a live canvas (`canvasTexture`): the
// base colour of `baseMaterial` with every decal drawn over it in sorting order, redrawn on the
// CPU whenever something on it changed. Decals are children of `brushContainer`; each has a list
// item under the first child of `decalsofCar_Obj` that carries its DecalProperties record.
// `brushList` and `decalsListofCar` run in parallel, and their last entries are the selected
// decal while `hasControllingDecalonBody` is true.
//
// Touches on the body become canvas points through the body mesh's texture coordinates: a tap
// selects the decal under it, and dragging the controller's move handle carries the selected
// decal over the body. The controller's other handle scales and turns it. Saving bakes the
// canvas into the car's body texture file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace lurno {

class Camera;
class Decal;
class DecalProperties;
class GameObject;
class Image;
class Text;
struct DecalRecord;
struct DecalTemplate;

class TexturePainter : public Component {
    LURNO_COMPONENT(TexturePainter)
public:
    static constexpr int32_t kMaxDecalsCount = 50;
    static constexpr float kControlDelay = 0.1f;
    static constexpr float kRayLength = 200.0f;
    static constexpr float kMinScale = 0.1f;
    static constexpr float kMaxScale = 2.75f;
    static constexpr float kDepthStep = 0.001f;
    // The aiming box of a new decal, around the camera's line of sight.
    static constexpr glm::vec3 kAimHalfExtents{0.7f, 0.33f, 0.033f};

    Handle<GameObject> brushContainer;
    Handle<Camera> sceneCamera;
    // Its orthographic size is the canvas half size s: canvas point = texture coordinate - s.
    Handle<Camera> canvasCam;
    TextureRef canvasTexture;
    // The canvas background; its colour is the base colour.
    MaterialRef baseMaterial;
    Handle<GameObject> controlPosButton;
    // The controller image; its first child is the size and rotation handle.
    Handle<GameObject> controllerSizeRotUI;
    Handle<Camera> paintCamera;
    Handle<GameObject> decalsofCar_Obj;
    // A button whose first child is the icon image; carries DecalProperties.
    Handle<GameObject> listItemTemplate;
    Handle<Text> decalsCount_Text;
    Handle<Image> bodyColorImage;

    std::vector<Handle<GameObject>> brushList;
    std::vector<Handle<GameObject>> decalsListofCar;
    int32_t decalsCount = 0;
    int32_t maxSortingOrder = 0;
    glm::vec2 iconSize{0.0f};

    bool tapSelectEnabled = true;
    bool handleOffBody = false;
    glm::vec3 handleAnchor{0.0f};
    glm::vec2 gestureCentre{0.0f};
    float handleRadius = 0.0f;
    glm::vec3 startScale{1.0f};
    glm::vec3 startEuler{0.0f};
    glm::vec2 dragOffset{0.0f};

    // The car being painted and its body (the mesh touches land on).
    std::string carName;
    Handle<GameObject> carBody;
    // The car whose decals are live in the painter; empty when none are.
    std::string decalsCar;

    static inline bool isUseableCameraOrbit = true;
    static inline bool isChangingSizeRot = false;
    static inline bool isChangingPos = false;
    static inline bool hasControllingDecalonBody = false;
    static inline std::string openedCategoryName;
    static inline float rotDirection = 1.0f;
    static void ResetClassState();

    // A new decal of `name` from the open category, aimed where the camera looks at the body
    // (the canvas centre when it looks past it), selected. A missing template adds nothing.
    void CreateNewDecal(std::string_view name, glm::vec2 icon);
    // The selected decal takes another picture; place, size, turn and order stay.
    void ChangeDecal(std::string_view name, glm::vec2 icon);
    // Tints the selected decal, unless its picture keeps its own colours.
    void ChangeColor(glm::vec4 color);
    // Selects the decal of a list item and brings it to the front.
    void DecalOnClick(GameObject& item);
    // Pointer down on the move handle.
    void BrushPosControl();
    // Pointer down (false) and release (true) on the size and rotation handle.
    void BrushRotSizeControl(bool released);
    void Flip(bool horizontal);
    // The selected decal over every other, or under every other.
    void BringForward();
    void SendBackward();
    void ConfirmDecal(bool confirm);
    void RemoveSelectedDecal(bool confirm);
    // Every decal and list item goes; with `keepPaint` false the car's saved paint values are
    // put back too.
    void RemoveAll(bool keepPaint);
    // Bakes the canvas into the car's body texture file.
    void SaveTexture();
    void RecordDecal(std::string_view aspect);

    // A new decal from a stored record, appended with its list item, not selected (the layout
    // reader's step). False when its template cannot be found.
    bool AddRecordedDecal(const DecalRecord& record);
    // The body point under a touch that begins this frame, as a canvas point.
    bool TouchToCanvasPoint(glm::vec2& canvasPoint);
    // The body point under a screen point, as a canvas point, with the world point in
    // `handleAnchor`.
    bool DragToCanvasPoint(glm::vec2 screen, glm::vec2& canvasPoint);
    // Where on screen the body shows a texture coordinate, for scripts and tests; false when
    // the body has no such point in front of the camera.
    bool ScreenPointOfTextureCoord(glm::vec2 textureCoord, glm::vec2& screen) const;
    // Draws the canvas now if anything on it changed since it was last drawn.
    void RefreshCanvas();
    // The canvas half size s.
    float canvasHalfSize() const;
    GameObject* selectedDecal() const;
    Decal* DecalOf(const Handle<GameObject>& brush) const;
    DecalProperties* RecordOf(const Handle<GameObject>& item) const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void UpdateControllerUI();
    void MoveGesture();
    void SizeRotateGesture();
    void TapSelectDecal();
    void EndMove();
    void EndSizeRotate();
    void Deselect();
    void UpdateCounterText();
    void MoveToEnd(size_t index);
    GameObject* CreateListItem();
    void ShowIcon(GameObject& item, const Decal& decal, glm::vec2 size);
    glm::vec2 controllerScreenPosition() const;
    glm::vec2 PointerPosition() const;
    std::uint64_t CanvasHash() const;

    std::uint64_t drawnHash_ = 0;
    bool endPending_ = false;
};

}  // namespace lurno
