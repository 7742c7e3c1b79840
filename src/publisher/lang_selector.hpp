// LangSelector: one entry of the settings panel's language list: the language's flag and name,
// and a mark on the entry of the language in use. Tapping it switches the game to that language
// at once, then runs the panel's handler.
#pragma once
#include <functional>
#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class Button;
class Image;
class Text;
}  // namespace driftwood::platform

namespace driftwood::publisher {

class VKManager;

class LangSelector : public platform::Component {
  public:
    void Init(const std::string& lang, std::function<void()> onChoose);
    const std::string& lang() const { return _lang; }

    platform::Ref<platform::Button> bLang;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> label;
    platform::Ref<platform::GameObject> currentMark;  // shown while this is the language in use
    platform::Ref<VKManager> facade;                  // whose languages these are

    void LateUpdate() override;

  private:
    std::string _lang;
};

}  // namespace driftwood::publisher
