// The next level's gain on an upgrade row.
#include "scenes/raft/upgrade_bonus_view.hpp"

#include "platform/ui/text.hpp"

namespace driftwood::scenes {

// Values are totals per level, and the line shows the step to the next one: with {10, 15, 25},
// bought 1 gives 10, and bought 2 gives an empty line.
std::string UpgradeBonusView::Line(int bought) const {
    if (bought < 0 || static_cast<std::size_t>(bought) + 1 >= values.size()) return "";
    const int gain = values[static_cast<std::size_t>(bought) + 1] - values[static_cast<std::size_t>(bought)];
    std::string line = format;
    if (const auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(gain));
    return line;
}

void UpgradeBonusView::Start() {
    if (level) _levelChanged = level->OnChanged([this](const int&) { Refresh(); });
    Refresh();
}

void UpgradeBonusView::Refresh() {
    // Without a level source the row counts as having nothing bought.
    if (platform::Text* line = text.Get()) line->text = Line(level ? level->Value() : 0);
}

}  // namespace driftwood::scenes
