// The frame loop and object lifetime.
#include "platform/engine/engine.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/audio/audio_device.hpp"
#include "platform/input/input.hpp"
#include "platform/log/check.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/resources/resources.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/services/random.hpp"
#include "platform/tweens/tween_runner.hpp"

namespace driftwood::platform {

// Runs the frame and owns every object's life from creation to removal. Tick advances the clocks,
// then runs fixed steps, starts and updates, routines, tweens, late updates and finally the queued
// destruction. Components register once, get Awake and OnEnable when the outermost template build
// ends, and enter the per-frame hook lists only while started and live. Destroy merely queues; the
// objects go near the end of the frame, after their hooks have run. Objects and components
// remember their index in the engine's lists, so removal needs no search there, but every move
// must update that index.
Engine::Engine(EngineConfig config, EngineServices services)
    : _config(config), _services(services), _routines(_time) {
    _time.fixedDeltaTime = config.fixedDeltaTime;
    _tweens = std::make_unique<TweenRunner>(*this);
    _physics = std::make_unique<PhysicsWorld>(*this);
    _input = std::make_unique<Input>();
    _random = std::make_unique<Random>(config.seed);
    _resources = std::make_unique<Resources>();
    _scenes = std::make_unique<SceneManager>(*this);
}

// Done in the body, while the members are still alive: destroying objects uses the routines, the
// tweens and the type index, which are torn down only afterwards.
Engine::~Engine() {
    DestroyAllObjects();
}

// Game time follows timeScale and unscaled time does not: a 0.016 s frame at timeScale 0.5 adds
// 0.008 s to `time`. At timeScale 0 Update still runs, with a deltaTime of 0. Destruction comes
// after the late updates, so an object destroyed during Update is still there for the rest of the
// frame's passes.
void Engine::Tick(double unscaledDelta) {
    ++_time.frameCount;
    _time.unscaledDeltaTime = unscaledDelta;
    _time.unscaledTime += unscaledDelta;
    const double scaled = unscaledDelta * _time.timeScale;
    _time.deltaTime = scaled;
    _time.time += scaled;

    RunFixedSteps();
    RunStartsAndUpdates();
    _resources->CompletePending();
    _routines.Step();
    _tweens->Step(scaled, unscaledDelta);
    RunLateUpdates();
    RunDestruction();
    _scenes->EndFrame(_time.frameCount);
    // Silent devices keep their voices' clocks by the real step; OpenAL ignores it.
    if (_services.audio) _services.audio->Advance(unscaledDelta);
    _input->EndFrame();
    _peakObjects = std::max(_peakObjects, _objects.size());
}

void Engine::RunFixedSteps() {
    // Time not used up carries over to the next frame. With 0.02 s steps and 1/60 s frames, the
    // first frame runs no step and the next five run one each, after which the accumulator is back
    // at about zero.
    _fixedAccumulator += _time.deltaTime;
    const double frameDelta = _time.deltaTime;
    // A small slack so 0.02 s steps do not drift against 1/60 s frames.
    while (_fixedAccumulator + 1e-9 >= _time.fixedDeltaTime) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        // FixedUpdate code reading deltaTime must see the step's length, not the frame's. The
        // frame's value is put back after the loop for Update and everything later.
        _time.deltaTime = _time.fixedDeltaTime;
        _fixedUpdates.Run(_nextSeq, [](Component* c) {
            if (Listed(*c)) c->FixedUpdate();
        });
        _physics->Step(_time.fixedDeltaTime);
        _physics->DispatchTriggers();
    }
    _time.deltaTime = frameDelta;
}

