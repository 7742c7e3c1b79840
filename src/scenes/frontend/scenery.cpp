// The front-end's backdrop.
#include "scenes/frontend/scenery.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/frontend/ui_kit.hpp"

namespace driftwood::scenes {

void BuildNightSea(UiKit& kit, platform::GameObject& parent, float seaTop) {
    auto& sky = kit.Fill(parent, "Sky").gameObject().AddComponent<platform::Image>();
    sky.color = Palette::Night;
    sky.raycastTarget = false;

    // Fixed star positions: the same sky every time.
    // Fixed star positions along the edges of the sky, clear of the titles: the same sky every time.
    constexpr glm::vec3 stars[] = {{62, 70, 14}, {470, 96, 16}, {300, 40, 10}, {6, 214, 10},  {514, 214, 12},
                                   {4, 380, 12}, {518, 372, 9}, {4, 560, 10},  {518, 590, 8}, {150, 12, 8}};
    int i = 0;
    for (const glm::vec3& s : stars) {
        auto& star = kit.Icon(parent, "Star" + std::to_string(i++), "fe/star", {0.0f, 0.0f}, {s.x, s.y},
                              {s.z * 2, s.z * 2}, {1.0f, 0.95f, 0.75f, 0.55f});
        star.raycastTarget = false;
    }

    // Wave crests along the top of the sea band, then the band itself.
    for (int k = 0; k < 7; ++k) {
        auto& crest = kit.Icon(parent, "Crest" + std::to_string(k), "fe/circle", {0.0f, 0.0f},
                               {-30.0f + k * 96.0f, seaTop - 34.0f}, {132.0f, 132.0f}, Palette::DeepSea);
        crest.preserveAspect = false;
    }
    // Stretched to the canvas bottom, which is lower than 960 on a taller phone.
    auto& seaRect = kit.Fill(parent, "Sea");
    seaRect.Stretch(0.0f, seaTop + 20.0f, 0.0f, 0.0f);
    auto& sea = seaRect.gameObject().AddComponent<platform::Image>();
    sea.color = Palette::DeepSea;
    sea.raycastTarget = false;
    auto& deepRect = kit.Fill(parent, "DeepWater");
    deepRect.Stretch(0.0f, seaTop + 150.0f, 0.0f, 0.0f);
    auto& deep = deepRect.gameObject().AddComponent<platform::Image>();
    deep.color = {0.059f, 0.196f, 0.337f, 1.0f};
    deep.raycastTarget = false;
}

}  // namespace driftwood::scenes
