// RoutineRunner: owns started routines and resumes those whose wait is over, in start
// order, once per frame (step 4 of the frame).
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/time.hpp"

namespace driftwood::platform {

class Object;
class Routine;
class RoutineHandle;
struct RoutineState;

class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time) : _time(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Routine routine, const Object* owner);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Object* owner);
    void StopAll();
    void Step();

    const Time& time() const { return _time; }
    std::size_t Count() const;

  private:
    bool IsReady(const RoutineState& s) const;
    void Resume(RoutineState& s);
    void Finish(RoutineState& s);
    void Compact();

    const Time& _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    // Each owner's routines in start order, so stopping them never scans every routine.
    std::unordered_map<const Object*, std::vector<RoutineState*>> _byOwner;
    int _stepping = 0;
    bool _ended = false;  // some routine ended since the last compaction
};

}  // namespace driftwood::platform