void Engine::RunStartsAndUpdates() {
    // Components waiting for Start that are live now start. One that is not live is parked until
    // it comes alive (RefreshHooks), so hidden panels cost nothing per frame while they wait.
    std::swap(_starting, _pendingStart);
    // Components registered by a Start hook land in this emptied list and so wait for the next
    // frame.
    _pendingStart.clear();
    _runningStarts = true;
    // Goes by index and reads the size afresh each time, because UnparkStart can insert into
    // `_starting` while a Start hook runs.
    for (_startCursor = 0; _startCursor < _starting.size(); ++_startCursor) {
        const Ref<Component> ref = _starting[_startCursor];
        Component* c = ref.Get();
        if (!c || c->_destroying || c->_started) continue;
        if (!c->IsActiveAndEnabled()) {
            c->_startParked = true;
            continue;
        }
        // Start must not come before Awake, so the component goes back in the list for the next
        // frame.
        if (!c->_awoken) {
            _pendingStart.push_back(ref);
            continue;
        }
        // Set before RefreshHooks, which lists only started components. Joining the lists here
        // lets the component get its first Update in this same frame.
        c->_started = true;
        RefreshHooks(*c);
        c->Start();
    }
    _runningStarts = false;
    _starting.clear();
    _updates.Run(_nextSeq, [](Component* c) {
        if (Listed(*c)) c->Update();
    });
}

void Engine::RunLateUpdates() {
    _lateUpdates.Run(_nextSeq, [](Component* c) {
        if (Listed(*c)) c->LateUpdate();
    });
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    // The slot is the index the object is about to take in `_objects`; DestroyNow relies on it to
    // remove the object without searching.
    object._slot = _objects.size();
    _objects.push_back(std::move(owned));
    if (parent) object.transform().SetParent(parent, false);
    _peakObjects = std::max(_peakObjects, _objects.size());
    return object;
}

GameObject& Engine::Instantiate(const Template& source, Transform* parent) {
    // Remembers where this build's entries begin, so the flush leaves alone whatever was pending
    // before.
    const std::size_t awakeFrom = _pendingAwake.size();
    ++_buildDepth;
    GameObject& root = CreateObject(source.name(), parent);
    source.Build(root);
    --_buildDepth;
    // A template that instantiates others while building raises the depth, so only the outermost
    // call flushes and no Awake runs on a half-built tree.
    if (_buildDepth == 0) FlushAwake(awakeFrom);
    return root;
}

GameObject* Engine::Instantiate(const std::string& resourceName, Transform* parent) {
    const Template* t = _resources->Load(resourceName);
    if (!t) return nullptr;
    return &Instantiate(*t, parent);
}

void Engine::FlushAwake(std::size_t from) {
    // The batch is copied out and cut from the list first, because an Awake hook may instantiate
    // more and flush its own entries.
    auto awake = std::vector<Ref<Component>>(_pendingAwake.begin() + static_cast<std::ptrdiff_t>(from),
                                             _pendingAwake.end());
    _pendingAwake.resize(from);
    for (const Ref<Component>& ref : awake) {
        Component* c = ref.Get();
        if (!c || c->_destroying || c->_awoken || !c->_gameObject->activeInHierarchy()) continue;
        c->_awoken = true;
        c->Awake();
    }
    // A second pass, so every Awake of the batch has run before its first OnEnable. The checks are
    // repeated because an Awake may have destroyed or disabled any of them.
    for (const Ref<Component>& ref : awake)
        if (Component* c = ref.Get(); c && c->_awoken && !c->_destroying && c->IsActiveAndEnabled())
            c->OnEnable();
}

void Engine::RegisterComponent(Component& component) {
    // Sequence numbers only rise and are not reused, which gives components a lasting order of
    // creation for starts and hook lists.
    component._seq = _nextSeq++;
    component._updateSlot = _components.size();
    _components.push_back(&component);
    _pendingStart.push_back(Ref<Component>(&component));
    _types.Add(component);
}

void Engine::UnparkStart(Component& c) {
    c._startParked = false;
    const Ref<Component> ref(&c);
    const auto bySeq = [](const Ref<Component>& r, std::uint64_t seq) {
        const Component* other = r.Get();
        return !other || other->_seq < seq;
    };
    // Later in this frame's starts than the one running: it starts this frame, as it would have
    // had it waited in the list.
    if (_runningStarts && _startCursor < _starting.size()) {
        // Say the component now starting has sequence 5, with 9 and 12 still to come. An unparked
        // 10 is inserted between those two and starts this frame, while an unparked 3 has missed
        // its turn and goes to the pending list.
        const Component* current = _starting[_startCursor].Get();
        if (current && current->_seq < c._seq) {
            auto from = _starting.begin() + static_cast<std::ptrdiff_t>(_startCursor) + 1;
            _starting.insert(std::lower_bound(from, _starting.end(), c._seq, bySeq), ref);
            return;
        }
    }
    _pendingStart.insert(std::lower_bound(_pendingStart.begin(), _pendingStart.end(), c._seq, bySeq), ref);
}

