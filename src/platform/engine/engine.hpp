// Engine: one per run. Owns the objects, the clocks, the frame order, and the systems the
// game reaches through it (routines, tweens, physics, input, resources, scenes, random).
// Services the app provides (store, audio, analytics, app services) are borrowed.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/hook_list.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/type_registries.hpp"
#include "platform/log/check.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/ref.hpp"
#include "platform/routines/routine_runner.hpp"
#include "platform/ui/accessibility.hpp"

namespace driftwood::platform {

class PhysicsWorld;
class TweenRunner;
class Input;
class Random;
class Resources;
class Template;
class SceneManager;
class PrefsStore;
class AudioDevice;
class AnalyticsReporter;
class AppServices;
class SignalRegistry;
class Content;
class Translator;

// What the app lends the engine; any may be null in a test that does not need it.
struct EngineServices {
    PrefsStore* prefs = nullptr;
    AudioDevice* audio = nullptr;
    AnalyticsReporter* analytics = nullptr;
    AppServices* app = nullptr;
    SignalRegistry* signals = nullptr;
    Content* content = nullptr;
    // Interface texts in the player's language; set by whoever owns the languages.
    Translator* translator = nullptr;
};

struct EngineConfig {
    std::uint64_t seed = 1;
    bool headless = true;
    double fixedDeltaTime = 0.02;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {}, EngineServices services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `unscaledDelta` real seconds, in the frame order of the design notes.
    void Tick(double unscaledDelta);

    const Time& time() const { return _time; }
    void SetTimeScale(double scale) { _time.timeScale = scale < 0 ? 0 : scale; }
    bool headless() const { return _config.headless; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a fresh object tree from a template; Awake runs once the whole tree exists.
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& resourceName, Transform* parent = nullptr);
    // Carried out at the end of the frame (or once `delay` game seconds have passed).
    void Destroy(GameObject* object, double delay = 0.0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject& object);

    // In the order of Objects(), each object's components in attach order; answered from a
    // registry per looked-for type, so a look costs the number of components of that type.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& m : MembersOf<T>())
            if (Found(m, includeInactive)) return static_cast<T*>(m.cast);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const auto& members = MembersOf<T>();
        std::vector<T*> out;
        // One allocation: growing the list as it fills copied it a dozen times in a large world.
        out.reserve(members.size());
        for (const auto& m : members)
            if (Found(m, includeInactive)) out.push_back(static_cast<T*>(m.cast));
        return out;
    }
    // FindObjectsOfType without the list, for a per-frame look: `visit` must not create or destroy
    // components of the type.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit&& visit, bool includeInactive = false) const {
        for (const auto& m : MembersOf<T>())
            if (Found(m, includeInactive)) visit(static_cast<T*>(m.cast));
    }
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::size_t ObjectCount() const { return _objects.size(); }
    std::size_t PeakObjectCount() const { return _peakObjects; }

    // Tells every component the app went to the background (true) or came back (false).
    void SendApplicationPause(bool paused);
    // Destroys every object that is not persistent, at once (used by scene loads and shutdown).
    void DestroySceneObjects();
    void DestroyAllObjects();

    RoutineRunner& routines() { return _routines; }
    TweenRunner& tweens() { return *_tweens; }
    PhysicsWorld& physics() { return *_physics; }
    Input& input() { return *_input; }
    Random& random() { return *_random; }
    Resources& resources() { return *_resources; }
    SceneManager& scenes() { return *_scenes; }
    EngineServices& services() { return _services; }
    // The player's text size, motion and handedness choices (the settings panel sets them).
    Accessibility& accessibility() { return _accessibility; }
    const Accessibility& accessibility() const { return _accessibility; }

    // Called by GameObject/Component; not for game code.
    void RegisterComponent(Component& component);
    bool IsBuilding() const { return _buildDepth > 0; }
    void QueueAwake(Component& component) { _pendingAwake.push_back(Ref<Component>(&component)); }
    void OnComponentDeactivated(Component& component);
    // Puts the component in or out of the per-hook lists after its state changed.
    void RefreshHooks(Component& component);

  private:
    template <class T>
    const std::vector<TypeRegistries::Member>& MembersOf() const {
        return _types.Of(TypeRegistries::IdOf<T>(), &TypeRegistries::CastTo<T>, _components);
    }
    // Component::IsActiveAndEnabled, inlined for the per-frame passes.
    static bool Live(const Component& c) {
        return c._enabled && !c._destroying && c._gameObject->activeInHierarchy();
    }
    // A hook list holds only started, live components (RefreshHooks keeps it so): release builds
    // call them without looking again, debug builds check.
    static bool Listed(const Component& c) {
#ifdef NDEBUG
        (void)c;
        return true;
#else
        return DW_CHECK(c._started && Live(c), "a hook list holds a component that is not live");
#endif
    }
    static bool Found(const TypeRegistries::Member& m, bool includeInactive) {
        const GameObject& o = m.component->gameObject();
        return !o.IsDestroying() && (includeInactive || o.activeInHierarchy()) && !m.component->_destroying;
    }
    void RunFixedSteps();
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void RunDestruction();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void MarkDestroying(GameObject& object, std::vector<GameObject*>& out);
    void FlushAwake(std::size_t from);
    void CompactComponents();
    void ForgetComponent(Component& component);
    void UnparkStart(Component& component);

    EngineConfig _config;
    EngineServices _services;
    Accessibility _accessibility;
    Time _time;
    double _fixedAccumulator = 0.0;
    RoutineRunner _routines;
    std::unique_ptr<TweenRunner> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Random> _random;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<SceneManager> _scenes;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order; null where destroyed
    HookList _updates;
    HookList _fixedUpdates;
    HookList _lateUpdates;
    mutable TypeRegistries _types;
    std::uint64_t _nextSeq = 1;
    std::vector<Ref<Component>> _pendingStart;
    // The starts being run this frame, and how far; a parked component that comes alive meanwhile
    // joins them at its place in creation order.
    std::vector<Ref<Component>> _starting;
    std::size_t _startCursor = 0;
    bool _runningStarts = false;
    std::vector<Ref<Component>> _pendingAwake;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<PendingDestroy> _pendingDestroy;
    std::size_t _peakObjects = 0;
    int _buildDepth = 0;
    bool _componentsDirty = false;
    std::size_t _componentHoles = 0;
};

}  // namespace driftwood::platform
