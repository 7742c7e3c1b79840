// SaveStatusView.
#include "scenes/raft/save_status_view.hpp"

#include "platform/engine/engine.hpp"
#include "platform/storage/prefs_store.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::scenes {

// Polls the store each frame, rewriting the label only when the message differs and the alpha only
// when failing starts or stops.
void SaveStatusView::Update() {
    platform::PrefsStore* prefs = engine().services().prefs;
    const std::optional<platform::SaveFailure> failure = prefs ? prefs->WriteFailure() : std::nullopt;
    const bool show = failure.has_value();
    if (show) {
        std::string message = failure->PlayerMessage();
        if (message != _shown && messageText) messageText->text = message;
        _shown = std::move(message);
    }
    // Before the first failure this code does not write the group, so its builder must start it at
    // alpha 0.
    if (show == _showing) return;
    _showing = show;
    if (group) group->alpha = show ? 1.0f : 0.0f;
}

}  // namespace driftwood::scenes
