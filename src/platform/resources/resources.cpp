// Name lookups for templates, sprites and texts.
#include "platform/resources/resources.hpp"

#include "platform/log/check.hpp"

namespace driftwood::platform {

void Resources::RegisterTemplate(const std::string& name, Template::Builder build) {
    const bool taken = _templates.count(name) > 0;
    if (!DW_CHECK(!taken, "template \"" + name + "\" is registered twice")) return;
    _templates.emplace(name, Template(name, std::move(build)));
}
// Unlike a template, a sprite or text registered again replaces the earlier one. The name is
// copied out first because the move may empty it.
void Resources::RegisterSprite(Sprite sprite) {
    auto name = sprite.name;
    _sprites[name] = std::move(sprite);
}
void Resources::RegisterText(const std::string& name, std::string text) {
    _texts[name] = std::move(text);
}

// The pointer stays valid while this object lives: map nodes do not move and nothing here erases
// them.
const Template* Resources::Load(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : &it->second;
}
const Sprite* Resources::LoadSprite(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}
const std::string* Resources::LoadText(const std::string& name) const {
    auto it = _texts.find(name);
    return it == _texts.end() ? nullptr : &it->second;
}

// The name is looked up only in CompletePending, so a template registered in the meantime is still
// found.
void Resources::LoadAsync(const std::string& name, std::function<void(const Template*)> onLoaded) {
    _pending.push_back({name, std::move(onLoaded)});
}

// The list is moved out before the callbacks run. One that calls LoadAsync then queues for the
// next call instead of growing the vector being walked. Callbacks run in the order of the
// requests.
void Resources::CompletePending() {
    auto due = std::move(_pending);
    _pending.clear();
    for (auto& p : due)
        if (p.onLoaded) p.onLoaded(Load(p.name));
}

}  // namespace driftwood::platform
