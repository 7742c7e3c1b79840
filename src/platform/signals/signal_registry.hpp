// SignalRegistry: the run's shared values, designer lists and channels, found by name.
//
// The content loader and the scene wiring ask for an asset by kind and name; the first request
// creates it, every later one returns the same object. Objects are heap-held and never removed, so
// references and pointers stay valid for the registry's life (one per run). Names are per kind:
// a SharedInt and an IntChannel may both be called "health".
//
// Game kinds (StackItemChannel, RecipeDataList, SharedValue<UserModel>...) use the same Get<T>/Find<T>;
// any T constructible from its name works.
//
// Once the game has declared its shared-value names (DeclareSharedNames), making a shared value by
// any other name is a broken contract (DW_CHECK): a typo would otherwise make a second, silent value.
// The same holds for channels once their names are declared (DeclareChannelNames): a listener
// under a misspelt name would wait for a raise that never comes. Registries with no declared
// names (most tests) accept any name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/log/check.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/designer_list.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {

namespace detail {

template <class T>
struct IsSharedValue : std::false_type {};
template <class T>
struct IsSharedValue<SharedValue<T>> : std::true_type {};

template <class T>
struct IsChannel : std::false_type {};
template <class... Args>
struct IsChannel<Channel<Args...>> : std::true_type {};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct AssetStoreBase {
    virtual ~AssetStoreBase() = default;
};

template <class T>
struct AssetStore : AssetStoreBase {
    std::unordered_map<std::string, std::unique_ptr<T>, NameHash, std::equal_to<>> byName;
};

}  // namespace detail

class SignalRegistry {
  public:
    SignalRegistry() = default;
    SignalRegistry(const SignalRegistry&) = delete;
    SignalRegistry& operator=(const SignalRegistry&) = delete;

    // Creates on first use; the same object afterwards.
    template <class T>
    T& Get(std::string_view name) {
        auto& byName = Store<T>().byName;
        if (auto it = byName.find(name); it != byName.end()) return *it->second;
        if constexpr (detail::IsSharedValue<T>::value) {
            DW_CHECK(!_namesDeclared || _declaredNames.find(name) != _declaredNames.end(),
                     UndeclaredMessage(name));
        }
        if constexpr (detail::IsChannel<T>::value) {
            DW_CHECK(!_channelsDeclared || _declaredChannels.find(name) != _declaredChannels.end(),
                     UndeclaredChannelMessage(name));
        }
        auto asset = std::make_unique<T>(std::string(name));
        T& ref = *asset;
        byName.emplace(std::string(name), std::move(asset));
        if constexpr (detail::IsSharedValue<T>::value) _resetters.push_back({&ref, &ResetAsset<T>});
        return ref;
    }

    // Null when no asset of that kind and name was created.
    template <class T>
    T* Find(std::string_view name) const {
        auto store = _stores.find(std::type_index(typeid(T)));
        if (store == _stores.end()) return nullptr;
        const auto& byName = static_cast<const detail::AssetStore<T>&>(*store->second).byName;
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second.get();
    }

    // Resets every shared value to its initial value, in creation order (each notifies if it changed).
    // For a new game and for tests; lists and channels are untouched.
    void ResetAll();

    // The shared-value names that may be made from now on (the game's table); content files add theirs
    // with DeclareSharedName as they load.
    template <class Names>
    void DeclareSharedNames(const Names& names) {
        _namesDeclared = true;
        for (const char* name : names) _declaredNames.emplace(name);
    }
    void DeclareSharedName(std::string_view name) { _declaredNames.emplace(name); }
    // The channel names that may be made from now on, whatever their kind.
    template <class Names>
    void DeclareChannelNames(const Names& names) {
        _channelsDeclared = true;
        for (const char* name : names) _declaredChannels.emplace(name);
    }

    SharedInt& GetSharedInt(std::string_view name) { return Get<SharedInt>(name); }
    SharedFloat& GetSharedFloat(std::string_view name) { return Get<SharedFloat>(name); }
    SharedBool& GetSharedBool(std::string_view name) { return Get<SharedBool>(name); }
    SharedVector2& GetSharedVector2(std::string_view name) { return Get<SharedVector2>(name); }
    SharedVector3& GetSharedVector3(std::string_view name) { return Get<SharedVector3>(name); }
    IntList& GetIntList(std::string_view name) { return Get<IntList>(name); }
    FloatList& GetFloatList(std::string_view name) { return Get<FloatList>(name); }
    Vector2List& GetVector2List(std::string_view name) { return Get<Vector2List>(name); }
    SignalChannel& GetSignalChannel(std::string_view name) { return Get<SignalChannel>(name); }
    IntChannel& GetIntChannel(std::string_view name) { return Get<IntChannel>(name); }
    BoolChannel& GetBoolChannel(std::string_view name) { return Get<BoolChannel>(name); }

    SharedInt* FindSharedInt(std::string_view name) const { return Find<SharedInt>(name); }
    SharedFloat* FindSharedFloat(std::string_view name) const { return Find<SharedFloat>(name); }
    SharedBool* FindSharedBool(std::string_view name) const { return Find<SharedBool>(name); }
    SharedVector2* FindSharedVector2(std::string_view name) const { return Find<SharedVector2>(name); }
    SharedVector3* FindSharedVector3(std::string_view name) const { return Find<SharedVector3>(name); }
    IntList* FindIntList(std::string_view name) const { return Find<IntList>(name); }
    FloatList* FindFloatList(std::string_view name) const { return Find<FloatList>(name); }
    Vector2List* FindVector2List(std::string_view name) const { return Find<Vector2List>(name); }
    SignalChannel* FindSignalChannel(std::string_view name) const { return Find<SignalChannel>(name); }
    IntChannel* FindIntChannel(std::string_view name) const { return Find<IntChannel>(name); }
    BoolChannel* FindBoolChannel(std::string_view name) const { return Find<BoolChannel>(name); }

  private:
    static std::string UndeclaredMessage(std::string_view name);
    static std::string UndeclaredChannelMessage(std::string_view name);

    template <class T>
    detail::AssetStore<T>& Store() {
        auto& slot = _stores[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<detail::AssetStore<T>>();
        return static_cast<detail::AssetStore<T>&>(*slot);
    }

    std::unordered_map<std::type_index, std::unique_ptr<detail::AssetStoreBase>> _stores;
    struct Resetter {
        void* asset;
        void (*reset)(void*);
    };
    template <class T>
    static void ResetAsset(void* asset) {
        static_cast<T*>(asset)->Reset();
    }

    std::vector<Resetter> _resetters;
    bool _namesDeclared = false;
    std::unordered_set<std::string, detail::NameHash, std::equal_to<>> _declaredNames;
    bool _channelsDeclared = false;
    std::unordered_set<std::string, detail::NameHash, std::equal_to<>> _declaredChannels;
};

}  // namespace driftwood::platform
