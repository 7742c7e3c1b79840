// OrderItemView: one order line above a client ship: the good's icon and the count still wanted,
// turning into a tick once the line is done.
//
// Contract: the view shares the live Product of the client's order list, so Decrease is what
// lowers the order itself; the product lives as long as either holds it.
#pragma once

#include <memory>
#include <string>

#include "core/product.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::platform {
class GameObject;
class Image;
class Text;
}  // namespace driftwood::platform

namespace driftwood::economy {

class OrderItemView : public platform::Component {
  public:
    static constexpr const char* kIconPrefix = "OrderIcons/";

    platform::Ref<platform::Text> amountText;
    platform::Ref<platform::Image> iconImage;
    platform::Ref<platform::GameObject> doneImage;
    // The product's type, readable by others.
    std::string Type;

    // Keeps the product, takes its type, shows the icon "OrderIcons/<type>" and the count.
    void Init(std::shared_ptr<core::Product> order);
    // The count shows while above 0, the tick exactly at 0.
    void UpdateView();
    // One item delivered for this line.
    void Decrease();
    int GetItemCount() const { return _order ? _order->amount : 0; }

  private:
    std::shared_ptr<core::Product> _order;
};

}  // namespace driftwood::economy
