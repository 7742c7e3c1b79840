// BattleStatusView: a battle at a glance, on the HUD. From the battle's start a strip under the
// top buttons sets our side against theirs: how many still stand and one health bar per side (the
// sum of its fighters'), so who is winning reads without finding a fighter. When the fight is
// decided the victory or defeat moment takes the middle of the screen; from a win on, while the
// treasure waits on the enemy deck, the strip calls it out with its coin count and a trail of
// dots on the decks leads the player from where he stands to the pile.
//
// Contract: reads the running battle through its battleFlow (set by the scene) each frame
// and changes nothing in it. The trail's dots are world objects of the scene; the view only
// places and shows them.
#pragma once
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace driftwood::platform

namespace driftwood::battle {

class BattleFlow;

class BattleStatusView : public platform::Component {
  public:
    // The strip: our count and bar, theirs.
    // The scene's battles: their running state, our side (the owner and the world's hired crew) and
    // the enemy raft's crew.
    platform::Ref<BattleFlow> battleFlow;
    platform::Ref<platform::CanvasGroup> stripGroup;
    platform::Ref<platform::Text> ourCount;
    platform::Ref<platform::Text> theirCount;
    platform::Ref<platform::Slider> ourBar;
    platform::Ref<platform::Slider> theirBar;
    // The moment the fight is decided.
    platform::Ref<platform::CanvasGroup> resultGroup;
    platform::Ref<platform::RectTransform> resultPlate;
    platform::Ref<platform::Text> resultTitle;
    platform::Ref<platform::Text> resultLine;
    float resultSeconds = 2.5f;
    // The call to take the treasure.
    platform::Ref<platform::CanvasGroup> treasureGroup;
    platform::Ref<platform::Text> treasureCount;
    std::vector<platform::Ref<platform::GameObject>> trail;
    float trailSpacing = 1.1f;  // metres between dots
    float trailHeight = 0.06f;  // over the deck

    struct Side {
        int standing = 0;
        int health = 0;
        int pool = 0;
    };
    // Both sides of the running battle (empty sides when there is none).
    Side Ours() const;
    Side Theirs() const;

    enum class Moment { None, Fighting, Victory, Defeat, Treasure };
    Moment moment() const { return _moment; }

    void LateUpdate() override;

  private:
    void ShowTrail(bool show);
    void PlaceTrail(float phase);

    Moment _moment = Moment::None;
    double _decidedAt = 0.0;
};

}  // namespace driftwood::battle
