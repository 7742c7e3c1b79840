// DesignerList<T>, IntList, FloatList, Vector2List: ordered designer data (price tables, offsets...).
//
// Lists are assets filled once by the content loader (Load) and read-only afterwards; indexes start
// at 0 in the designer's order. operator[] and At expect an index below Count() (asserted in debug
// builds); TryGet is the checked form for indexes that come from game state (levels, counters) and
// may run past the end or below zero. Game-specific lists are declared by the game, e.g.
//   using RecipeDataList = platform::DesignerList<economy::RecipeData>;
#pragma once

#include <cassert>
#include <cstddef>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace driftwood::platform {

template <class T>
class DesignerList {
  public:
    using ValueType = T;
    using ConstIterator = typename std::vector<T>::const_iterator;

    DesignerList() = default;
    explicit DesignerList(std::string name, std::vector<T> values = {})
        : _name(std::move(name)), _values(std::move(values)) {}
    DesignerList(std::initializer_list<T> values) : _values(values) {}

    const std::string& Name() const { return _name; }

    // Loader only: replaces the whole content.
    void Load(std::vector<T> values) { _values = std::move(values); }

    std::size_t Count() const { return _values.size(); }
    bool Empty() const { return _values.empty(); }

    const T& operator[](std::size_t index) const {
        assert(index < _values.size() && "designer list index out of range");
        return _values[index];
    }
    const T& At(std::size_t index) const { return (*this)[index]; }

    // Null when the index is outside 0..Count()-1; takes signed indexes so a negative level is caught too.
    const T* TryGet(long long index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _values.size()) return nullptr;
        return &_values[static_cast<std::size_t>(index)];
    }

    const std::vector<T>& Values() const { return _values; }
    ConstIterator begin() const { return _values.begin(); }
    ConstIterator end() const { return _values.end(); }

  private:
    std::string _name;
    std::vector<T> _values;
};

using IntList = DesignerList<int>;
using FloatList = DesignerList<float>;
using Vector2List = DesignerList<glm::vec2>;

}  // namespace driftwood::platform