// Brings the hook lists in line with the component's present state. It may be called at any time:
// nothing happens unless liveness has changed, so a component is never inserted twice.
void Engine::RefreshHooks(Component& c) {
    if (c._startParked && !c._started && c.IsActiveAndEnabled()) UnparkStart(c);
    const bool live = c._hooks && c._started && c.IsActiveAndEnabled();
    if (live == c._inHookLists) return;
    c._inHookLists = live;
    const std::pair<std::uint8_t, HookList*> lists[] = {
        {kHookUpdate, &_updates}, {kHookFixedUpdate, &_fixedUpdates}, {kHookLateUpdate, &_lateUpdates}};
    for (auto [hook, list] : lists) {
        // Only the passes whose bit is set are touched; a component with no hook bits never counts
        // as live and stays out of all three.
        if (!(c._hooks & hook)) continue;
        if (live)
            list->Insert(c._seq, &c);
        else
            list->Remove(c._seq, &c);
    }
}

void Engine::OnComponentDeactivated(Component& component) {
    _routines.StopAllOwnedBy(&component);
}

void Engine::Destroy(GameObject* object, double delay) {
    if (!object || object->_destroying) return;
    // Due times are in game time, so a delay stands still while timeScale is 0. At time 10 a delay
    // of 2.5 falls due at 12.5, and a negative delay counts as none.
    _pendingDestroy.push_back({Ref<GameObject>(object), {}, _time.time + std::max(0.0, delay)});
}

void Engine::Destroy(Component* component) {
    if (!component || component->_destroying) return;
    _pendingDestroy.push_back({{}, Ref<Component>(component), _time.time});
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    Transform* t = &object.transform();
    // Must be a root: scene clearing picks roots and takes their whole subtree, so a persistent
    // child would go down with its parent.
    if (t->Parent()) t->SetParent(nullptr);
    object._persistent = true;
}

void Engine::RunDestruction() {
    // Destroying may destroy more (OnDestroy hooks); loop until nothing is due.
    int guard = 0;
    for (; guard < 64; ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : _pendingDestroy) (p.at <= _time.time + 1e-9 ? due : later).push_back(std::move(p));
        // Put back before anything is destroyed, so that a Destroy call made in a hook is added to
        // this list and found by the next round.
        _pendingDestroy = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (GameObject* o = p.object.Get()) DestroyNow(*o);
            if (Component* c = p.component.Get()) DestroyComponentNow(*c);
        }
    }
    // What is still due waits for the next frame; a cascade this long is a loop of OnDestroy hooks.
    DW_CHECK(guard < 64, "destruction still cascading after 64 rounds");
    CompactComponents();
}

