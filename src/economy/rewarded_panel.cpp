// The rewarded offer panel of the unlock points.
#include "economy/rewarded_panel.hpp"

#include <utility>

#include "core/unlock_item_keys.hpp"
#include "platform/log/log.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::economy {

using namespace platform;

bool RewardedPanel::OfferFor(std::string_view key, Offer& out) {
    static constexpr struct {
        const char* key;
        Offer offer;
    } kOffers[] = {
        {core::UnlockItemKeys::FishFactory, {"Fish Factory", "fish_factory"}},
        {core::UnlockItemKeys::WoodFactory, {"Wood Factory", "wood_factory"}},
        {core::UnlockItemKeys::MetalFactory, {"Metal Factory", "metal_factory"}},
    };
    for (const auto& entry : kOffers)
        if (key == entry.key) {
            out = entry.offer;
            return true;
        }
    return false;
}

void RewardedPanel::Awake() {
    if (Button* watch = rewardedButton.Get()) watch->AddListener([this] { OnRewardedButton(); });
    for (Button* close : {closeButton.Get(), backgroundCloseButton.Get()})
        if (close) close->AddListener([this] { OnCloseButton(); });
    if (CanvasGroup* group = canvasGroup.Get()) group->Hide();
}

bool RewardedPanel::Show(const std::string& key, std::function<void(bool)> callback) {
    Offer offer{};
    if (!OfferFor(key, offer)) {
        Log::Error("Rewarded panel has no offer for the key " + key);
        return false;
    }
    _callback = std::move(callback);
    if (Text* text = infoText.Get()) text->text = offer.caption;
    if (Image* icon = iconImage.Get()) icon->sprite = offer.icon;
    if (CanvasGroup* group = canvasGroup.Get()) group->Show(false);
    FadeTo(1.0f);
    return true;
}

void RewardedPanel::Hide() {
    if (CanvasGroup* group = canvasGroup.Get()) group->Hide(false);
    FadeTo(0.0f);
}

bool RewardedPanel::Visible() const {
    const CanvasGroup* group = canvasGroup.Get();
    return group && group->alpha > 0.0f;
}

void RewardedPanel::OnRewardedButton() {
    publisher::VKManager* vk = facade.Get();
    publisher::AdsManager* ads = vk ? vk->adsManager : nullptr;
    if (!ads) {
        // No publisher layer at all reads like an advertisement that is not ready.
        Answer(false);
        return;
    }
    Ref<RewardedPanel> self(this);
    ads->ShowRewarded([self](bool rewarded) {
        if (self) self->Answer(rewarded);
    });
}

void RewardedPanel::OnCloseButton() {
    Answer(false);
}

void RewardedPanel::Answer(bool rewarded) {
    // Shut before the answer goes out: a callback that opens the panel again must find it shut,
    // not be closed behind its back.
    auto callback = std::exchange(_callback, nullptr);
    Hide();
    if (callback) callback(rewarded);
}

void RewardedPanel::FadeTo(float alpha) {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    _fade.Kill();
    // Real time: the panel closes while the advertisement's frozen game time comes back.
    _fade = FadeCanvasGroup(*group, alpha, kFadeSeconds).SetRealtime();
}

}  // namespace driftwood::economy
