// RectTransform: the layout rectangle of a widget, resolved against its parent's rectangle.
//
// Coordinates are y-down like the screen: anchors and pivot are normalised with (0,0) the top-left
// and (1,1) the bottom-right corner; a positive anchoredPosition.y moves the widget down. Sizes and
// positions are in canvas units (reference pixels of a 540×960 screen for screen canvases).
//
// The transform hierarchy is the layout hierarchy. The object's Transform carries the rest of the
// pose: its local position x,y IS the anchoredPosition (so a local-move tween moves a widget), its
// local scale x,y scales the rect about the pivot (children included), and its z rotation is for
// drawing only (hit tests use the unrotated rect). A widget's Transform world position means
// nothing; ask this component.
//
// Resolution (what ScreenRect computes), per axis, against the parent rect P:
//   size     = P.size * (anchorMax - anchorMin) + sizeDelta
//   pivotAt  = P.min + P.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   rect.min = pivotAt - size * pivot
// The parent is the nearest ancestor with a RectTransform; the root canvas's rect is the whole
// canvas. Nothing is cached: a rect always reflects the current fields.
//
// One per object: get it with RectTransform::Ensure(object) or a widget's rectTransform() (widgets
// add it when they wake), not with a second AddComponent, whose copy would be ignored.
#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "platform/objects/component.hpp"
#include "platform/ui/ui_rect.hpp"

namespace driftwood::platform {

class Canvas;

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The Transform's local position x,y.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // Presets. Anchor: anchors and pivot at one normalised point of the parent, e.g. {0.5,0} for
    // top centre, then the widget sits at `position` from it with `size`.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Fill the parent, inset by the given margins (canvas units).
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Full width of the parent, hanging from its top edge: the usual set-up of a list's content.
    void StretchTop(float height);

    // Resolved size in own units (before this object's and its parents' scale).
    glm::vec2 Size() const;
    void SetSizeAlongAxis(int axis, float size);

    // The rect in canvas units, with the scales of this object and its ancestors applied.
    UiRect CanvasRect() const;
    // The rect in screen pixels (canvas rect × the root canvas's scale factor). For a world canvas
    // this is the canvas rect: project its points with Canvas::CanvasToWorld.
    UiRect ScreenRect() const;
    // Screen pixels per own unit: multiply a font size or corner radius by it to draw.
    float ScreenScale() const;
    // Canvas units per own unit, per axis (product of the local scales up to the canvas).
    glm::vec2 CanvasScale() const;
    // Accumulated z rotation up to the canvas, radians; positive turns x toward y (clockwise on
    // screen). Hit tests ignore it.
    float RotationRadians() const;
    // What drawing does to this widget's screen points (homogeneous 2D): its own turn about its
    // pivot, then each turned ancestor's about that one's pivot, so a child off its parent's pivot
    // goes round with the parent. Identity when nothing up to the canvas is turned.
    glm::mat3 ScreenTurn() const;
    glm::vec2 TurnedScreenPoint(glm::vec2 screenPoint) const {
        return glm::vec2(ScreenTurn() * glm::vec3(screenPoint, 1.0f));
    }
    // The intersection of the clipping ancestors (scroll views) in screen pixels, if any clips.
    std::optional<UiRect> ScreenClipRect() const;

    // The pivot point in canvas units, and moving the widget (through anchoredPosition) so its pivot
    // lands on a canvas point: how to move a widget onto another one whatever their parents.
    glm::vec2 CanvasPivotPosition() const;
    void SetCanvasPivotPosition(glm::vec2 canvasPoint);
    // Moves by a distance measured in canvas units (converted to the parent's units).
    void MoveByCanvasDelta(glm::vec2 canvasDelta);
    // A canvas-unit distance in the units of anchoredPosition (the parent's child space).
    glm::vec2 CanvasToParentDelta(glm::vec2 canvasDelta) const;

    // Nearest Canvas on this object or an ancestor, and the outermost one (which sets the scale).
    Canvas* canvas() const;
    Canvas* rootCanvas() const;
    // False when a Canvas on this object or above is disabled (its widgets are neither drawn nor hit).
    bool OnEnabledCanvas() const;

    // Re-parents under `parent` (null: the top) as its last child. With keepCanvasPosition the widget
    // keeps its place on the canvas; otherwise it keeps its anchoredPosition. Use this rather than
    // Transform::SetParent, whose world-pose keeping does not know about anchors.
    void SetParent(RectTransform* parent, bool keepCanvasPosition = false);
    // Moves among its siblings (0 first; past the end = last). Drawing, hit order and vertical
    // layouts follow sibling order.
    void SetSiblingIndex(int index);
    int SiblingIndex() const;

    // The RectTransform of `object`, added when missing.
    static RectTransform& Ensure(GameObject& object);

    // Resolution details, public for the canvas, layouts and the renderer's own maths.
    struct Frame {
        glm::vec2 origin{0.0f};  // canvas point of own-unit (0,0)
        glm::vec2 scale{1.0f};   // canvas units per own unit
        glm::vec2 Apply(glm::vec2 local) const { return origin + scale * local; }
    };
    struct Resolved {
        UiRect local;  // own rect in own units (the parent's child space)
        Frame frame;   // own units -> canvas units, own scale included
    };
    Resolved Resolve() const;
    // The same, against the space the parent offers its children (what Resolve finds by walking
    // up): a walk down a tree resolves each widget once instead of once per descendant.
    Resolved ResolveIn(const Resolved& parentSpace) const;
    // CanvasRect of a resolved widget.
    static UiRect CanvasRectOf(const Resolved& resolved);
};

}  // namespace driftwood::platform