// Collects the subtree with each parent ahead of its children. The flag is set at once, so a
// Destroy call from a hook on any of these objects is ignored.
void Engine::MarkDestroying(GameObject& object, std::vector<GameObject*>& out) {
    if (object._destroying) return;
    object._destroying = true;
    out.push_back(&object);
    for (Transform* child : object.transform().Children()) MarkDestroying(child->gameObject(), out);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c._destroying) return;
    c._destroying = true;
    RefreshHooks(c);
    _routines.StopAllOwnedBy(&c);
    // A component that never awoke gets neither hook, and OnDisable goes only to one that was
    // enabled and active.
    if (c._awoken) {
        if (c._enabled && c._gameObject->activeInHierarchy()) c.OnDisable();
        c.OnDestroy();
    }
    auto& list = c._gameObject->_components;
    // Looked up after the hooks, as they may have changed the object's component list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == &c; });
    ForgetComponent(c);
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject& object) {
    if (object._destroying) return;
    std::vector<GameObject*> doomed;
    MarkDestroying(object, doomed);
    // The first pass only runs hooks and stops routines and tweens. Nothing is freed until it is
    // over, so a hook can still reach the other objects of the doomed tree.
    for (GameObject* o : doomed) {
        for (auto& c : o->_components) {
            if (c->_destroying) continue;
            c->_destroying = true;
            RefreshHooks(*c);
            _routines.StopAllOwnedBy(c.get());
            if (c->_awoken) {
                if (c->_enabled && o->_wasActiveInHierarchy) c->OnDisable();
                c->OnDestroy();
            }
        }
        _tweens->KillLinkedTo(*o);
    }
    object.transform().SetParent(nullptr, false);
    // Children first so no object outlives its parent's storage.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->_components) ForgetComponent(*c);
        o->_components.clear();
        // Read only now, because removing an earlier object of this tree may have moved this one
        // to another slot.
        const std::size_t slot = o->_slot;
        // The last object fills the gap instead of everything shifting down: with five objects and
        // slot 1 going, the one in slot 4 moves to 1 and the list shrinks to four. The type index
        // is told before the move, while the old slot still holds, and again once the new one is
        // set.
        if (slot != _objects.size() - 1) {
            GameObject& moved = *_objects.back();
            _types.BeforeSlotMove(moved);
            std::swap(_objects[slot], _objects.back());
            moved._slot = slot;
            _types.AfterSlotMove(moved);
        }
        _objects.pop_back();  // deletes o
    }
}

void Engine::ForgetComponent(Component& c) {
    // O(1) by the component's slot; the list shrinks in CompactComponents.
    if (c._updateSlot < _components.size() && _components[c._updateSlot] == &c) {
        // Leaves a hole rather than erasing, so the slots of all other components stay valid.
        _components[c._updateSlot] = nullptr;
        ++_componentHoles;
    }
    _componentsDirty = true;
    RefreshHooks(c);  // destroying: out of the lists
    _types.Remove(c);
}

void Engine::CompactComponents() {
    // The passes skip the holes; closing them costs a walk over every component, so it waits
    // until a good share of the list is holes.
    if (!_componentsDirty || _componentHoles * 4 < _components.size()) return;
    _componentHoles = 0;
    std::erase(_components, nullptr);
    // Closing the holes shifts the entries, so each slot is numbered again; ForgetComponent would
    // otherwise miss its component.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_updateSlot = i;
    std::erase_if(_pendingStart, [](const Ref<Component>& r) { return !r; });
    _componentsDirty = false;
}

void Engine::DestroySceneObjects() {
    // Roots are gathered first because DestroyNow reorders `_objects`. They are held as Refs,
    // since the hooks of one may already have destroyed another. A persistent root keeps its whole
    // subtree.
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->transform().Parent() && !o->_persistent) roots.push_back(o.get());
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* o = r.Get()) DestroyNow(*o);
    CompactComponents();
}

void Engine::DestroyAllObjects() {
    for (auto& o : _objects) o->_persistent = false;
    DestroySceneObjects();
    // OnDestroy hooks may have created objects; they go too.
    for (int guard = 0; guard < 8 && !_objects.empty(); ++guard) DestroySceneObjects();
    DW_CHECK(_objects.empty(),
             "objects are still being made by OnDestroy hooks after 8 rounds of destroying all");
    _pendingDestroy.clear();
}

// Disabled and inactive components are told as well, as long as they have awoken.
void Engine::SendApplicationPause(bool paused) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = _components[i]; c && c->_awoken && !c->_destroying) c->OnApplicationPause(paused);
}

// A linear search that skips inactive objects. When several share the name, the lowest slot wins,
// and since removals move objects between slots, that need not be the oldest.
GameObject* Engine::Find(std::string_view name) const {
    for (auto& o : _objects)
        if (o->name == name && !o->_destroying && o->activeInHierarchy()) return o.get();
    return nullptr;
}

}  // namespace driftwood::platform
