// EnemyCrewSource: what fighters of the own raft need of the running battle's enemy raft (the
// object GameManager::EnemyRaft names): its living crew, in its list order.
#pragma once
#include <vector>

namespace driftwood::platform {
class GameObject;
}

namespace driftwood::core {

class EnemyCrewSource {
  public:
    virtual ~EnemyCrewSource() = default;
    // The scene objects of the enemy crew list, in list order; empty when none is left.
    virtual std::vector<platform::GameObject*> EnemyCrewObjects() const = 0;
};

}  // namespace driftwood::core
