// What the player sees of the raft at 540×960 under the autopilot: every building stands inside
// the screen and clear of the banner strip, whatever the player does; the slots still empty
// would too; text in the world (prices, order counts, "MAX") is large enough to read, and the
// order badges of moored ships are whole on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "autopilot/autoplay_settings.hpp"
#include "battle/battle_flow.hpp"
#include "battle/enemy_crew_controller.hpp"
#include "battle/enemy_raft_controller.hpp"
#include "characters/crew_controller.hpp"
#include "characters/custom_camera_follow.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "economy/client_controller.hpp"
#include "economy/store_controller.hpp"
#include "game/game_manager.hpp"
#include "platform/camera/camera_brain.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/rendering/camera.hpp"
#include "platform/rendering/camera_projection.hpp"
#include "platform/rendering/mesh_renderer.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen_layout.hpp"
#include "platform/ui/text.hpp"
#include "scenes/raft/battle_setup.hpp"
#include "scenes/raft/battle_status_setup.hpp"
#include "scenes/raft/edge_pointers.hpp"
#include "scenes/raft/raft_camera.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::ScreenLayout::Reference;

class RaftViewTest : public EngineFixture {
  protected:
    RaftViewTest() : content(&signals()) {
        loaded = content.LoadDirectory(platform::Content::DefaultDirectory());
        engine().services().content = &content;
        engine().input().screenSize = Reference;
        scenes::RegisterScenes(engine(), autopilot::AutoplaySettings());
    }
    ~RaftViewTest() override {
        engine().DestroyAllObjects();
        engine().services().content = nullptr;
    }

    platform::CameraProjection View() {
        for (const platform::Camera* camera : engine().FindObjectsOfType<platform::Camera>())
            if (camera->enabled()) return platform::CameraProjection::Of(*camera, Reference);
        ADD_FAILURE() << "the raft has no camera";
        return {};
    }

