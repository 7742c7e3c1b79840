// Sandbox scene: sea, deck with walls, a walking character, a trigger pad, a beacon on a
// routine, a scrolling sea tween, a few widgets and a chime.
#include "scenes/sandbox/sandbox_scene.hpp"

#include "platform/audio/audio_device.hpp"
#include "platform/audio/synth.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/floating_joystick.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "scenes/raft/raft_camera.hpp"
#include "scenes/sandbox/sandbox_follow_camera.hpp"
#include "scenes/sandbox/sandbox_pad.hpp"
#include "scenes/sandbox/sandbox_status.hpp"
#include "scenes/sandbox/sandbox_walker.hpp"
#include "scenes/ui/ui_factory.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// Builds a small playable deck out of primitive shapes and connects its parts. Sizes and speeds
// come from the content file through ReadValues, with the defaults in this struct behind them.
// BuildSandboxScene then works in order: sea, deck, pad, beacon, character, camera, widgets and
// status, since later parts take pointers or positions from earlier ones. The pad's visits lead to
// PlayChime, and the walker gets its joystick once the HUD exists. The layout constants serve both
// the widgets and SandboxSafeInsets, so the camera's framing follows the HUD.
struct SandboxValues {
    float speed = 4.0f;
    float radius = 0.35f;
    float deckWidth = 8.0f;
    float deckLength = 10.0f;
    float padSize = 1.6f;
    glm::vec3 padPosition{2.0f, 0.0f, 2.0f};
    double beatSeconds = 0.5;
};

SandboxValues ReadValues(const Content* content) {
    SandboxValues v;
    if (!content) return v;
    // Each read passes the field's present value as its fallback, so the defaults are written only
    // in the struct.
    v.speed = content->GetFloatOr("sandbox", "character.speed", v.speed);
    v.radius = content->GetFloatOr("sandbox", "character.radius", v.radius);
    v.deckWidth = content->GetFloatOr("sandbox", "deck.width", v.deckWidth);
    v.deckLength = content->GetFloatOr("sandbox", "deck.length", v.deckLength);
    v.padSize = content->GetFloatOr("sandbox", "pad.size", v.padSize);
    v.padPosition = content->GetOr<glm::vec3>("sandbox", "pad.position", v.padPosition);
    v.beatSeconds = content->GetFloatOr("sandbox", "beacon.blinkSeconds", static_cast<float>(v.beatSeconds));
    return v;
}

// The HUD's parts that the framing keeps clear, in reference pixels.
constexpr float SandboxTopBarHeight = 130.0f;
// Used for the button's place and for the bottom inset alike; separate numbers would let the deck
// slide under the button.
constexpr float SandboxHopMargin = 24.0f;
constexpr glm::vec2 SandboxHopSize{150.0f, 80.0f};

// The size goes to the renderer and not to the transform's scale, so children are placed in plain
// units: a seam at y 0.2 under the deck, whose centre is at -0.2, lies at 0, the deck's top. No
// collider is added; callers that need one add it to the returned object.
GameObject& AddSandboxShape(Engine& engine, Transform* parent, const char* name, Shape shape, glm::vec4 color,
                            glm::vec3 size, glm::vec3 position) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.AddComponent<MeshRenderer>(shape, MakeMaterial(name, color), size);
    return o;
}

// A two-note chime, made once; the sandbox plays it on each pad visit.
void PlayChime(Engine& engine) {
    AudioDevice* audio = engine.services().audio;
    if (!audio) return;
    static ClipId clip = 0;
    static AudioDevice* madeFor = nullptr;
    // The clip id belongs to the device that loaded it, so a different device gets a clip of its
    // own. madeFor is set last, after the clip is loaded.
    if (madeFor != audio) {
        Tone low{Waveform::Sine, 880.0f};
        low.seconds = 0.25;
        Tone high{Waveform::Sine, 1320.0f};
        high.seconds = 0.3;
        SynthBuffer a = RenderTone(low, {0.005, 0.08, 0.4f, 0.12});
        SynthBuffer b = RenderTone(high, {0.005, 0.08, 0.4f, 0.15});
        MixInto(a, b, 0.09);
        Normalize(a, 0.6f);
        clip = audio->LoadClip(a, {}, "sandbox_chime");
        madeFor = audio;
    }
    VoiceId voice = audio->CreateVoice(clip);
    audio->Play(voice);
}

}  // namespace

ScreenInsets SandboxSafeInsets() {
    // The raft's margins at the sides; the top bar above, the Hop button over the banner below.
    ScreenInsets insets = RaftSafeInsets();
    const glm::vec2 screen = ScreenLayout::Reference;
    // Insets are fractions of the reference height, hence the division. The top keeps 130 + 8 =
    // 138 pixels clear, the bottom 24 + 80 + 8 = 112 above the banner strip. The sides stay as the
    // raft has them.
    insets.top = (SandboxTopBarHeight + 8.0f) / screen.y;
    insets.bottom = (ScreenLayout::BannerStripHeight + SandboxHopMargin + SandboxHopSize.y + 8.0f) / screen.y;
    return insets;
}

