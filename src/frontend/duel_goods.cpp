// Goods coming aboard, lying loose, and being taken.
#include "frontend/duel_goods.hpp"

#include <algorithm>
#include <memory>

#include "core/stack_item_data.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/random.hpp"
#include "platform/tweens/tweens.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_item_factory.hpp"

namespace driftwood::frontend {

using stacks::StackItem;

namespace {
// Brings goods onto the deck and keeps the list of those lying loose. A good goes through Arrive
// or Drop, then Fly, then Land, and only Land enters it in _loose, from which TakeNearest removes
// it. During the flight it is counted in _inTheAir, which ArrivalProgress adds to the size of
// _loose when deciding whether another may come. The collectableFromGround flag follows the same
// path: off in the air, on when landed, off when taken.
constexpr float kSpacing = 0.7f;     // loose goods never land closer than this to each other
constexpr float kEdgeMargin = 0.6f;  // nor this close to the rails
}  // namespace

void DuelGoods::StartArrivals() {
    // The check keeps a second call from starting another routine beside the first, which would
    // double the pace.
    if (!_arrivals.IsRunning()) _arrivals = StartRoutine(ArrivalProgress());
}

void DuelGoods::StopArrivals() {
    StopRoutine(_arrivals);
}

platform::Routine DuelGoods::ArrivalProgress() {
    for (;;) {
        // Tested before the wait, so the first good comes at once. With a maximum of 8, 6 loose
        // and 2 flying skip this turn.
        if (static_cast<int>(_loose.size()) + _inTheAir < settings.maxLooseGoods) Arrive();
        co_await platform::Wait(settings.goodsIntervalSeconds);
    }
}

glm::vec3 DuelGoods::FreeSpot() {
    platform::Random& random = engine().random();
    // Half the deck less the margin: a width of 6 gives x from -2.4 to 2.4.
    const float hx = settings.deckWidth * 0.5f - kEdgeMargin;
    glm::vec3 spot{0.0f};
    // A few tries for a clear spot; a crowded deck takes the last one anyway.
    for (int attempt = 0; attempt < 6; ++attempt) {
        spot = {random.Range(-hx, hx), 0.0f,
                random.Range(-settings.goodsBandHalfLength, settings.goodsBandHalfLength)};
        bool clear = true;
        for (const auto& ref : _loose)
            if (const StackItem* item = ref.Get()) {
                const glm::vec3 d = item->transform().Position() - spot;
                if (d.x * d.x + d.z * d.z < kSpacing * kSpacing) clear = false;
            }
        if (clear) break;
    }
    return settings.ClampToDeck(spot, kEdgeMargin);
}

void DuelGoods::Arrive() {
    platform::Random& random = engine().random();
    float total = 0.0f;
    for (const DuelGood& good : settings.goods) total += good.weight;
    // Weighted draw: with weights 3 and 1, a pick of 3.5 passes the first good, becomes 0.5 and
    // stops at the second. Setting chosen before the test leaves the last good if rounding passes
    // them all. The goods list must not be empty.
    float pick = random.Range(0.0f, total);
    const DuelGood* chosen = &settings.goods.front();
    for (const DuelGood& good : settings.goods) {
        chosen = &good;
        if (pick <= good.weight) break;
        pick -= good.weight;
    }
    auto record = std::make_shared<core::StackItemData>();
    record->type = chosen->type;
    StackItem& item = stacks::StationItemFactory::Make(engine(), std::move(record), &transform());
    const glm::vec3 landing = FreeSpot();
    // From the water beside the nearer rail, in a leap over it.
    const float side = landing.x < 0.0f ? -1.0f : 1.0f;
    item.transform().SetPosition({side * (settings.deckWidth * 0.5f + 1.2f), -0.4f, landing.z});
    Fly(item, landing, 1.6f, settings.arrivalSeconds);
}

void DuelGoods::Drop(StackItem& item, glm::vec3 landing) {
    item.transform().SetParent(&transform(), true);
    Fly(item, settings.ClampToDeck({landing.x, 0.0f, landing.z}, kEdgeMargin), 1.0f, 0.45f);
}

void DuelGoods::Fly(StackItem& item, glm::vec3 landing, float height, float seconds) {
    item.data->collectableFromGround = false;
    ++_inTheAir;
    // Refs, because the callback runs later and has to test whether the goods and the item still
    // exist.
    platform::Ref<StackItem> ref = &item;
    platform::Ref<DuelGoods> self = this;
    platform::Tweens::Jump(item.transform(), landing, height, seconds)
        .SetEase(platform::Ease::Linear)
        .SetLink(item.gameObject())
        .OnComplete([self, ref] {
            if (!self) return;
            --self->_inTheAir;
            if (ref) self->Land(*ref.Get());
        });
}

void DuelGoods::Land(StackItem& item) {
    item.data->collectableFromGround = true;
    _loose.emplace_back(&item);
}

StackItem* DuelGoods::TakeNearest(glm::vec3 at, float reach) {
    std::size_t best = _loose.size();
    // Starting at the squared reach rules out anything farther away; a good exactly at reach still
    // counts.
    float bestDistance = reach * reach;
    for (std::size_t i = 0; i < _loose.size(); ++i) {
        const StackItem* item = _loose[i].Get();
        if (!item) continue;
        const glm::vec3 d = item->transform().Position() - at;
        const float distance = d.x * d.x + d.z * d.z;
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    if (best == _loose.size()) return nullptr;
    StackItem* item = _loose[best].Get();
    // Erasing in place keeps the landing order that Loose reports.
    _loose.erase(_loose.begin() + static_cast<std::ptrdiff_t>(best));
    item->data->collectableFromGround = false;
    return item;
}

std::vector<StackItem*> DuelGoods::Loose() const {
    std::vector<StackItem*> out;
    for (const auto& ref : _loose)
        if (StackItem* item = ref.Get()) out.push_back(item);
    return out;
}

}  // namespace driftwood::frontend
