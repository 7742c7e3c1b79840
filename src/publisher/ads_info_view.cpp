// Interstitial countdown and loading page.
#include "publisher/ads_info_view.hpp"

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/routines/routine.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

// Runs the wait before an interstitial as one routine started by Show: count down, fade in the
// loading page, ask the ads manager for the advertisement, then hold until its callback sets
// _isCompleted. The page is hidden only after that, so it covers the gap on both sides of the
// advertisement.
void AdsInfoView::Awake() {
    _group = GetComponent<platform::CanvasGroup>();
    if (!_group) _group = &gameObject().AddComponent<platform::CanvasGroup>();
    _group->alpha = 0.0f;
    _group->blocksRaycasts = false;
}

void AdsInfoView::Show(int duration) {
    // Cleared for each run; a true left from an earlier one would end the final wait at once.
    _isCompleted = false;
    if (_group) platform::FadeCanvasGroup(*_group, 1.0f, 0.2f);
    StartRoutine(CountdownProgress(static_cast<float>(duration)));
}

platform::Routine AdsInfoView::CountdownProgress(float duration) {
    const double endTime = engine().time().time + duration;
    for (;;) {
        const double remaining = endTime - engine().time().time;
        // Truncation toward zero: 4.7 seconds left reads 4.
        if (remainingTimeText)
            remainingTimeText->text = fmt::format("ADS IN {0}", static_cast<int>(remaining));
        if (slider) slider->SetValue(static_cast<float>(remaining / duration));
        // Tested after the text and slider are written, so the last pass still shows the end of
        // the countdown.
        if (remaining > 0) {
            co_await platform::NextFrame();
            continue;
        }
        break;
    }
    if (_group) platform::FadeCanvasGroup(*_group, 0.0f, 0.2f);
    if (loadingPage) {
        platform::FadeCanvasGroup(*loadingPage, 1.0f, 0.2f);
        loadingPage->blocksRaycasts = true;
    }
    // Longer than the 0.2 second fades, so both can finish before the advertisement is requested.
    co_await platform::Wait(1.0);
    // The callback may outlive this view, so it holds a checked reference instead of a bare this.
    platform::Ref<AdsInfoView> self(this);
    VKManager* vk = facade.Get();
    if (vk && vk->adsManager) {
        vk->adsManager->ShowInterstitial(
            [self] {
                if (self) self->_isCompleted = true;
            },
            -1.0f, false);
    } else {
        _isCompleted = true;  // no publisher layer: nothing will be shown
    }
    co_await platform::Until([this] { return _isCompleted; });
    if (loadingPage) {
        // A fade still running could write alpha again after the reset below.
        platform::Tweens::Kill(loadingPage->gameObject(), false);
        loadingPage->alpha = 0.0f;
        loadingPage->blocksRaycasts = false;
    }
}

}  // namespace driftwood::publisher
