// A client ship: order badges, basket, sinking and payment.
#include "economy/client_controller.hpp"

#include <algorithm>
#include <cstdint>

#include "core/item_types.hpp"
#include "economy/order_item_view.hpp"
#include "platform/effects/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "platform/ui/rect_transform.hpp"
#include "stacks/stack_controller.hpp"
#include "stacks/stack_item.hpp"
#include "stacks/station_item_factory.hpp"

namespace driftwood::economy {

using namespace platform;
using stacks::StackItem;

// Init reads the resting height from this object and AddWeightToShip moves the same one, so
// sinkTarget must not change between the two.
GameObject& ClientController::SinkObject() {
    return sinkTarget ? *sinkTarget : gameObject();
}

void ClientController::Init(std::shared_ptr<core::ClientData> record) {
    data = std::move(record);
    if (!data) return;
    data->view = this;
    if (stacks::StackController* basket = stack.Get()) basket->Init(data->stack);

    GameObject& parent = orderListParent ? *orderListParent : gameObject();
    const auto& order = data->orderList;
    // Wide, so that no saved order can overflow the sum.
    std::int64_t remaining = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A negative amount counts as zero, so it can't hide goods still missing on another line.
        // The sum comes before the template check, so the ship sinks even without badges.
        remaining += std::max(order[i]->amount, 0);
        if (!orderItemTemplate.Valid()) continue;
        GameObject& badge = engine().Instantiate(orderItemTemplate, &parent.transform());
        auto* view = badge.GetComponent<OrderItemView>();
        if (!view) {
            Log::Error("ClientController: the order badge template has no OrderItemView");
            engine().Destroy(&badge);
            continue;
        }
        // With three lines and the default step, the first badge sits at (0, -208), the second at
        // (0, -104) and the last at (0, 0).
        RectTransform::Ensure(badge).SetAnchoredPosition(orderItemStep *
                                                         static_cast<float>(order.size() - 1 - i));
        view->Init(order[i]);
        _views.emplace_back(view);
    }
    // A restored ship starts afloat and sinks the whole depth over what is still missing.
    _sinkValuePerItem = remaining > 0 ? (kFullSinkDepth - sinkLimit) / static_cast<float>(remaining) : 0.0f;
    // Read once, so each later step is measured from this fixed height and not from wherever a
    // running tween has the hull.
    _restHeight = SinkObject().transform().LocalPosition().y;
    _sunk = 0.0f;
}

void ClientController::AddToBaset(const std::vector<StackItem*>& items) {
    stacks::StackController* basket = stack.Get();
    for (StackItem* item : items) {
        if (!item) continue;
        // Copied first because the item may be destroyed on the next line while the badge search
        // still needs its type.
        const std::string type = item->Type();
        if (!basket || !basket->AddItem(item)) engine().Destroy(&item->gameObject());
        for (const Ref<OrderItemView>& view : _views)
            if (view && view->Type == type) {
                view->Decrease();
                break;
            }
    }
}

void ClientController::AddWeightToShip() {
    // With six items missing and the default sinkLimit a step is (0.44 - 0.2) / 6 = 0.04, so the
    // third call heads for 0.12 below rest even if the second tween is only halfway.
    _sunk += _sinkValuePerItem;
    // Steps may come faster than one lasts: each heads for the total depth so far, so none is lost.
    _sinking.Kill();
    _sinking = Tweens::LocalMoveY(SinkObject().transform(), _restHeight - _sunk, sinkDuration);
}

// A zero or negative paymentGold gives an empty list. The amount isn't lowered here, so a second
// call makes the same number of coins again.
std::vector<StackItem*> ClientController::Pay() {
    std::vector<StackItem*> coins;
    const int count = data ? data->paymentGold : 0;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_shared<core::StackItemData>();
        record->type = core::ItemTypes::Gold;
        coins.push_back(&stacks::StationItemFactory::Make(engine(), std::move(record), &transform()));
    }
    return coins;
}

void ClientController::PlayOrderCompleteEffect() {
    if (ParticleSystem* emoji = orderCompletedEmoji.Get()) emoji->Play();
}

}  // namespace driftwood::economy