    // Screen points of a renderer's box corners (capsules and spheres fit in theirs).
    static std::vector<glm::vec3> Corners(const platform::MeshRenderer& r) {
        const glm::mat4 m = glm::translate(r.transform().LocalToWorld(), r.offset);
        std::vector<glm::vec3> out;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
            out.push_back(glm::vec3(m * glm::vec4(c * r.size, 1.0f)));
        }
        return out;
    }

    // World texts drawn smaller than the game's 22 px rule, with their size; and order badges of
    // moored ships that stick out of the screen.
    std::vector<std::string> SmallOrCutWorldText(const std::vector<const platform::GameObject*>& moored) {
        const platform::CameraProjection view = View();
        glm::quat cameraRotation{1, 0, 0, 0};
        for (const platform::Camera* camera : engine().FindObjectsOfType<platform::Camera>())
            if (camera->enabled()) cameraRotation = camera->transform().Rotation();
        std::vector<std::string> problems;
        for (platform::Canvas* canvas : platform::Canvas::WorldCanvases(engine())) {
            if (!canvas->gameObject().activeInHierarchy()) continue;
            bool onMooredShip = false;
            for (const platform::GameObject* ship : moored)
                for (const platform::Transform* t = &canvas->transform(); t; t = t->Parent())
                    onMooredShip = onMooredShip || &t->gameObject() == ship;
            for (const platform::RectTransform* r : canvas->ElementsInDrawOrder()) {
                const platform::UiRect c = r->CanvasRect();
                const auto top = view.WorldToScreen(canvas->CanvasToWorld(c.min, cameraRotation));
                const auto low =
                    view.WorldToScreen(canvas->CanvasToWorld(c.min + glm::vec2(0, c.size.y), cameraRotation));
                const auto right = view.WorldToScreen(canvas->CanvasToWorld(c.max(), cameraRotation));
                if (!top || !low || !right || c.size.y <= 0.0f) continue;
                const auto* text = r->gameObject().GetComponent<platform::Text>();
                if (text && text->enabled() && !text->text.empty()) {
                    const float pixels =
                        text->fontSize * r->ScreenScale() * glm::length(*low - *top) / c.size.y;
                    if (pixels < 22.0f)
                        problems.push_back("\"" + text->text + "\" " + std::to_string(pixels) + " px");
                }
                // Whole on screen while its ship is in view (the queue head's arrow stands for the others).
                const auto anchor = view.WorldToScreen(canvas->transform().Position());
                const bool shipInView = anchor && anchor->x >= 0.0f && anchor->x <= Reference.x &&
                                        anchor->y >= 0.0f && anchor->y <= Reference.y;
                // The canvas's own rect draws nothing: only its widgets count.
                if (onMooredShip && shipInView && &r->gameObject() != &canvas->gameObject())
                    for (glm::vec2 p : {*top, *low, *right})
                        if (p.x < 0.0f || p.x > Reference.x || p.y < 0.0f || p.y > Reference.y) {
                            problems.push_back("badge off screen: " + r->gameObject().name + " at (" +
                                               std::to_string(static_cast<int>(p.x)) + "," +
                                               std::to_string(static_cast<int>(p.y)) + ")");
                            break;
                        }
            }
        }
        return problems;
    }

    // Screen rectangles of the badges that float over the deck (every billboard canvas: prices,
    // orders, "MAX", recipes), one per canvas: the union of its drawn elements.
    struct Badge {
        std::string name;
        glm::vec2 min, max;
        // Carried by a walking character (its bag's full sign): it passes over every badge on the way.
        bool carried = false;
        bool anchorInView = false;  // the point the badge hangs from is on screen
    };
    std::vector<Badge> BadgesOnScreen() {
        const platform::CameraProjection view = View();
        glm::quat cameraRotation{1, 0, 0, 0};
        for (const platform::Camera* camera : engine().FindObjectsOfType<platform::Camera>())
            if (camera->enabled()) cameraRotation = camera->transform().Rotation();
        std::vector<Badge> badges;
        for (platform::Canvas* canvas : platform::Canvas::WorldCanvases(engine())) {
            if (!canvas->billboard || !canvas->gameObject().activeInHierarchy()) continue;
            // Faded out (a fighter's health bar away from a battle): not drawn.
            if (const auto* group = canvas->gameObject().GetComponent<platform::CanvasGroup>())
                if (group->alpha <= 0.01f) continue;
            Badge b{canvas->gameObject().name, glm::vec2(1e9f), glm::vec2(-1e9f)};
            if (const platform::Transform* parent = canvas->transform().Parent())
                b.name = parent->gameObject().name + "/" + b.name;
            for (const platform::Transform* up = canvas->transform().Parent(); up; up = up->Parent())
                if (up->gameObject().GetComponent<characters::CrewController>()) b.carried = true;
            for (const platform::RectTransform* r : canvas->ElementsInDrawOrder()) {
                if (&r->gameObject() == &canvas->gameObject() || !r->gameObject().activeInHierarchy())
                    continue;
                const platform::UiRect c = r->CanvasRect();
                for (glm::vec2 corner :
                     {c.min, c.max(), glm::vec2(c.min.x, c.max().y), glm::vec2(c.max().x, c.min.y)})
                    if (const auto p = view.WorldToScreen(canvas->CanvasToWorld(corner, cameraRotation))) {
                        b.min = glm::min(b.min, *p);
                        b.max = glm::max(b.max, *p);
                    }
            }
            if (const auto at = view.WorldToScreen(canvas->transform().Position()))
                b.anchorInView =
                    at->x >= 0.0f && at->x <= Reference.x && at->y >= 0.0f && at->y <= Reference.y;
            if (b.min.x < b.max.x) badges.push_back(b);
        }
        return badges;
    }

    static std::string Describe(const Badge& b) {
        auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
        return "(" + n(b.min.x) + "," + n(b.min.y) + ")-(" + n(b.max.x) + "," + n(b.max.y) + ")";
    }

    // How tall a character stands on screen: its meshes from the lowest to the highest point.
    float ScreenHeight(const platform::GameObject& character) {
        const platform::CameraProjection view = View();
        float lo = 1e9f, hi = -1e9f;
        for (const auto* r : character.GetComponentsInChildren<platform::MeshRenderer>()) {
            if (!r->enabled()) continue;
            for (const glm::vec3& corner : Corners(*r))
                if (const auto p = view.WorldToScreen(corner))
                    lo = std::min(lo, p->y), hi = std::max(hi, p->y);
        }
        return hi - lo;
    }

    bool InBattle() const {
        auto* gm = game::GameManager::Instance;
        const battle::BattleFlow* flow = gm ? gm->battleFlow.Get() : nullptr;
        return flow && (flow->battleRunning() || flow->isTargetSelected);
    }

    platform::Content content;
    bool loaded = false;
};

