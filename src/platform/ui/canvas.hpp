// Canvas: the root of a widget tree, drawn on the screen or placed in the 3D world.
//
// Screen canvases lay out in reference pixels (540×960 unless changed) and are scaled to the real
// screen (Input::screenSize) with the usual match-width-or-height rule; they are drawn in sortOrder
// (higher on top) and only they take pointer input. World canvases hang in the scene at their
// object's transform: one canvas unit is `worldScale` metres, the canvas plane spans the object's
// local x (right) and -y (canvas y grows down, the world's y up), and a billboard canvas turns to
// face the camera.
//
// Drawing, for the renderer:
//   for (Canvas* c : Canvas::ScreenCanvasesInDrawOrder(engine))
//       for (RectTransform* r : c->ElementsInDrawOrder())  // parents first, earlier siblings first
//           draw r's Image, then its Text, then an InputField's or Dropdown's own content,
//           at r->ScreenRect(), clipped to r->ScreenClipRect(), colour Graphic::DrawColor();
//   then the option lists of open dropdowns (Dropdown::isOpen) over everything.
// World canvases: the same per element, with CanvasRect() corners projected by CanvasToWorld.
// A Canvas nested under another canvas is part of its parent's tree (its own sortOrder, scale and
// render mode are ignored); disabling it hides its subtree.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/ui/ui_rect.hpp"

namespace driftwood::platform {

class Engine;
class RectTransform;

enum class RenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
  public:
    Canvas();

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortOrder = 0;  // screen canvases: higher is drawn over lower and is hit first

    // Screen canvases.
    glm::vec2 referenceResolution{540.0f, 960.0f};
    float matchWidthOrHeight = 0.0f;  // 0 = scale by width, 1 = by height, between: log blend

    // World canvases. The canvas size and pivot are those of this object's RectTransform (its
    // sizeDelta and pivot) when it has one, else referenceResolution and the centre.
    float worldScale = 0.01f;  // metres per canvas unit
    bool billboard = false;    // face the camera instead of following the object's rotation
    // Billboards: metres the label is moved along the camera's right (x) and up (y), so it clears
    // a nearer one and stays whole on screen (set each frame by a WorldLabelLayout; 0 leaves it
    // where its object is).
    glm::vec2 billboardOffset{0.0f};
    // A small label over a moving character (a fighter's health bar): the layout keeps it within a
    // short reach of its object, and leaves it out for the frame when a crowd leaves it no free
    // place (hiddenByLayout; WorldCanvases skips it), so two never merge.
    bool crowdLabel = false;
    bool hiddenByLayout = false;

    void Awake() override;

    bool isRootCanvas() const;
    // Screen pixels per canvas unit (1 for world canvases).
    float ScaleFactor() const;
    // The canvas itself in canvas units: (0,0) to the screen size divided by ScaleFactor for screen
    // canvases, (0,0) to the world size for world ones.
    UiRect CanvasArea() const;

    // World canvases: the plane's rotation (the camera's when billboarding) and a canvas point
    // (canvas units, y down from the canvas's top-left corner) in world space.
    glm::quat WorldRotation(glm::quat cameraRotation) const;
    glm::vec3 CanvasToWorld(glm::vec2 canvasPoint, glm::quat cameraRotation = glm::quat(1, 0, 0, 0)) const;
    // CanvasToWorld with what all of a canvas's points share worked out once: for projecting
    // many corners of one canvas in a frame (the same sums, so the same points).
    struct WorldPlacement {
        glm::vec3 origin{0.0f};  // the object's position, lifted by billboardOffset
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::vec2 pivotPoint{0.0f};  // canvas point at the pivot
        float worldScale = 0.01f;
        glm::vec3 ToWorld(glm::vec2 canvasPoint) const;
    };
    WorldPlacement PlacementInWorld(glm::quat cameraRotation = glm::quat(1, 0, 0, 0)) const;

    // Shown widgets of this canvas in the order to draw them (reverse: the order to hit-test them).
    std::vector<RectTransform*> ElementsInDrawOrder() const;
    // The same widgets with their CanvasRect, resolved in one walk down the tree.
    struct Element {
        RectTransform* rect;
        UiRect canvasRect;
    };
    void ElementRectsInDrawOrder(std::vector<Element>& out) const;

    // Root screen canvases that are shown (active and enabled), bottom first: sortOrder
    // ascending, then creation order.
    static std::vector<Canvas*> ScreenCanvasesInDrawOrder(const Engine& engine);
    // Root world canvases that are shown (not hiddenByLayout), in creation order.
    static std::vector<Canvas*> WorldCanvases(const Engine& engine);
    // The scale factor of the match rule, for anything sized in reference pixels off a canvas.
    static float ScaleFor(glm::vec2 screenSize, glm::vec2 referenceResolution, float matchWidthOrHeight);

  private:
    std::uint64_t _serial;
};

}  // namespace driftwood::platform
