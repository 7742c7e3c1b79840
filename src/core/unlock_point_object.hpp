// UnlockPointObject: one designer-made unlock point of the raft (slot, price, key, rewarded).
//
// Its record is shared, not copied, with the open unlock point list when the tutorial places it, so
// gold paid into the open point shows here too. paidAmount is the only field the game changes.
#pragma once

#include <memory>

#include "core/unlock_point_data.hpp"

namespace driftwood::core {

class UnlockPointObject {
  public:
    UnlockPointObject() = default;
    // A copy would share the record; nobody wants two entries paying into one point.
    UnlockPointObject(const UnlockPointObject&) = delete;
    UnlockPointObject& operator=(const UnlockPointObject&) = delete;

    std::shared_ptr<UnlockPointData> data = std::make_shared<UnlockPointData>();

    void SetBackToDefault() { data->paidAmount = 0; }
    bool IsUnlock() const { return data->paidAmount == data->unlockGoldAmount; }
};

}  // namespace driftwood::core