// While farming the camera follows the sailor close: he reads large, inside the part of the screen
// the HUD and the banner leave, with the raft filling that part from top to bottom; a ship at the
// head of a store's queue that the view leaves out gets an arrow on the screen's edge.
TEST_F(RaftViewTest, FarmingFollowsTheSailorCloseWithTheRaftFillingTheScreen) {
    ASSERT_TRUE(loaded) << ::testing::PrintToString(content.Errors());
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    RunFrames(1);
    auto* follow = engine().FindObjectOfType<characters::CustomCameraFollow>();
    ASSERT_NE(follow, nullptr);
    ASSERT_GT(follow->closeDistance, 0.0f);
    auto* brain = follow->gameObject().GetComponent<platform::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    auto* pointers = engine().FindObjectOfType<scenes::EdgePointers>();
    ASSERT_NE(pointers, nullptr);
    const float top = platform::ScreenLayout::Reference.y * scenes::RaftSafeInsets().top;
    const float bottom = platform::ScreenLayout::BannerStripTop;

    for (double moment : {2.0, 40.0, 150.0, 240.0}) {
        RunFor(moment - engine().time().time);
        // A new unlock point takes the view for a moment (a shot of its own), and a battle for longer
        // (its wide shot): judge the framing after them, once the follow has caught up.
        ASSERT_TRUE(RunUntil([&] { return !brain->IsControlling() && !InBattle(); }, 60.0));
        RunFor(1.5);
        if (brain->IsControlling() || InBattle()) continue;
        SCOPED_TRACE("at " + std::to_string(engine().time().time) + " s");
        const platform::GameObject& sailor = game::GameManager::Instance->owner->gameObject();
        EXPECT_GE(ScreenHeight(sailor), 60.0f);
        const platform::CameraProjection view = View();
        const glm::vec3 at = sailor.transform().Position();
        const auto feet = view.WorldToScreen(at);
        ASSERT_TRUE(feet);
        EXPECT_GT(feet->x, 0.0f);
        EXPECT_LT(feet->x, Reference.x);
        EXPECT_GT(feet->y, top);
        EXPECT_LT(feet->y, bottom);
        // The deck runs from under the HUD to the banner (or past them) in the sailor's column.
        const auto far = view.WorldToScreen({at.x, 0.0f, 8.4f}),
                   near = view.WorldToScreen({at.x, 0.0f, -8.4f});
        ASSERT_TRUE(far && near);
        EXPECT_LT(far->y, top + 70.0f);
        EXPECT_GT(near->y, bottom - 70.0f);
        // Every queue head out of view has its arrow.
        int out = 0;
        for (const auto* store : engine().FindObjectsOfType<economy::StoreController>())
            if (const auto* head = store->FirstClient()) {
                const auto p = view.WorldToScreen(head->transform().Position() + glm::vec3(0, 1, 0));
                if (!p || p->x < 0.0f || p->x > Reference.x || p->y < top + pointers->edgeMargin ||
                    p->y > Reference.y * (1.0f - scenes::RaftSafeInsets().bottom) - pointers->edgeMargin)
                    ++out;
            }
        EXPECT_EQ(pointers->Showing(), std::min(out, static_cast<int>(pointers->pointers.size())));
        // Each arrow's head is drawn on its disc's rim on the side of a ship it stands for, turned
        // the same way (a head left on one side of the disc read as pointing at the deck).
        for (const auto& disc : pointers->pointers) {
            if (!disc || !disc->gameObject().activeInHierarchy()) continue;
            const auto* head = disc->gameObject().transform().Find("Head");
            ASSERT_NE(head, nullptr);
            const auto& headRect = *head->gameObject().GetComponent<platform::RectTransform>();
            const platform::UiRect d = disc->ScreenRect(), h = headRect.ScreenRect();
            const glm::vec2 centre = disc->TurnedScreenPoint(d.center());
            const glm::vec2 outward = headRect.TurnedScreenPoint(h.center()) - centre;
            const glm::vec2 apex = headRect.TurnedScreenPoint({h.center().x, h.min.y}) - centre;
            const float turned = disc->RotationRadians();
            const glm::vec2 pointing{std::cos(turned), std::sin(turned)};
            EXPECT_GT(glm::length(outward), 0.4f * d.size.x) << "the head sits on the rim";
            EXPECT_GT(glm::dot(glm::normalize(outward), pointing), 0.99f)
                << "the head sits on the side the disc points to";
            EXPECT_GT(glm::dot(glm::normalize(apex - outward), pointing), 0.99f) << "its point faces out";
            float best = -1.0f;
            for (const auto* store : engine().FindObjectsOfType<economy::StoreController>())
                if (const auto* ship = store->FirstClient())
                    if (const auto p = view.WorldToScreen(ship->transform().Position() + glm::vec3(0, 1, 0)))
                        best = std::max(best, glm::dot(pointing, glm::normalize(*p - centre)));
            EXPECT_GT(best, 0.9f) << "the disc points at a ship out of view";
        }
    }
    EXPECT_FALSE(game::GameManager::Instance->dataManager->store.list.empty()) << "the run got to the store";
}

