// FrontendFixture: a headless engine with the front-end's content, scenes and templates, and
// helpers to open a screen, find what is on it and tap its buttons as a player would.
#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "frontend/frontend_names.hpp"
#include "frontend/profile_models.hpp"
#include "frontend/user_manager.hpp"
#include "platform/content/content.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/storage/json.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/frontend/frontend_scenes.hpp"
#include "scenes/templates/item_templates.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::testing {

class FrontendFixture : public EngineFixture {
  protected:
    FrontendFixture() {
        _content = std::make_unique<platform::Content>(&signals());
        for (const char* file : {"frontend", "duel"}) {
            std::ifstream in(platform::Content::DefaultDirectory() / (std::string(file) + ".json"));
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_TRUE(_content->LoadText(file, text.str())) << "content/" << file << ".json does not load";
        }
        Wire();
    }

    // A restart of the app: same store, same registry, scenes registered again.
    void Restart() {
        RestartEngine();
        Wire();
    }

    void Wire(scenes::SceneSettings settings = {}) {
        engine().services().content = _content.get();
        scenes::RegisterItemTemplates(engine().resources());  // the duel's goods
        scenes::RegisterBareItemTemplates(engine().resources());
        scenes::RegisterFrontendScenes(engine(), settings);
    }

    platform::Content& content() { return *_content; }
    frontend::ProfileAssets assets() { return frontend::ProfileAssets::From(signals()); }

    // Opens a scene at once and runs its first frame (Start hooks).
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine().scenes().LoadScene(scene));
        RunFrames(1);
    }

    template <class T>
    T* Find() {
        return engine().FindObjectOfType<T>(true);
    }

    platform::GameObject* Object(const char* name) { return engine().Find(name); }

    // True when the button was there and took the tap.
    bool Tap(const char* buttonName) {
        platform::GameObject* o = engine().Find(buttonName);
        if (!o) return false;
        auto* button = o->GetComponent<platform::Button>();
        return button && button->Click();
    }

    platform::Json Saved(const char* key) {
        auto json = platform::ParseJson(prefs().GetString(key));
        return json ? *json : platform::Json();
    }

    // Saves a profile as a previous run would have.
    void SaveProfile(const std::string& name, int level, int exp, int cups, int matches, int version = 4) {
        prefs().SetInt("model_version", version);
        prefs().SetInt("match_count", matches);
        prefs().SetString("user", platform::Json{{"id", "device-1"}, {"name", name}}.dump());
        prefs().SetString("experience", platform::Json{{"level", level}, {"exp", exp}}.dump());
        prefs().SetString("league", platform::Json{{"cups", cups}}.dump());
    }

  private:
    std::unique_ptr<platform::Content> _content;
};

}  // namespace driftwood::testing
