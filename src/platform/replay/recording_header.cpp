// RecordingHeader as JSON.
#include "platform/replay/recording_header.hpp"

#include "platform/storage/json.hpp"
#include "platform/storage/prefs_store.hpp"

namespace driftwood::platform::replay {

// Clearing first makes a repeated call replace the earlier copy instead of adding to it. Kind
// picks the getter: whatever is not an Int is read as a string.
void RecordingHeader::TakeStore(const PrefsStore& prefs) {
    store.clear();
    for (const std::string& key : prefs.Keys()) {
        if (prefs.Kind(key) == PrefKind::Int)
            store.emplace_back(key, prefs.GetInt(key));
        else
            store.emplace_back(key, prefs.GetString(key));
    }
}

// DeleteAll comes first so that a key the recording does not have cannot survive into the replay.
void RecordingHeader::PutStore(PrefsStore& prefs) const {
    prefs.DeleteAll();
    for (const auto& [key, value] : store) {
        if (const int* number = std::get_if<int>(&value))
            prefs.SetInt(key, *number);
        else
            prefs.SetString(key, std::get<std::string>(value));
    }
}

std::string RecordingHeader::ToText() const {
    Json j = Json::object();
    j["build"] = build;
    j["content"] = content;
    j["seed"] = seed;
    j["scene"] = scene;
    j["autoplay"] = autoplay;
    j["noAds"] = noAds;
    j["testMatch"] = testMatch;
    j["headless"] = headless;
    j["window"] = Json::array({windowWidth, windowHeight});
    j["startedAt"] = startedAt;
    // Written only when true. FromText leaves the field at false when the key is absent, so both
    // values survive the round trip.
    if (recordingDownload) j["recordingDownload"] = true;
    Json saved = Json::object();
    for (const auto& [key, value] : store) {
        if (const int* number = std::get_if<int>(&value))
            saved[key] = *number;
        else
            saved[key] = std::get<std::string>(value);
    }
    j["store"] = std::move(saved);
    return ToCompactText(j);
}

std::optional<RecordingHeader> RecordingHeader::FromText(const std::string& text) {
    const std::optional<Json> parsed = ParseJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& j = *parsed;
    RecordingHeader h;
    // `kind` is one of Json's own type tests, passed as a member pointer. The contains() test must
    // come first, because at() throws on a missing key.
    auto has = [&](const char* name, bool (Json::*kind)() const noexcept) {
        return j.contains(name) && (j.at(name).*kind)();
    };
    // This has to stay ahead of the reads below, which index and convert without checking again.
    // The seed must be unsigned, so a text with "seed": -1 is refused. A new key listed here would
    // make headers written without it unreadable.
    if (!has("build", &Json::is_string) || !has("content", &Json::is_string) ||
        !has("seed", &Json::is_number_unsigned) || !has("scene", &Json::is_string) ||
        !has("autoplay", &Json::is_boolean) || !has("noAds", &Json::is_boolean) ||
        !has("testMatch", &Json::is_boolean) || !has("headless", &Json::is_boolean) ||
        !has("window", &Json::is_array) || !has("store", &Json::is_object))
        return std::nullopt;
    h.build = j["build"].get<std::string>();
    h.content = j["content"].get<std::string>();
    h.seed = j["seed"].get<std::uint64_t>();
    h.scene = j["scene"].get<std::string>();
    h.autoplay = j["autoplay"].get<bool>();
    h.noAds = j["noAds"].get<bool>();
    h.testMatch = j["testMatch"].get<bool>();
    h.headless = j["headless"].get<bool>();
    const Json& window = j["window"];
    // Exactly two integers, width first: [540, 960] gives 540 by 960, while [540] or [540.5, 960]
    // refuses the header.
    if (window.size() != 2 || !window[0].is_number_integer() || !window[1].is_number_integer())
        return std::nullopt;
    h.windowWidth = window[0].get<int>();
    h.windowHeight = window[1].get<int>();
    // Optional and lenient: a missing or wrongly typed value leaves 0. The recordingDownload key
    // below may also be missing, but with a wrong type it refuses the whole header.
    if (j.contains("startedAt") && j["startedAt"].is_number_integer())
        h.startedAt = j["startedAt"].get<std::int64_t>();
    if (j.contains("recordingDownload")) {
        if (!j["recordingDownload"].is_boolean()) return std::nullopt;
        h.recordingDownload = j["recordingDownload"].get<bool>();
    }
    // The JSON type of each value decides which side of the variant it takes, mirroring ToText. A
    // fraction, boolean, null or nested value fits neither, and one such entry refuses the header.
    for (const auto& [key, value] : j["store"].items()) {
        if (value.is_number_integer())
            h.store.emplace_back(key, value.get<int>());
        else if (value.is_string())
            h.store.emplace_back(key, value.get<std::string>());
        else
            return std::nullopt;
    }
    return h;
}

}  // namespace driftwood::platform::replay