TEST_F(RaftViewTest, WorldTextIsLargeEnoughAndOrderBadgesAreWholeOnScreen) {
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    int mooredSeen = 0;
    for (double moment : {3.0, 60.0, 120.0, 180.0}) {
        RunFor(moment - engine().time().time);
        ASSERT_TRUE(RunUntil([&] { return !InBattle(); }, 60.0));
        SCOPED_TRACE("at " + std::to_string(engine().time().time) + " s");
        // Ships that keep still for a moment are moored in the queue (the others sail in or away).
        std::vector<std::pair<const platform::GameObject*, glm::vec3>> ships;
        for (const auto* client : engine().FindObjectsOfType<economy::ClientController>())
            ships.emplace_back(&client->gameObject(), client->transform().Position());
        RunFor(0.3);
        std::vector<const platform::GameObject*> moored;
        for (const auto& [ship, was] : ships)
            if (glm::length(ship->transform().Position() - was) < 0.01f) moored.push_back(ship);
        mooredSeen += static_cast<int>(moored.size());
        EXPECT_EQ(SmallOrCutWorldText(moored), std::vector<std::string>{});
    }
    EXPECT_GT(mooredSeen, 0) << "some ship was moored at one of the moments";
}

// A new unlock point takes the view for a moment: the shot comes closer, level with the point,
// and keeps both rails in view from the point's row to the back of the deck.
TEST_F(RaftViewTest, AnUnlockPointsFocusShotKeepsBothRailsInView) {
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    auto* brain = engine().FindObjectOfType<platform::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    ASSERT_TRUE(RunUntil([&] { return brain->IsControlling(); }, 30.0)) << "the first point takes the view";
    RunFor(0.6);  // blended in
    ASSERT_TRUE(brain->IsControlling());
    const platform::VirtualCamera* shot = nullptr;
    for (const auto* c : engine().FindObjectsOfType<platform::VirtualCamera>())
        if (c->gameObject().name == "FocusCamera" && c->IsActiveAndEnabled()) shot = c;
    ASSERT_NE(shot, nullptr);
    const float pointZ = shot->transform().Parent()->Position().z;
    const platform::CameraProjection view = View();
    std::vector<std::string> outside;
    for (float z : {pointZ, 8.4f})
        for (float x : {-6.4f, 6.4f}) {
            const auto p = view.WorldToScreen({x, 0.5f, z});
            if (!p || p->x < 0.0f || p->x > Reference.x || p->y < 0.0f ||
                p->y > platform::ScreenLayout::BannerStripTop)
                outside.push_back("(" + std::to_string(x) + ", " + std::to_string(z) + ")");
        }
    EXPECT_EQ(outside, std::vector<std::string>{});
}

