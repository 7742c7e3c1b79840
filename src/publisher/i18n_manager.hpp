// I18nManager: the game's languages. Each is a file of content/lang/ ("EN" in en.json) with its
// code, its name, its flag and its interface texts by English source; the English file is the
// catalogue of every interface text. The chosen language is saved and applied at once: the engine's
// translator (which every Text shows through) switches, and the listeners hear of it.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/ui/translator.hpp"

namespace driftwood::publisher {

class VKManager;

class I18nManager : public platform::Component {
  public:
    struct Language {
        std::string code;  // "EN", "DE"
        std::string name;  // in the language itself
        std::string flag;  // "h:RRGGBB:RRGGBB:RRGGBB" stripes across, "v:…" stripes down, or "uk"
        std::map<std::string, std::string> texts;
    };

    explicit I18nManager(VKManager& facade);

    void Awake() override;
    void OnDestroy() override;

    // Reads every *.json of `directory`; a file that is not a language is reported with its name.
    void LoadDirectory(const std::filesystem::path& directory);
    // Adds or replaces a language (tests, tools).
    void AddLanguage(Language language);

    // Codes, the source language first, then the others by code.
    std::vector<std::string> Languages() const;
    const Language* Find(const std::string& code) const;
    const std::string& CurrentLanguage() const { return _current; }
    // Saves the choice and applies it at once; an unknown code is a warning and changes nothing.
    bool SetLanguage(const std::string& code);

    // The flag sprite's resource name of a language ("flags/DE"), and of the current one.
    static std::string GetSprite(const std::string& code);
    std::string GetCurrentSprite() const { return GetSprite(_current); }

    platform::Translator& translator() { return _translator; }
    // Run after every language change.
    std::vector<std::function<void(const std::string&)>> onLanguageChanged;

  private:
    void Apply();
    void RegisterFlag(const Language& language);

    VKManager* _facade;
    std::map<std::string, Language> _languages;
    std::string _current = platform::Translator::SourceLanguage;
    std::string _saved;  // the player's choice, applied as soon as its language is known
    platform::Translator _translator;
};

}  // namespace driftwood::publisher
