// Resources: templates, sprites and texts registered by name (scenes/ registers them),
// loaded synchronously or asynchronously (an asynchronous load completes on a later frame).
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/resources/template.hpp"

namespace driftwood::platform {

// A sprite is drawn by the renderer from a small description, not from a bitmap file.
struct Sprite {
    std::string name;
    std::string shape = "square";  // square, circle, icon:<glyph>, ... (renderer decides)
    glm::vec4 color{1.0f};
    std::string glyph;  // short text drawn on it, for icons
};

class Resources {
  public:
    // A name belongs to one template: a second registration under it is a broken contract, and the
    // first one stays (two builders fighting over a name would make the order of registration decide).
    void RegisterTemplate(const std::string& name, Template::Builder build);
    void RegisterSprite(Sprite sprite);
    void RegisterText(const std::string& name, std::string text);

    // Null (and nothing logged) when the name is unknown: callers log their own fixed text.
    const Template* Load(const std::string& name) const;
    const Sprite* LoadSprite(const std::string& name) const;
    const std::string* LoadText(const std::string& name) const;
    bool Has(const std::string& name) const { return _templates.count(name) > 0; }

    // The callback runs on the next frame with the template, or null when unknown.
    void LoadAsync(const std::string& name, std::function<void(const Template*)> onLoaded);
    // Engine: completes the asynchronous loads requested before this frame.
    void CompletePending();

  private:
    std::map<std::string, Template> _templates;
    std::map<std::string, Sprite> _sprites;
    std::map<std::string, std::string> _texts;
    struct Pending {
        std::string name;
        std::function<void(const Template*)> onLoaded;
    };
    std::vector<Pending> _pending;
};

}  // namespace driftwood::platform