// Late in a run the deck holds every building, the hired crew and two stores' queues: no floating
// badge covers another, each whose building or ship is in view is whole on screen (the close
// camera slides over the raft, so the others come and go at the edges), and their text is large
// enough.
TEST_F(RaftViewTest, BadgesNeitherOverlapNorLeaveTheScreenLateInARun) {
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    auto* brain = engine().FindObjectOfType<platform::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    int checked = 0;
    for (double moment : {240.0, 300.0, 420.0}) {
        RunFor(moment - engine().time().time);
        ASSERT_TRUE(RunUntil([&] { return !brain->IsControlling() && !InBattle(); }, 60.0));
        SCOPED_TRACE("at " + std::to_string(engine().time().time) + " s");
        const std::vector<Badge> badges = BadgesOnScreen();
        std::vector<std::string> problems;
        for (std::size_t i = 0; i < badges.size(); ++i) {
            const Badge& a = badges[i];
            if (a.anchorInView && (a.min.x < -0.5f || a.max.x > Reference.x + 0.5f))
                problems.push_back("cut at the side: " + a.name + " " + Describe(a));
            for (std::size_t j = i + 1; j < badges.size(); ++j) {
                const Badge& b = badges[j];
                if (a.carried || b.carried) continue;
                if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
                    problems.push_back(a.name + " " + Describe(a) + " over " + b.name + " " + Describe(b));
            }
        }
        EXPECT_EQ(problems, std::vector<std::string>{});
        // With every sign up and the view at its farthest, world text still reads (22 px).
        EXPECT_EQ(SmallOrCutWorldText({}), std::vector<std::string>{});
        checked += static_cast<int>(badges.size());
    }
    EXPECT_GT(checked, 6) << "the run got far enough to have badges on the deck";
}

// In a fight the wide shot takes both decks and leaves the sea lanes at the screen's edge: no
// badge shows cut there (the queues' badges wait for the fight to end), and the fighters' bars
// and the treasure count are whole on screen.
TEST_F(RaftViewTest, NoBadgeIsCutAtTheScreenEdgeDuringABattle) {
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    ASSERT_TRUE(RunUntil([&] { return game::GameManager::Instance->battleFlow->battleRunning(); }, 900.0))
        << "the autopilot starts a battle";
    // Once the enemy raft has come alongside and the wide shot has settled.
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto* enemy = engine().FindObjectOfType<battle::EnemyRaftController>();
            return enemy && glm::length(enemy->transform().Position() - scenes::kBattleParkPoint) < 0.05f;
        },
        60.0));
    RunFor(1.0);
    ASSERT_TRUE(game::GameManager::Instance->battleFlow->battleRunning());
    std::vector<std::string> cut;
    const std::vector<Badge> badges = BadgesOnScreen();
    for (const Badge& b : badges)
        if (b.min.x < -0.5f || b.min.y < -0.5f || b.max.x > Reference.x + 0.5f ||
            b.max.y > Reference.y + 0.5f)
            cut.push_back(b.name + " " + Describe(b));
    EXPECT_EQ(cut, std::vector<std::string>{});
    EXPECT_FALSE(badges.empty()) << "the fighters' health bars show";
    // Close enough to read: every fighter on either deck stands 40 px or more.
    std::vector<std::string> small;
    for (const auto* enemy : engine().FindObjectsOfType<battle::EnemyCrewController>())
        if (const float h = ScreenHeight(enemy->gameObject()); h < 40.0f)
            small.push_back(enemy->gameObject().name + " " + std::to_string(h) + " px");
    for (const auto& record : game::GameManager::Instance->dataManager->crew.list)
        if (const auto* crew = record->crewData.view.Get())
            if (const float h = ScreenHeight(crew->gameObject()); h < 40.0f)
                small.push_back(crew->gameObject().name + " " + std::to_string(h) + " px");
    EXPECT_EQ(small, std::vector<std::string>{});
}

