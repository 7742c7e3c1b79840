// Template: a named builder of a fresh object tree (what an editor calls a prefab).
#pragma once
#include <functional>
#include <string>

namespace driftwood::platform {

class GameObject;

class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;
    Template() = default;
    Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    const std::string& name() const { return _name; }
    bool Valid() const { return static_cast<bool>(_build); }
    void Build(GameObject& root) const {
        if (_build) _build(root);
    }

  private:
    std::string _name;
    Builder _build;
};

}  // namespace driftwood::platform
