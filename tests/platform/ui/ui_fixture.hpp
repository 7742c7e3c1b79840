// UiFixture: a headless engine with an event system and helpers to build widgets and touch them.
#pragma once
#include <string>

#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {

class UiFixture : public EngineFixture {
  protected:
    UiFixture() {
        // First, so its Update runs before the widgets' as in a scene.
        events = &engine().CreateObject("EventSystem").AddComponent<platform::EventSystem>();
    }

    platform::Input& input() { return engine().input(); }

    platform::Canvas& MakeCanvas(int sortOrder = 0, std::string name = "Canvas") {
        platform::Canvas& c = engine().CreateObject(std::move(name)).AddComponent<platform::Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    // An object with a RectTransform placed by anchor/pivot point `anchor`.
    platform::RectTransform& MakeRect(platform::Component& parent, std::string name, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size) {
        return MakeRect(parent.gameObject(), std::move(name), anchor, position, size);
    }
    platform::RectTransform& MakeRect(platform::GameObject& parent, std::string name, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size) {
        platform::GameObject& o = engine().CreateObject(std::move(name), &parent.transform());
        platform::RectTransform& r = platform::RectTransform::Ensure(o);
        r.Place(anchor, position, size);
        return r;
    }

    // A button with its image centred at `center` (canvas units from the top-left), counting its clicks.
    platform::Button& MakeButton(platform::Component& parent, std::string name, glm::vec2 center,
                                 glm::vec2 size, int& clicks) {
        platform::RectTransform& r = MakeRect(parent, std::move(name), {0.0f, 0.0f}, center, size);
        r.pivot = {0.5f, 0.5f};
        r.gameObject().AddComponent<platform::Image>();
        platform::Button& b = r.gameObject().AddComponent<platform::Button>();
        b.AddListener([&clicks] { ++clicks; });
        return b;
    }

    // Each touch helper writes Input and runs one frame, as the window backend would.
    void Press(glm::vec2 at) {
        input().PointerDown(at);
        RunFrames(1);
    }
    void Move(glm::vec2 to) {
        input().PointerMove(to);
        RunFrames(1);
    }
    void Release() {
        input().PointerUp();
        RunFrames(1);
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release();
    }

    platform::EventSystem* events = nullptr;
};

}  // namespace driftwood::testing
