// Translator: exact texts first, then the placeholder patterns, longest literal text first.
#include "platform/ui/translator.hpp"

#include <algorithm>
#include <cctype>

#include "platform/log/log.hpp"

namespace driftwood::platform {

namespace {

bool HasLetter(const std::string& s) {
    // Bytes from 0x80 up belong to non-ASCII UTF-8 characters and count as letters. The unsigned
    // type matters, as std::isalpha must not be given a negative value.
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

bool PlaceholderAt(const std::string& s, std::size_t i) {
    // Takes a single digit only, so "{10}" is ordinary text. The length test comes before the
    // reads past `i`.
    return s[i] == '{' && i + 2 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
           s[i + 2] == '}';
}

// The numbers of the placeholders "{0}" … "{9}" in `s`, in order of appearance.
std::vector<int> Placeholders(const std::string& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (PlaceholderAt(s, i)) out.push_back(s[i + 1] - '0');
    return out;
}

std::string LiteralOf(const std::string& s) {
    return std::regex_replace(s, std::regex(R"(\{\d\})"), "");
}

// The pattern as an anchored regex; each placeholder captures one value.
std::regex Compile(const std::string& pattern) {
    std::string re = "^";
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (PlaceholderAt(pattern, i)) {
            // Needs at least one character, so an empty value does not match. Adding 2 here and 1
            // in the loop steps over the three characters of the placeholder.
            re += "(.+?)";
            i += 2;
            continue;
        }
        // Literal punctuation must not act as regex syntax: "Lv. {0}" compiles to "^Lv\. (.+?)$".
        if (std::string_view(R"(\^$.|?*+()[]{})").find(c) != std::string_view::npos) re += '\\';
        re += c;
    }
    re += "$";
    return std::regex(re);
}

}  // namespace

void Translator::SetCatalogue(const std::vector<std::string>& english) {
    _catalogue.clear();
    _patterns.clear();
    for (const std::string& text : english) {
        _catalogue.insert(text);
        std::vector<int> order = Placeholders(text);
        // A pattern with no words of its own would match every text.
        if (!order.empty() && HasLetter(LiteralOf(text))) _patterns.push_back({text, Compile(text), order});
    }
    // The first match wins in TranslateUncached, so more specific patterns must come first: "Buy 3
    // for 5" fits "Buy {0}" as well as "Buy {0} for {1}". Ties keep catalogue order.
    std::stable_sort(_patterns.begin(), _patterns.end(), [](const Pattern& a, const Pattern& b) {
        return LiteralOf(a.source).size() > LiteralOf(b.source).size();
    });
    _cache.clear();
    ++_version;
}

void Translator::SetLanguage(const std::string& language, std::map<std::string, std::string> texts) {
    _language = language;
    _texts = std::move(texts);
    // Cached results belong to the previous language and would otherwise still be returned.
    _cache.clear();
    ++_version;
}

std::string Translator::Translate(const std::string& source) {
    // Texts without letters, such as "12:30", are returned untouched and never reach the cache or
    // the unknown list.
    if (source.empty() || !HasLetter(source)) return source;
    if (auto it = _cache.find(source); it != _cache.end()) return it->second;
    std::string shown = TranslateUncached(source);
    // Shown texts are few, but a long run may format many: keep the cache bounded.
    if (_cache.size() > 4096) _cache.clear();
    _cache.emplace(source, shown);
    return shown;
}

const std::string& Translator::Lookup(const std::string& entry) {
    if (_language == SourceLanguage) return entry;
    // An empty translation counts as missing and falls back to the English entry. The returned
    // reference points into _texts or at the argument, so it must not outlive either.
    if (auto it = _texts.find(entry); it != _texts.end() && !it->second.empty()) return it->second;
    // The insert succeeds once per language and entry, which keeps a text drawn repeatedly from
    // flooding the log.
    if (_warned.insert(_language + ":" + entry).second)
        Log::Warn("[i18n] no {} text for \"{}\"; showing it in English", _language, entry);
    return entry;
}

std::string Translator::TranslateUncached(const std::string& source) {
    if (_catalogue.count(source)) return Lookup(source);
    std::smatch m;
    for (const Pattern& p : _patterns) {
        if (!std::regex_match(source, m, p.match)) continue;
        // Ten slots cover the digits 0 to 9. Captures arrive in order of appearance, so for "{1}
        // of {0}" the first one goes into slot 1. A value that is itself a catalogue text is
        // translated too.
        std::vector<std::string> values(10);
        for (std::size_t i = 1; i < m.size() && i <= p.order.size(); ++i) {
            std::string v = m[i].str();
            values[static_cast<std::size_t>(p.order[i - 1])] = _catalogue.count(v) ? Lookup(v) : v;
        }
        return Fill(Lookup(p.source), values);
    }
    // Unmatched texts are recorded up to a limit, so formatted strings cannot grow the set without
    // end.
    if (_unknown.size() < 4096) _unknown.insert(source);
    return source;
}

// Values are put back by number, so a language may reorder them.
std::string Translator::Fill(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (PlaceholderAt(pattern, i)) {
            const auto k = static_cast<std::size_t>(pattern[i + 1] - '0');
            // Values are appended without being scanned, so a "{0}" inside one stays as text. A
            // number that the source pattern did not capture fills in as nothing.
            if (k < values.size()) out += values[k];
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace driftwood::platform
