// StackController: adding, flying, landing, taking and clearing items.
#include "stacks/stack_controller.hpp"

#include <algorithm>

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace driftwood::stacks {

using platform::GameObject;
using platform::Ref;
using platform::Transform;

namespace {

// 1/60 s frames summed in doubles fall a hair short of round durations; without this slack a
// 0.25 s flight would land a frame late on some starts.
constexpr double kTimeSlack = 1e-6;

// Blends the four components linearly and normalises the result. A quaternion and its negation are
// the same rotation, so flipping one when the dot product is negative changes the path but not the
// end pose.
glm::quat Blend(glm::quat from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
    return glm::normalize(glm::quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                    from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

}  // namespace

// limitUpgrade, stackPoint and the items already held are left alone. Grid() makes the grid if
// there is none, so this also works before Awake. Landed items move to the new spacing at the next
// snap, when ReOrderFrom sees that the layout differs.
void StackController::Configure(const StackSettings& s) {
    itemLimit = platform::IntRef::Constant(s.itemLimit);
    moveDuration = platform::FloatRef::Constant(s.moveDuration);
    movementYCurve = s.movementYCurve;
    shouldScaleTheAddedItem = s.shouldScaleTheAddedItem;
    itemScaleMultiply = s.itemScaleMultiply;
    itemScaleDuration = s.itemScaleDuration;
    GridController& g = Grid();
    g.direction = s.direction;
    g.space = Vector3Ref::Constant(s.space);
    g.groundSize = Vector2Ref::Constant(s.groundSize);
}

void StackController::Configure(std::string_view profile) {
    Configure(StackSettings::Read(engine().services().content, profile));
}

void StackController::Awake() {
    EnsureGrid();
}

void StackController::EnsureGrid() {
    if (grid) return;
    GridController* own = GetComponent<GridController>();
    grid = own ? own : &gameObject().AddComponent<GridController>();
}

void StackController::Start() {
    CheckConfiguration();
}

// An empty stack point passes. The result is worked out on each call, but a failure is logged only
// if it shows on the first one, since the flag is set whatever the outcome.
bool StackController::CheckConfiguration() {
    const bool fine = !stackPoint || &stackPoint->transform() != &transform();
    if (!fine && !_configurationChecked)
        platform::Log::Error("Stack point must be different gameObject :" + gameObject().name);
    _configurationChecked = true;
    return fine;
}

GridController& StackController::Grid() {
    EnsureGrid();
    return *grid;
}

const Transform* StackController::StackPointTransform() const {
    return stackPoint ? &stackPoint->transform() : nullptr;
}

// A place in the stack's own frame: the point's local position plus the grid offset. With the
// default grid (2 by 2, spacing 0.5, 0.3, 0.5), index 5 is layer 1, row 0, column 1, so the offset
// is (0, 0.3, 0.5).
glm::vec3 StackController::LocalPlace(int index) const {
    const Transform* point = StackPointTransform();
    const glm::vec3 origin = point ? point->LocalPosition() : glm::vec3(0.0f);
    return origin + (grid ? grid->GetPosition(index) : glm::vec3(0.0f));
}

glm::vec3 StackController::PlacePosition(int index) const {
    return transform().TransformPoint(LocalPlace(index));
}

glm::quat StackController::PlaceRotation() const {
    const Transform* point = StackPointTransform();
    return point ? point->Rotation() : transform().Rotation();
}

void StackController::Init(core::StackData& data) {
    CheckConfiguration();
    // Copied first: clearing what the stack held may empty this very record.
    core::RecordList<core::StackItemData> records = data.itemData;
    // A saved stack longer than the stack may hold (a damaged or edited save) loads as its limit.
    if (const int limit = Capacity(); limit >= 0 && records.size() > static_cast<std::size_t>(limit)) {
        platform::Log::Warn("a saved stack on {} held {} items, more than its limit of {}; {} kept",
                            gameObject().name, records.size(), limit, limit);
        records.resize(static_cast<std::size_t>(limit));
    }
    // This has to run before _data is switched, because Clear empties whichever record is bound at
    // that moment.
    if (!_items.empty() || !_updateItems.empty()) Clear();
    _data = &data;
    data.itemData.clear();
    for (const auto& record : records) {
        // A null entry becomes a default record instead of being skipped, so records and items
        // keep matching indices.
        StackItem& item = GenerateItem(record ? record : std::make_shared<core::StackItemData>());
        item.Receive();
        item._stack = this;
        item.transform().SetParent(&transform(), true);
        // The list and the item share one record object. Later lookups compare addresses, so a
        // copy here would never be found again.
        data.itemData.push_back(item.data);
        _items.emplace_back(&item);
    }
    ReOrder();
}

StackItem& StackController::GenerateItem(std::shared_ptr<core::StackItemData> data) {
    if (!data) data = std::make_shared<core::StackItemData>();
    GameObject* object = engine().Instantiate(data->type, nullptr);
    if (object == nullptr) {
        platform::Log::Error("No item template named \"" + data->type + "\"; the item has no model");
        object = &engine().CreateObject(data->type.empty() ? "Item" : data->type);
    }
    StackItem* item = object->GetComponent<StackItem>();
    if (item == nullptr) item = &object->AddComponent<StackItem>();
    item->data = std::move(data);
    return *item;
}

// Flying items count, as their records are already listed. A capacity of zero or less always reads
// as full.
bool StackController::IsFull() const {
    return Count() >= Capacity();
}

bool StackController::AddItem(StackItem* item) {
    // Refusals are all decided here, before the item leaves its old stack, so a failed add changes
    // neither stack.
    if (item == nullptr || item->Stack() == this || IsFull()) return false;
    if (StackController* previous = item->Stack()) previous->RemoveItem(*item);
    // This must follow the removal above, which calls Release on the item; the other way round it
    // would enter this stack released.
    item->Receive();
    Transform& t = item->transform();
    t.SetParent(nullptr, true);
    // Listing the record now reserves the capacity and the target place for the whole flight. The
    // item itself joins _items only in Land.
    _data->itemData.push_back(item->data);
    item->_stack = this;
    StackUpdateItem entry;
    entry.item = item;
    // The entry keeps its own pointer to the record, so AdvanceFlights can still find and erase it
    // after the item has been destroyed.
    entry.record = item->data;
    entry.startTime = engine().time().time;
    entry.startPosition = t.Position();
    entry.startRotation = t.Rotation();
    _updateItems.push_back(std::move(entry));
    return true;
}

// Matches by address, not content, since two items may have equal fields. The hint is only a guess
// that is checked first; a wrong or missing one costs a search, and -1 means the record is not
// listed.
int StackController::IndexOfRecord(const core::StackItemData* record, int hint) const {
    const auto& list = _data->itemData;
    if (hint >= 0 && hint < static_cast<int>(list.size()) &&
        list[static_cast<std::size_t>(hint)].get() == record)
        return hint;
    // Flying records sit at the end, so the search from the back is short.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i].get() == record) return static_cast<int>(i);
    return -1;
}

void StackController::EraseRecord(const core::StackItemData* record) {
    const int index = IndexOfRecord(record);
    if (index >= 0) _data->itemData.erase(_data->itemData.begin() + index);
}

void StackController::Update() {
    AdvanceFlights();
}

void StackController::AdvanceFlights() {
    // Most stacks have nothing in flight; their place frame (world rotation and matrix up a
    // moving chain) is not worth working out then.
    if (_updateItems.empty()) return;
    const double now = engine().time().time;
    const float duration = moveDuration.Value();
    const glm::quat placeRotation = PlaceRotation();
    const glm::mat4 toWorld = transform().LocalToWorld();
    // Index-based: landing listeners may add, remove or clear while this runs.
    std::size_t i = 0;
    while (i < _updateItems.size()) {
        StackItem* item = _updateItems[i].item.Get();
        // Flying records usually keep the order of their entries at the end of the list.
        const int hint = static_cast<int>(_data->itemData.size()) - static_cast<int>(_updateItems.size()) +
                         static_cast<int>(i);
        const int index = IndexOfRecord(_updateItems[i].record.get(), hint);
        if (item == nullptr || index < 0) {
            // Destroyed in flight: its record goes with it, so the capacity frees up. A record taken
            // out of the list behind the stack's back leaves its item outside.
            if (item == nullptr)
                EraseRecord(_updateItems[i].record.get());
            else
                item->_stack = nullptr;
            // The next entry slides into slot i, so i must not advance here.
            _updateItems.erase(_updateItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        StackUpdateItem& entry = _updateItems[i];
        // A 0.3 s flight that began at 2.0 s is at about t = 0.5 at 2.15 s. A duration of zero or
        // less gives 1, which lands the item on this update.
        const float t =
            duration > 0.0f
                ? static_cast<float>(std::clamp((now - entry.startTime + kTimeSlack) / duration, 0.0, 1.0))
                : 1.0f;
        // The target is worked out anew on each update, so a flight follows a moving stack and
        // shifts to a lower place when an earlier record is removed.
        const glm::vec3 target = glm::vec3(toWorld * glm::vec4(LocalPlace(index), 1.0f));
        glm::vec3 position = entry.startPosition + t * (target - entry.startPosition);
        // The lift is along world y whatever the grid's direction. Land does not snap the item, so
        // any height the curve has at t = 1 remains until the next snap.
        position.y += movementYCurve.Evaluate(t);
        Transform& moved = item->transform();
        moved.SetPosition(position);
        moved.SetRotation(Blend(entry.startRotation, placeRotation, t));
        if (t >= 1.0f) entry.isDone = true;
        // ClearForBattle may have set isDone already, so an item can land with t below 1, in the
        // pose just given to it.
        if (!entry.isDone) {
            ++i;
            continue;
        }
        // The entry goes before Land runs, because Land raises onAddItem and a listener may take
        // the item or clear the stack. `entry` is invalid from here on, and i stays put for the
        // entry that moved up.
        _updateItems.erase(_updateItems.begin() + static_cast<std::ptrdiff_t>(i));
        Land(*item);
    }
}

void StackController::Land(StackItem& item) {
    item.transform().SetParent(&transform(), true);
    if (shouldScaleTheAddedItem) item.PlayLandingPulse(itemScaleMultiply, itemScaleDuration);
    _items.emplace_back(&item);
    // Raised last, so listeners find the item parented and listed and can take it straight away.
    // _placed is not advanced, so the next snap includes this item.
    onAddItem.Raise(item);
}

void StackController::RemoveItem(StackItem& item) {
    // After this test, an index equal to _items.size() stands for "not landed", which RemoveAt
    // takes to mean still flying.
    if (item.Stack() != this) return;
    // Takes are mostly from the end.
    std::size_t landed = _items.size();
    for (std::size_t i = _items.size(); i-- > 0;)
        if (_items[i] == &item) {
            landed = i;
            break;
        }
    RemoveAt(item, landed);
}

void StackController::RemoveAt(StackItem& item, std::size_t landedIndex) {
    EraseRecord(item.data.get());
    if (landedIndex < _items.size()) {
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(landedIndex));
    } else {
        auto flying = std::find_if(_updateItems.begin(), _updateItems.end(),
                                   [&](const StackUpdateItem& e) { return e.item == &item; });
        if (flying != _updateItems.end()) _updateItems.erase(flying);
    }
    item._stack = nullptr;
    // Landed items behind the gap move down one place. For a flying item the index is past the
    // end, so only items landed since the last snap are placed, unless the layout changed.
    ReOrderFrom(landedIndex);
    item.Release();
    // Raised once the lists are settled and the item belongs to no stack, so a listener may add it
    // somewhere at once.
    onRemoveItem.Raise(item);
}

// The entry must hold a live item: it is dereferenced unchecked, and the Take methods test it
// first.
StackItem* StackController::TakeAt(std::size_t landedIndex) {
    StackItem* item = _items[landedIndex].Get();
    RemoveAt(*item, landedIndex);
    return item;
}

StackItem* StackController::TakeLastItem(std::string_view type) {
    for (std::size_t i = _items.size(); i-- > 0;)
        if (StackItem* item = _items[i].Get(); item && item->Type() == type) return TakeAt(i);
    return nullptr;
}

StackItem* StackController::TakeLastItem() {
    for (std::size_t i = _items.size(); i-- > 0;)
        if (_items[i]) return TakeAt(i);
    return nullptr;
}

StackItem* StackController::TakeFirstItem(std::string_view type) {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (StackItem* item = _items[i].Get(); item && item->Type() == type) return TakeAt(i);
    return nullptr;
}

void StackController::ReOrder() {
    _placed = 0;
    ReOrderFrom(0);
}

StackController::Layout StackController::CurrentLayout() const {
    Layout layout;
    // The place rotation expressed in the stack's frame, which is what a child needs as its local
    // rotation. Without a stack point it comes out as identity, give or take rounding.
    layout.rotation = glm::normalize(glm::inverse(transform().Rotation()) * PlaceRotation());
    const Transform* point = StackPointTransform();
    layout.origin = point ? point->LocalPosition() : glm::vec3(0.0f);
    layout.grid = grid.Get();
    if (layout.grid) {
        layout.space = layout.grid->space.Value();
        layout.ground = layout.grid->groundSize.Value();
        layout.direction = layout.grid->direction;
    }
    return layout;
}

void StackController::ReOrderFrom(std::size_t from) {
    const Layout layout = CurrentLayout();
    if (!(layout == _placedLayout)) {
        _placedLayout = layout;
        from = 0;
    }
    // Items landed since the last snap are pulled in too. With 10 landed and 8 placed, taking the
    // last gives min(9, 8) = 8, so only index 8 is set.
    from = std::min(from, _placed);
    _placed = _items.size();
    // Landed items are children of the stack, so their places are set in its frame: no matrix
    // inverse per item.
    const glm::quat localRotation = layout.rotation;
    for (std::size_t i = from; i < _items.size(); ++i) {
        StackItem* item = _items[i].Get();
        // A destroyed item's entry keeps its index, so its place stays empty and later items do
        // not close up.
        if (item == nullptr) continue;
        Transform& t = item->transform();
        t.SetParent(&transform(), true);
        t.SetLocalPosition(LocalPlace(static_cast<int>(i)));
        t.SetLocalRotation(localRotation);
    }
}

// Raises no onRemoveItem and does not call Release. The lists and the record are emptied before
// the first Destroy, so the stack already reads as empty while its items go.
void StackController::Clear() {
    // Flying items are destroyed with the rest: the callers expect an empty stack afterwards, and
    // an item landing later would be an item without a record.
    auto flying = std::move(_updateItems);
    _updateItems.clear();
    auto landed = std::move(_items);
    _items.clear();
    _placed = 0;
    _data->itemData.clear();
    for (const StackUpdateItem& entry : flying)
        if (StackItem* item = entry.item.Get()) {
            item->_stack = nullptr;
            engine().Destroy(&item->gameObject());
        }
    for (const Ref<StackItem>& ref : landed)
        if (StackItem* item = ref.Get()) {
            item->_stack = nullptr;
            engine().Destroy(&item->gameObject());
        }
}

void StackController::ClearForBattle() {
    // Only marks the entries; AdvanceFlights does the landing, so onAddItem is raised there and
    // not during this call.
    for (StackUpdateItem& entry : _updateItems) entry.isDone = true;
}

// The bound record is left untouched, so its owner keeps the contents after the scene object has
// gone.
void StackController::OnDestroy() {
    // Landed items die with the stack as its children; flying ones are not children yet.
    for (const StackUpdateItem& entry : _updateItems)
        if (StackItem* item = entry.item.Get()) engine().Destroy(&item->gameObject());
    _updateItems.clear();
    // Cuts each item's pointer back to this stack, so none is left pointing at a destroyed
    // component.
    for (const Ref<StackItem>& ref : _items)
        if (StackItem* item = ref.Get()) item->_stack = nullptr;
}

}  // namespace driftwood::stacks
