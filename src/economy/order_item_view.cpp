// An order line's badge.
#include "economy/order_item_view.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace driftwood::economy {

// Shows one order line as an icon with either the amount left or a done mark. Init keeps the
// shared product and picks the icon from its type; Decrease lowers the amount in that product and
// redraws. Other holders of the same product therefore see the lowered amount too.
void OrderItemView::Init(std::shared_ptr<core::Product> order) {
    _order = std::move(order);
    Type = _order ? _order->type : std::string();
    if (platform::Image* icon = iconImage.Get()) {
        icon->sprite = kIconPrefix + Type;
        if (!engine().resources().LoadSprite(icon->sprite))
            platform::Log::Error("Missing order icon " + icon->sprite);
    }
    UpdateView();
}

void OrderItemView::UpdateView() {
    const int amount = GetItemCount();
    if (platform::Text* text = amountText.Get()) {
        // The number and the done mark exclude each other: at 1 the number shows, at 0 it is
        // hidden and the mark appears.
        text->gameObject().SetActive(amount > 0);
        text->text = std::to_string(amount);
    }
    if (platform::GameObject* done = doneImage.Get()) done->SetActive(amount == 0);
}

void OrderItemView::Decrease() {
    if (!_order) return;
    --_order->amount;
    UpdateView();
}

}  // namespace driftwood::economy
