// The claim-money panel.
#include "economy/claim_money_panel.hpp"

#include <cstdlib>

#include "platform/tweens/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_group_fade.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::economy {

using namespace platform;

void ClaimMoneyPanel::Start() {
    if (Button* claim = claimButton.Get()) claim->AddListener([this] { Answer(true); });
    for (Button* close : {closeButton.Get(), backgroundCloseButton.Get()})
        if (close) close->AddListener([this] { Answer(false); });
    // Calls the group's own Hide rather than the panel's, so no fade runs at the start.
    if (CanvasGroup* group = canvasGroup.Get()) group->Hide();
}

// Showing again before an answer replaces the callback, and the earlier one is never called.
void ClaimMoneyPanel::Show(int amount, std::function<void(bool)> callback) {
    _callback = std::move(callback);
    if (Text* text = amountText.Get()) text->text = FormatAmount(amount);
    if (CanvasGroup* group = canvasGroup.Get()) group->Show(false);
    FadeTo(1.0f);
}

// Does not answer by itself: called directly, it leaves the callback stored and unheard.
void ClaimMoneyPanel::Hide() {
    if (CanvasGroup* group = canvasGroup.Get()) group->Hide(false);
    FadeTo(0.0f);
}

bool ClaimMoneyPanel::Visible() const {
    const CanvasGroup* group = canvasGroup.Get();
    return group && group->alpha > 0.0f;
}

void ClaimMoneyPanel::Answer(bool claimed) {
    Hide();
    // Taken out first: the callback may show the panel again with a new one.
    auto callback = std::move(_callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _callback = nullptr;
    if (callback) callback(claimed);
}

void ClaimMoneyPanel::FadeTo(float alpha) {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // A close during the fade-in would otherwise leave two tweens driving the same alpha.
    _fade.Kill();
    _fade = FadeCanvasGroup(*group, alpha, kFadeSeconds);
}

std::string ClaimMoneyPanel::FormatAmount(int amount) {
    // Widened before abs because the lowest int has no positive int counterpart.
    std::string digits = std::to_string(std::abs(static_cast<long long>(amount)));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The comma goes where a multiple of three digits remains: in 12500 that is at i = 2,
        // giving 12,500. The i > 0 test keeps 500 from becoming ,500.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return amount < 0 ? "-" + out : out;
}

}  // namespace driftwood::economy
