// Translator: interface texts in the player's language, looked up by their English source.
//
// Code keeps writing English into Text::text; what is shown is Text::DisplayText(), the translation.
// The catalogue is every English interface text; an entry may hold placeholders ("ADS IN {0}"):
// a shown text that matches such a pattern is translated as the pattern with the same values put
// back (a value that is itself a catalogue text is translated too), so code that formats a text
// needs no change. A catalogue text the current language lacks shows in English, with one warning
// per text and language. A text that is not in the catalogue (a name, a number) shows as it is; the
// ones seen are kept in unknown() so that a new interface text can be found and added.
#pragma once
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace driftwood::platform {

class Translator {
  public:
    static constexpr const char* SourceLanguage = "EN";

    void SetCatalogue(const std::vector<std::string>& english);
    // The texts of `language` by their English source; the source language needs none.
    void SetLanguage(const std::string& language, std::map<std::string, std::string> texts);
    const std::string& language() const { return _language; }
    // Counts language changes, so that a cached layout can tell it is stale.
    int version() const { return _version; }

    std::string Translate(const std::string& source);

    const std::set<std::string>& missing() const { return _warned; }
    const std::set<std::string>& unknown() const { return _unknown; }

  private:
    struct Pattern {
        std::string source;
        std::regex match;
        std::vector<int> order;  // the placeholder number of each capture
    };
    std::string TranslateUncached(const std::string& source);
    // The translation of a catalogue entry, or the entry with a warning when there is none.
    const std::string& Lookup(const std::string& entry);
    static std::string Fill(const std::string& pattern, const std::vector<std::string>& values);

    std::set<std::string> _catalogue;
    std::vector<Pattern> _patterns;
    std::string _language = SourceLanguage;
    std::map<std::string, std::string> _texts;
    std::unordered_map<std::string, std::string> _cache;
    std::set<std::string> _warned;
    std::set<std::string> _unknown;
    int _version = 0;
};

}  // namespace driftwood::platform
