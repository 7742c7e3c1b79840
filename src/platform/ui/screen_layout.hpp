// ScreenLayout: the portrait reference screen every canvas is laid out on, and the strip at its
// bottom that belongs to the banner advertisement from the first frame on: scenes draw their
// world and place their buttons above it, so nothing moves or hides when the banner loads.
#pragma once
#include <glm/vec2.hpp>

namespace driftwood::platform::ScreenLayout {

inline constexpr glm::vec2 Reference{540.0f, 960.0f};
inline constexpr float BannerStripHeight = 84.0f;  // reference pixels, full width

// The strip's top edge on a reference screen (y down).
inline constexpr float BannerStripTop = Reference.y - BannerStripHeight;

}  // namespace driftwood::platform::ScreenLayout