// Late in a run six and more fighters meet on the enemy deck: through the melee no two fighters'
// bars (nor a bar and the treasure count) cover each other, each stays by its fighter, and most
// fighters' bars show.
TEST_F(RaftViewTest, FightersBarsStayByThemAndApartInALateMelee) {
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    RunFor(1500.0);
    ASSERT_TRUE(RunUntil([&] { return game::GameManager::Instance->battleFlow->battleRunning(); }, 600.0));
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto* enemy = engine().FindObjectOfType<battle::EnemyRaftController>();
            return enemy && glm::length(enemy->transform().Position() - scenes::kBattleParkPoint) < 0.05f;
        },
        60.0));
    RunFor(3.0);  // the crews meet
    std::vector<std::string> merged;
    int bars = 0, fighters = 0;
    for (int sample = 0; sample < 8 && game::GameManager::Instance->battleFlow->battleRunning(); ++sample) {
        RunFor(0.5);
        const std::vector<Badge> now = BadgesOnScreen();
        for (std::size_t i = 0; i < now.size(); ++i) {
            const Badge& a = now[i];
            bars += a.name.find("HealthBar") != std::string::npos;
            for (std::size_t j = i + 1; j < now.size(); ++j) {
                const Badge& b = now[j];
                if (a.carried || b.carried) continue;
                if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
                    merged.push_back(a.name + " " + Describe(a) + " over " + b.name + " " + Describe(b));
            }
        }
        // A bar stays by its fighter: at most about two of its own heights up and half its width
        // aside (a column of bars climbing over each other lost who was who).
        for (const platform::Canvas* canvas : platform::Canvas::WorldCanvases(engine())) {
            const platform::Transform* parent = canvas->transform().Parent();
            if (!parent || parent->gameObject().name.find("HealthBar") == std::string::npos) continue;
            const glm::vec2 size =
                canvas->GetComponent<platform::RectTransform>()->sizeDelta * canvas->worldScale;
            if (std::abs(canvas->billboardOffset.x) > 0.5f * size.x + 0.1f ||
                canvas->billboardOffset.y < -0.01f || canvas->billboardOffset.y > 2.25f * size.y + 0.15f)
                merged.push_back("bar away from its fighter: " + std::to_string(canvas->billboardOffset.x) +
                                 "," + std::to_string(canvas->billboardOffset.y) + " m");
        }
        for (const auto* enemy : engine().FindObjectsOfType<battle::EnemyCrewController>())
            fighters += !enemy->IsDead();
        fighters += static_cast<int>(game::GameManager::Instance->dataManager->crew.list.size());
    }
    EXPECT_EQ(merged, std::vector<std::string>{});
    EXPECT_GT(bars, fighters / 2) << bars << " bars shown for " << fighters << " fighters";
}

// The fight's wide shot keeps both decks whole inside the screen, clear of the HUD and the banner.
TEST_F(RaftViewTest, BattleWideShotFramesBothRafts) {
    ASSERT_TRUE(engine().scenes().LoadScene("raft"));
    RunFrames(1);
    const platform::VirtualCamera* shot = nullptr;
    for (const auto* c : engine().FindObjectsOfType<platform::VirtualCamera>(true))
        if (c->gameObject().name == "BattleWideCamera") shot = c;
    ASSERT_NE(shot, nullptr);
    const platform::Camera* camera = engine().FindObjectOfType<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    platform::CameraPose base;
    base.fieldOfView = camera->fieldOfViewDegrees;
    const platform::CameraPose pose = shot->Evaluate(base);
    const auto view = platform::CameraProjection::Make(pose.position, pose.rotation, pose.fieldOfView, 0.3f,
                                                       500.0f, Reference);
    int outside = 0;
    for (const auto& [lo, hi] : scenes::BattleDecks())
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            const auto p = view.WorldToScreen(corner);
            if (!p || p->x < 0.0f || p->x > Reference.x ||
                p->y < scenes::kBattleStripTop + scenes::kBattleStripHeight ||
                p->y > platform::ScreenLayout::BannerStripTop)
                ++outside;
        }
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace driftwood::testing
