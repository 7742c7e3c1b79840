// The languages, their files and the saved choice.
#include "publisher/i18n_manager.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/resources/resources.hpp"
#include "platform/storage/json.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

using namespace platform;

// Keeps the known languages by code and feeds the engine's translator with the texts of the
// current one. Awake loads the language files, restores the saved choice and hands the translator
// to the engine; later changes come through AddLanguage and SetLanguage, which call Apply when the
// shown texts may change. The saved code and the current code differ while the saved language is
// not loaded. The facade and the engine's services hold plain pointers into this component, so
// OnDestroy takes them back.
I18nManager::I18nManager(VKManager& facade) : _facade(&facade) {}

void I18nManager::Awake() {
    _facade->i18nManager = this;
    if (const Content* content = engine().services().content; content && !content->Directory().empty())
        LoadDirectory(content->Directory() / "lang");
    // The saved code is read after the files are loaded, so the switch to it happens here and not
    // in AddLanguage. A saved code with no language is kept, and the source language shows
    // meanwhile.
    _saved = _facade->dataManager().GetLanguage();
    if (!_saved.empty() && _languages.count(_saved)) _current = _saved;
    Apply();
    engine().services().translator = &_translator;
}

void I18nManager::OnDestroy() {
    // Each pointer is cleared only while it still points here, so a manager that has taken over in
    // the meantime keeps its place.
    if (engine().services().translator == &_translator) engine().services().translator = nullptr;
    if (_facade && _facade->i18nManager == this) _facade->i18nManager = nullptr;
}

void I18nManager::LoadDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is up to the file system. Sorting fixes it, so when two files carry the same
    // code the later file name wins on each machine.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string shown = "content/lang/" + path.filename().string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        // A file that cannot be read leaves the text empty, which is no JSON object, so it is
        // reported by the check below.
        text << in.rdbuf();
        const auto json = ParseJson(text.str());
        if (!json || !json->is_object()) {
            Log::Error("{}: not a JSON object; the language is left out", shown);
            continue;
        }
        Language language;
        const auto read = [&](const char* field, std::string& target) {
            auto it = json->find(field);
            if (it == json->end() || !it->is_string()) {
                Log::Error("{}: {}: expected a string", shown, field);
                return false;
            }
            target = it->get<std::string>();
            return true;
        };
        if (!read("code", language.code) || !read("name", language.name)) continue;
        // The result is ignored on purpose of the rule that only code, name and texts are
        // required: a missing flag is logged, and RegisterFlag then uses its fallback.
        read("flag", language.flag);
        auto texts = json->find("texts");
        if (texts == json->end() || !texts->is_object()) {
            Log::Error("{}: texts: expected an object of texts by their English source", shown);
            continue;
        }
        // One bad entry costs only itself; the other texts of the file still load.
        for (const auto& [source, translated] : texts->items()) {
            if (!translated.is_string()) {
                Log::Error("{}: texts.{}: expected a string", shown, source);
                continue;
            }
            language.texts[source] = translated.get<std::string>();
        }
        AddLanguage(std::move(language));
    }
}

void I18nManager::AddLanguage(Language language) {
    RegisterFlag(language);
    // The code is copied first because the move on the next line empties the language it came
    // from.
    const std::string code = language.code;
    _languages[code] = std::move(language);
    // Only the keys of the source language matter here: they are the list of texts to translate.
    if (code == Translator::SourceLanguage) {
        std::vector<std::string> catalogue;
        for (const auto& [source, text] : _languages[code].texts) catalogue.push_back(source);
        _translator.SetCatalogue(catalogue);
    }
    // A saved language may arrive late. With "DE" saved but unknown, the source language shows
    // until "DE" is added, which makes it current and applies it. The listeners are not called on
    // this path.
    if (code == _saved) _current = code;
    if (code == _current || code == Translator::SourceLanguage) Apply();
}

void I18nManager::RegisterFlag(const Language& language) {
    engine().resources().RegisterSprite(
        {GetSprite(language.code),
         "flag:" + (language.flag.empty() ? std::string("h:888888") : language.flag),
         {1.0f, 1.0f, 1.0f, 1.0f},
         ""});
}

std::vector<std::string> I18nManager::Languages() const {
    std::vector<std::string> codes;
    if (_languages.count(Translator::SourceLanguage)) codes.push_back(Translator::SourceLanguage);
    for (const auto& [code, language] : _languages)
        if (code != Translator::SourceLanguage) codes.push_back(code);
    return codes;
}

// The pointer leads into the map: adding other codes leaves it valid, while adding the same code
// again changes the language behind it.
const I18nManager::Language* I18nManager::Find(const std::string& code) const {
    auto it = _languages.find(code);
    return it == _languages.end() ? nullptr : &it->second;
}

bool I18nManager::SetLanguage(const std::string& code) {
    if (!_languages.count(code)) {
        Log::Warn("[i18n] no language \"{}\"; keeping {}", code, _current);
        return false;
    }
    _current = _saved = code;
    _facade->dataManager().SetLanguage(code);
    Apply();
    // The new language is already applied when the listeners run. They are called from a copy of
    // the list, so one may add or remove listeners without upsetting the loop.
    for (auto& listener : std::vector(onLanguageChanged))
        if (listener) listener(code);
    return true;
}

std::string I18nManager::GetSprite(const std::string& code) {
    return "flags/" + code;
}

void I18nManager::Apply() {
    const Language* language = Find(_current);
    // The source language gets an empty map, since its texts are their own keys; so does a current
    // code that is not loaded.
    _translator.SetLanguage(_current, language && _current != Translator::SourceLanguage
                                          ? language->texts
                                          : std::map<std::string, std::string>{});
}

}  // namespace driftwood::publisher
