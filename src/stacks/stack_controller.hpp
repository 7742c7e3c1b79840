// StackController: one pile of items (a bag on a back, a factory's output, the coins on a
// counter, a queue of ships). Its contents are a StackData record, so they are saved; each
// record has one StackItem in the scene, placed on a grid around the stack point. Added items
// fly in along the height curve and land with a pulse; only landed items can be taken.
//
// Contract:
// - Data() holds the records of landed and flying items, in stack order; Items() only the landed
//   ones, in landing order. Capacity counts every record, so flying items count.
// - The StackData is owned elsewhere (the world records, or the owner of an unsaved stack) and must
//   outlive the stack; before Init the stack uses a record of its own.
// - Items are moved only by the operations below; the stack destroys items only in Clear (and the
//   ones still flying in when the stack itself is destroyed).
// - onAddItem and onRemoveItem may be listened to by anyone, and listeners may call back into the
//   stack (take the item that just landed, add another).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/stack_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/signal.hpp"
#include "stacks/grid_controller.hpp"
#include "stacks/height_curve.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/stack_settings.hpp"
#include "stacks/stack_update_item.hpp"

namespace driftwood::stacks {

class StackController : public platform::Component {
  public:
    // Designer values (Configure fills them from a content profile).
    platform::FloatRef moveDuration = platform::FloatRef::Constant(0.3f);
    HeightCurve movementYCurve = HeightCurve::Arc(1.0f);
    platform::IntRef itemLimit = platform::IntRef::Constant(10);
    platform::IntRef limitUpgrade = platform::IntRef::Constant(0);
    // Grid origin (its local position, in this stack's frame) and the rotation placed items take.
    // Empty: the stack's own origin and rotation. Must not be the stack's own object.
    platform::Ref<platform::GameObject> stackPoint;
    // Empty at Awake: the GridController of this object, added when there is none.
    platform::Ref<GridController> grid;
    bool shouldScaleTheAddedItem = true;
    float itemScaleMultiply = 1.5f;
    float itemScaleDuration = 0.1f;

    platform::Signal<StackItem&> onAddItem;     // an item has landed
    platform::Signal<StackItem&> onRemoveItem;  // an item has been removed

    // Takes the designer values of a profile; the IntRef/FloatRef fields become constants.
    void Configure(const StackSettings& settings);
    // The profile of content/stacks.json (built-in values when the game runs without content).
    void Configure(std::string_view profile);

    // Binds the record and builds one landed item per record at once, without add notifications.
    // Whatever the stack held before is cleared first.
    void Init(core::StackData& data);
    // Instantiates the template named by the record's type at the scene root and hands it this
    // very record. The item belongs to no stack until added. An unknown type is logged and yields
    // a bare item, so the record is never lost.
    StackItem& GenerateItem(std::shared_ptr<core::StackItemData> data);

    // False (nothing changes) when the item is absent, already here, or the stack is full. Otherwise
    // the item is received, detached keeping its world pose, recorded, and flies in; it lands on a
    // later frame. An item still held by another stack is removed from it first.
    bool AddItem(StackItem* item);
    bool IsFull() const;
    int Capacity() const { return itemLimit.Value() + limitUpgrade.Value(); }
    int Count() const { return static_cast<int>(_data->itemData.size()); }

    // Takes the item out (landed or still flying), snaps the rest to their places and releases it.
    // The scene item lives on; the caller moves it on. Does nothing for an item not in this stack.
    void RemoveItem(StackItem& item);
    // The last landed item of `type`, removed; null when no landed item matches.
    StackItem* TakeLastItem(std::string_view type);
    // The last landed item of any type, removed; null when none has landed.
    StackItem* TakeLastItem();
    // The first landed item of `type`, removed; null when none matches.
    StackItem* TakeFirstItem(std::string_view type);

    // Snaps every landed item to its place, without animation.
    void ReOrder();
    // Empties the stack: every item, landed or flying, is destroyed, so none lands later.
    void Clear();
    // Every flying item lands on the next update, wherever its flight has got to.
    void ClearForBattle();

    core::StackData& Data() { return *_data; }
    const core::StackData& Data() const { return *_data; }
    // Landed items in landing order; an entry reads empty once its item was destroyed elsewhere.
    const std::vector<platform::Ref<StackItem>>& Items() const { return _items; }
    int LandedCount() const { return static_cast<int>(_items.size()); }
    const std::vector<StackUpdateItem>& UpdateItems() const { return _updateItems; }

    // World position and rotation of place `index`.
    glm::vec3 PlacePosition(int index) const;
    glm::quat PlaceRotation() const;
    GridController& Grid();

    // Logs the fixed configuration text when the stack point is the stack itself; true when fine.
    bool CheckConfiguration();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The flights' step, public for tools that drive a stack outside the frame loop.
    void AdvanceFlights();

  private:
    void EnsureGrid();
    const platform::Transform* StackPointTransform() const;
    glm::vec3 LocalPlace(int index) const;
    int IndexOfRecord(const core::StackItemData* record, int hint = -1) const;
    void EraseRecord(const core::StackItemData* record);
    void Land(StackItem& item);
    StackItem* TakeAt(std::size_t landedIndex);
    void RemoveAt(StackItem& item, std::size_t landedIndex);
    // Snaps landed items from `from` on; the ones before stay where the last snap put them, unless
    // the layout changed since.
    void ReOrderFrom(std::size_t from);

    // What a place depends on besides its index.
    struct Layout {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 origin{0.0f};
        glm::vec3 space{0.0f};
        glm::vec2 ground{0.0f};
        QueueDirection direction = QueueDirection::Y;
        const GridController* grid = nullptr;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    Layout CurrentLayout() const;

    core::StackData _ownData;
    core::StackData* _data = &_ownData;
    std::vector<platform::Ref<StackItem>> _items;
    std::vector<StackUpdateItem> _updateItems;
    // Landed items [0, _placed) sit where the last snap under _placedLayout put them, so a take
    // from the end moves nothing else.
    std::size_t _placed = 0;
    Layout _placedLayout;
    bool _configurationChecked = false;
};

}  // namespace driftwood::stacks
