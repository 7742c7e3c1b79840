// HeightCurve: the designer's curve of one variable that lifts a flying item above its
// straight path, evaluated at the normalised flight time 0..1.
#pragma once
#include <glm/vec2.hpp>
#include <vector>

namespace driftwood::stacks {

class HeightCurve {
  public:
    // No keys: a flat curve (items slide straight).
    HeightCurve() = default;
    // Keys are (time, value); they are sorted by time. Between keys the curve is a smooth
    // cubic whose slopes come from the neighbouring keys, as editors draw "auto" keys.
    explicit HeightCurve(std::vector<glm::vec2> keys);

    // A symmetric hop: 0 at both ends and `height` at half way.
    static HeightCurve Arc(float height);

    // Before the first key the first value holds; after the last, the last.
    float Evaluate(float t) const;

    const std::vector<glm::vec2>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

  private:
    float Slope(std::size_t i) const;
    std::vector<glm::vec2> _keys;
};

}  // namespace driftwood::stacks