void BuildSandboxScene(Engine& engine, const SceneSettings&) {
    const SandboxValues v = ReadValues(engine.services().content);

    engine.CreateObject("EventSystem").AddComponent<EventSystem>();

    // Sea with a slowly scrolling surface: a tween at work.
    GameObject& sea = AddSandboxShape(engine, nullptr, "Sea", Shape::Plane, {0.12f, 0.45f, 0.62f, 1.0f},
                                      {120, 1, 120}, {0, -0.3f, 0});
    auto& seaRenderer = *sea.GetComponent<MeshRenderer>();
    seaRenderer.material->surfaceNoise = true;
    seaRenderer.castShadow = false;
    // Linear easing keeps the speed even where one pass meets the next, and incremental loops
    // carry on from the offset reached instead of jumping back.
    Tweens::TextureOffset(seaRenderer, "_SurfaceNoise", {1.0f, 0.6f}, 20.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);

    // Deck: planks and four walls that keep the character aboard.
    GameObject& deck = AddSandboxShape(engine, nullptr, "Deck", Shape::Box, {0.62f, 0.44f, 0.27f, 1.0f},
                                       {v.deckWidth, 0.4f, v.deckLength}, {0, -0.2f, 0});
    deck.GetComponent<MeshRenderer>()->castShadow = false;
    for (int i = 1; i < 5; ++i) {
        // Four seams mark five equal planks: with a length of 10 they lie at z -3, -1, 1 and 3.
        float z = -v.deckLength / 2 + v.deckLength * static_cast<float>(i) / 5.0f;
        AddSandboxShape(engine, &deck.transform(), "Seam", Shape::Box, {0.5f, 0.34f, 0.2f, 1.0f},
                        {v.deckWidth, 0.02f, 0.05f}, {0, 0.2f, z})
            .GetComponent<MeshRenderer>()
            ->castShadow = false;
    }
    const float halfW = v.deckWidth / 2, halfL = v.deckLength / 2;
    struct Wall {
        glm::vec3 position, size;
    };
    // Each wall is centred on the deck's edge, so half its 0.2 thickness lies inside: at width 8
    // the inner faces are at x 3.9 and -3.9. The drawn shape and the collider take the same size.
    for (Wall w : {Wall{{0, 0.3f, halfL}, {v.deckWidth, 0.6f, 0.2f}},
                   Wall{{0, 0.3f, -halfL}, {v.deckWidth, 0.6f, 0.2f}},
                   Wall{{halfW, 0.3f, 0}, {0.2f, 0.6f, v.deckLength}},
                   Wall{{-halfW, 0.3f, 0}, {0.2f, 0.6f, v.deckLength}}}) {
        GameObject& wall = AddSandboxShape(engine, nullptr, "Rail", Shape::Box, {0.45f, 0.3f, 0.18f, 1.0f},
                                           w.size, w.position);
        wall.AddComponent<BoxCollider>(w.size);
    }

    // The trigger pad.
    GameObject& padObject =
        AddSandboxShape(engine, nullptr, "Pad", Shape::Box, {0.25f, 0.35f, 0.45f, 1.0f},
                        {v.padSize, 0.06f, v.padSize}, v.padPosition + glm::vec3(0, 0.03f, 0));
    padObject.GetComponent<MeshRenderer>()->castShadow = false;
    // The trigger is 1 high although the pad is drawn only 0.06 high, so it reaches up to the
    // character's collider.
    padObject.AddComponent<BoxCollider>(glm::vec3(v.padSize, 1.0f, v.padSize), true);
    SandboxPad& pad = padObject.AddComponent<SandboxPad>();
    // The material is shared with the renderer, so a colour the pad sets is the colour drawn.
    pad.material = padObject.GetComponent<MeshRenderer>()->material;
    pad.onVisit = [&engine] { PlayChime(engine); };

    // The beacon on its routine.
    GameObject& mast = AddSandboxShape(engine, nullptr, "Mast", Shape::Cylinder, {0.4f, 0.28f, 0.16f, 1.0f},
                                       {0.15f, 2.4f, 0.15f}, {-halfW + 0.6f, 1.2f, halfL - 0.6f});
    GameObject& lamp = AddSandboxShape(engine, &mast.transform(), "Beacon", Shape::Sphere,
                                       {1.0f, 0.85f, 0.2f, 1.0f}, {0.45f, 0.45f, 0.45f}, {0, 1.35f, 0});

    // The character: a body and a head, walking under the joystick.
    GameObject& character = engine.CreateObject("Character");
    // The pad reacts to this tag.
    character.tag = "Player";
    character.transform().SetPosition({-1.5f, 0.0f, -2.0f});
    AddSandboxShape(engine, &character.transform(), "Body", Shape::Capsule, {0.95f, 0.42f, 0.25f, 1.0f},
                    {0.6f, 1.0f, 0.6f}, {0, 0.55f, 0});
    AddSandboxShape(engine, &character.transform(), "Head", Shape::Sphere, {0.98f, 0.82f, 0.66f, 1.0f},
                    {0.42f, 0.42f, 0.42f}, {0, 1.28f, 0});
    // The cone is turned to point along +z, which shows where the character faces.
    AddSandboxShape(engine, &character.transform(), "Nose", Shape::Cone, {0.98f, 0.7f, 0.55f, 1.0f},
                    {0.12f, 0.18f, 0.12f}, {0, 1.28f, 0.24f})
        .transform()
        .SetLocalEulerDegrees({90, 0, 0});
    Rigidbody& body = character.AddComponent<Rigidbody>();
    body.drag = 0.0f;
    character.AddComponent<SphereCollider>(v.radius);
    SandboxWalker& walker = character.AddComponent<SandboxWalker>();
    walker.speed = v.speed;

    // Camera above and behind, following as far as keeping the whole deck, the pad and the
    // beacon clear of the top bar, the Hop button and the banner strip allows.
    GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.AddComponent<Camera>();
    SandboxFollowCamera& follow = cameraObject.AddComponent<SandboxFollowCamera>();
    follow.target = &character;
    // The lamp is a child of the mast, so its world position is needed here, not the local one.
    const glm::vec3 beacon = lamp.transform().Position();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the signs of x, y and z, which gives all eight corners of a
        // box: i = 5 is (1, -1, 1).
        const glm::vec3 corner{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        // The deck's box reaches from y -0.4 to 0.6, from the planks' underside to the top of the
        // walls, and the extra 0.1 at the sides takes in the walls' outer halves. The beacon's box
        // of 0.25 each way holds its sphere of radius 0.225.
        follow.frameArea.push_back(glm::vec3(0.0f, 0.1f, 0.0f) +
                                   corner * glm::vec3(halfW + 0.1f, 0.5f, halfL + 0.1f));
        follow.frameArea.push_back(beacon + corner * 0.25f);
    }
    follow.safeInsets = SandboxSafeInsets();

    // Widgets: title, status line, a hop button, and the joystick.
    Canvas& hud = ui::MakeScreenCanvas(engine, "Hud");
    ui::MakePanel(hud.gameObject(), "TopBar", {0.05f, 0.1f, 0.16f, 0.7f}, {0.5f, 0.0f}, {0, 0},
                  {540, SandboxTopBarHeight}, 0.0f);
    Text& title = ui::MakeText(hud.gameObject(), "Title", "Sandbox", 40, {0.5f, 0.0f}, {0, 12}, {500, 56});
    title.bold = true;
    Text& status = ui::MakeText(hud.gameObject(), "Status", "", 26, {0.5f, 0.0f}, {0, 70}, {500, 40},
                                {0.85f, 0.95f, 1.0f, 1.0f});
    // Above the banner's strip at the bottom of the screen.
    Button& hop = ui::MakeButton(hud.gameObject(), "HopButton", "Hop", {1.0f, 1.0f},
                                 {-SandboxHopMargin, -SandboxHopMargin - ScreenLayout::BannerStripHeight},
                                 SandboxHopSize, {0.95f, 0.55f, 0.2f, 1.0f});
    // The listener belongs to the button, so it holds a Ref and tests it in case the character is
    // gone.
    Ref<GameObject> characterRef(&character);
    hop.AddListener([characterRef] {
        if (!characterRef) return;
        Transform& t = characterRef->transform();
        GameObject* bodyPart = t.Find("Body") ? &t.Find("Body")->gameObject() : nullptr;
        // Only the body's shape is pulsed; the character's own transform, which carries the
        // collider and the walker, is left alone.
        if (bodyPart) Tweens::ScalePulse(bodyPart->transform(), {1.25f, 0.8f, 1.25f}, {1, 1, 1}, 0.08f, 0.2f);
    });
    FloatingJoystick& stick = hud.gameObject().AddComponent<FloatingJoystick>();
    // Set only now because the stick sits on the HUD, which is built after the character. Without
    // a joystick the walker steers by the engine's input.
    walker.joystick = &stick;

    SandboxStatus& beat = engine.CreateObject("Beat").AddComponent<SandboxStatus>();
    beat.beatSeconds = v.beatSeconds;
    // The lamp's own material, so the blink shows on the lamp itself.
    beat.beacon = lamp.GetComponent<MeshRenderer>()->material;
    beat.text = &status;
    beat.pad = &pad;
}

}  // namespace driftwood::scenes
