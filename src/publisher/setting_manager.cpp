// The settings panel.
#include "publisher/setting_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/resources/resources.hpp"
#include "platform/services/app_services.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/prefs_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "publisher/ab_testing_manager.hpp"
#include "publisher/accessibility_section.hpp"
#include "publisher/ads_manager.hpp"
#include "publisher/debug_console_manager.hpp"
#include "publisher/i18n_manager.hpp"
#include "publisher/lang_selector.hpp"
#include "publisher/publisher_widgets.hpp"
#include "publisher/settings_debug_window.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

using namespace platform;

namespace {
constexpr glm::vec4 PlateColor{0.13f, 0.2f, 0.3f, 1.0f};
constexpr glm::vec4 OnColor{0.25f, 0.62f, 0.35f, 1.0f};
constexpr glm::vec4 OffColor{0.42f, 0.45f, 0.5f, 1.0f};
constexpr glm::vec4 ButtonColor{0.22f, 0.4f, 0.62f, 1.0f};
// The rows are placed from the plate's top edge, the version text and the close button from its
// bottom edge. With nothing added the foot lies 390 under the centre of the screen, half of 780.
constexpr glm::vec2 PlateSize{460, 780};
constexpr float DownloadRowHeight = 84.0f;
// The accessibility page's button takes this much more room (the rows above it sit closer).
constexpr float AccessibilityRowHeight = 6.0f;
}  // namespace

SettingManager::SettingManager(VKManager& facade) : _facade(&facade) {}

// The saved switches are read before BuildPanel, because that method already paints the switch
// rows from their values. The facade learns of this component here as well: the debug window's Add
// functions find their window through facade.settingManager.
void SettingManager::Awake() {
    GameObject& root = gameObject();
    _canvas = &widgets::AddScreenCanvas(root, SortOrder);
    UpdateCanvasScaler();
    _facade->settingManager = this;
    LoadSwitches();
    BuildPanel();
    BuildLanguageList(*content);
    // The language button and the row around it stay hidden until SetUpLanguages finds at least
    // two languages.
    if (Button* b = bLang.Get()) b->gameObject().SetActive(false);
    if (GameObject* row = panelBts.Get()) row->SetActive(false);
    // The debug window hangs from the root object and not from `content`, so hiding the panel
    // doesn't hide an open debug window with it.
    GameObject& debug = engine().CreateObject("SettingsDebugWindow", &root.transform());
    debugWindow = &debug.AddComponent<SettingsDebugWindow>(*_facade);
    content->SetActive(false);
}

void SettingManager::Start() {
    SetUpLanguages();
    // SetUpLanguages has just switched the button on or left it off; the row takes over that
    // state.
    if (GameObject* row = panelBts.Get(); row && bLang) row->SetActive(bLang->gameObject().activeSelf());
    // Init must come after debugWindow is stored in Awake. The built-in tools are added through
    // that pointer, and with a null there the Add functions return without making a button.
    if (debugWindow) debugWindow->Init();
    // The listener holds a Ref and tests it on each call, so a language change that arrives once
    // this component is gone does nothing.
    if (I18nManager* i18n = _facade->i18nManager)
        i18n->onLanguageChanged.push_back([self = Ref<SettingManager>(this)](const std::string&) {
            if (self) self->RefreshLanguageButton();
        });
}

void SettingManager::OnDestroy() {
    // The slot is cleared only while it still points here. If another manager has registered
    // itself since, its pointer stays.
    if (_facade && _facade->settingManager == this) _facade->settingManager = nullptr;
}

void SettingManager::UpdateCanvasScaler() {
    Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    const glm::vec2 screen = engine().input().screenSize;
    // The comparison is strict, so a square screen counts as portrait: 1920×1080 gives 0.69, while
    // 1080×1920 and 1000×1000 give 0.
    canvas->matchWidthOrHeight = screen.x > screen.y ? 0.69f : 0.0f;
}

void SettingManager::BuildPanel() {
    GameObject& panelRoot = engine().CreateObject("Content", &gameObject().transform());
    RectTransform::Ensure(panelRoot).Stretch();
    content = &panelRoot;
    // Backdrop and panel are siblings: a tap on the panel stays on the panel, one beside it closes.
    Image& backdrop = widgets::MakeFill(panelRoot, "BlackBG", {0.0f, 0.0f, 0.0f, 0.6f});
    Button& backdropButton = backdrop.gameObject().AddComponent<Button>();
    backdropButton.AddListener([this] { Hide(); });
    bCloseBlackBG = &backdropButton;
    // A recording to hand out (the browser's bug report) takes a row of its own over the version; the
    // plate grows upwards, since its foot is as low as the banner's strip lets it go.
    const AppServices* app = engine().services().app;
    // This comes to 6 without the recording row and 90 with it. A missing app service counts as
    // offering no recording.
    const float extra =
        AccessibilityRowHeight + (app && app->OffersRecordingDownload() ? DownloadRowHeight : 0.0f);
    // With y down, a shift of -extra / 2 cancels the growth at the foot. For 90 the centre rises
    // by 45 and half the height goes from 390 to 435, so the foot stays 435 - 45 = 390 under the
    // centre.
    Image& plate = widgets::MakePanel(panelRoot, "Panel", PlateColor, {0.5f, 0.5f}, {0.0f, -extra / 2},
                                      PlateSize + glm::vec2(0.0f, extra), 24.0f);
    GameObject& p = plate.gameObject();
    Text& title = widgets::MakeText(p, "Title", "Settings", 40.0f, {0.5f, 0.0f}, {0, 24}, {320, 60});
    title.bold = true;

    // The switch buttons are 76 high and start 82 apart, which leaves 6 between them: Sound ends
    // at 172 and Music starts at 178.
    bSound = &BuildSwitchRow(p, "Sound", SoundKey, 96);
    bMusic = &BuildSwitchRow(p, "Music", MusicKey, 178);
    bVibration = &BuildSwitchRow(p, "Vibration", VibrationKey, 260);
    // The rows are created reading "On"; this call brings them to the loaded values, so it has to
    // follow the three assignments above.
    RefreshSwitches();

    Button& privacy =
        widgets::MakeButton(p, "Privacy", "Privacy", {0.5f, 0.0f}, {0, 346}, {380, 76}, ButtonColor);
    // The ads manager is looked up at the tap and not while building, so it may be registered
    // after this panel. Without one the button does nothing.
    privacy.AddListener([this] {
        if (AdsManager* ads = _facade->adsManager) ads->DisplayGDPR();
    });
    bDataPrivacy = &privacy;
    accessibility = &AccessibilitySection::Build(p, 432);

    GameObject& row = engine().CreateObject("PanelButtons", &p.transform());
    RectTransform::Ensure(row).Place({0.5f, 0.0f}, {0, 518}, {380, 76});
    panelBts = &row;
    Button& lang = widgets::MakeButton(row, "Language", "", {0.5f, 0.5f}, {0, 0}, {380, 76}, ButtonColor);
    Image& flag =
        widgets::MakePanel(lang.gameObject(), "Flag", {1, 1, 1, 1}, {0.0f, 0.5f}, {24, 0}, {66, 44}, 0);
    // The flag lies on top of the button and must not take the taps meant for it.
    flag.raycastTarget = false;
    _langFlag = &flag;
    Text& name = widgets::MakeText(lang.gameObject(), "Name", "", 28.0f, {0.0f, 0.5f}, {108, 0}, {250, 60});
    name.horizontalAlign = HorizontalAlign::Left;
    _langName = &name;
    // The button's own centred label gives way to the flag and name, which RefreshLanguageButton
    // fills in.
    if (Transform* label = lang.gameObject().transform().Find("Label")) label->gameObject().SetActive(false);
    // The list doesn't exist yet at this point, as Awake builds it after the panel. The handler
    // therefore reads langsContent when it is tapped.
    lang.AddListener([this] {
        if (GameObject* list = langsContent.Get()) list->SetActive(true);
    });
    bLang = &lang;

    // This must be the same condition that added DownloadRowHeight above. The row covers 604 to
    // 672; on the 870 high plate the version area starts at 688, but on the 786 high one it would
    // start at 604, right under the button.
    if (app && app->OffersRecordingDownload()) {
        Button& save = widgets::MakeButton(p, "DownloadRecording", "Download recording", {0.5f, 0.0f},
                                           {0, 604}, {380, 68}, ButtonColor);
        save.AddListener([this] {
            if (AppServices* services = engine().services().app) services->DownloadRecording();
        });
        bDownloadRecording = &save;
    }

    // The version text is its own tap target; a quick second tap opens the debug window.
    Image& versionArea =
        widgets::MakePanel(p, "VersionButton", {0, 0, 0, 0}, {0.5f, 1.0f}, {0, -118}, {420, 64}, 0);
    Button& version = versionArea.gameObject().AddComponent<Button>();
    version.AddListener([this] { OnVersionTap(); });
    bVersion = &version;
    // Two lines when the sample's name makes it long: shrunk onto one it fell under 22 px.
    tVersion = &widgets::MakeText(versionArea.gameObject(), "Version", "", 24.0f, {0.5f, 0.5f}, {0, 0},
                                  {420, 62}, {0.8f, 0.85f, 0.9f, 1.0f});

    Button& close = widgets::MakeButton(p, "Close", "Close", {0.5f, 1.0f}, {0, -26}, {240, 76},
                                        {0.85f, 0.35f, 0.3f, 1.0f});
    close.AddListener([this] { Hide(); });
    bClose = &close;

    // The log console's hidden button: an unmarked corner of the panel.
    Image& corner = widgets::MakePanel(p, "ConsoleCorner", {0, 0, 0, 0}, {0.0f, 0.0f}, {0, 0}, {72, 72}, 0);
    Button& console = corner.gameObject().AddComponent<Button>();
    console.AddListener([this] {
        if (DebugConsoleManager* c = _facade->debugConsoleManager) c->OnButtonClick();
    });
    bConsole = &console;
}

// `key` is captured as a bare pointer, so it has to outlive the button; the class's key constants
// do. The label is 64 high and sits 6 lower than the 76 high switch, which puts both centres at y
// + 38.
Button& SettingManager::BuildSwitchRow(GameObject& panel, const char* label, const char* key, float y) {
    Text& name = widgets::MakeText(panel, std::string(label) + "Label", label, 30.0f, {0.0f, 0.0f},
                                   {40, y + 6}, {210, 64});
    name.horizontalAlign = HorizontalAlign::Left;
    Button& toggle = widgets::MakeButton(panel, std::string(label) + "Switch", "On", {1.0f, 0.0f}, {-40, y},
                                         {150, 76}, OnColor);
    toggle.AddListener([this, key] { Toggle(key); });
    return toggle;
}

// Builds the empty list with its title and close button; SetUpLanguages adds the entries later. It
// is a child of `content`, so it disappears with the panel, and it has the size and place of a
// plate without the recording row.
void SettingManager::BuildLanguageList(GameObject& root) {
    Image& list =
        widgets::MakePanel(root, "Languages", PlateColor, {0.5f, 0.5f}, {0.0f, -AccessibilityRowHeight / 2},
                           PlateSize + glm::vec2(0.0f, AccessibilityRowHeight), 24.0f);
    langsContent = &list.gameObject();
    Text& title =
        widgets::MakeText(list.gameObject(), "Title", "Language", 40.0f, {0.5f, 0.0f}, {0, 24}, {380, 60});
    title.bold = true;
    Button& back = widgets::MakeButton(list.gameObject(), "Close", "Close", {0.5f, 1.0f}, {0, -26}, {240, 76},
                                       {0.85f, 0.35f, 0.3f, 1.0f});
    back.AddListener([this] {
        if (GameObject* l = langsContent.Get()) l->SetActive(false);
    });
    list.gameObject().SetActive(false);
}

// Meant to run once, from Start: each run appends a full set of entries and selectors. With no
// language manager, or with fewer than two languages, it returns before the button is shown.
void SettingManager::SetUpLanguages() {
    I18nManager* i18n = _facade->i18nManager;
    GameObject* list = langsContent.Get();
    if (!i18n || !list) return;
    const std::vector<std::string> codes = i18n->Languages();
    if (codes.size() < 2) return;
    if (Button* b = bLang.Get()) b->gameObject().SetActive(true);
    RefreshLanguageButton();
    // Entries are 80 high and start 96 apart: 110, 206, 302. The sixth ends at 670, just over the
    // close button, whose top is at 684.
    float y = 110;
    for (const std::string& code : codes) {
        Button& entry =
            widgets::MakeButton(*list, "Lang" + code, "", {0.5f, 0.0f}, {0, y}, {380, 80}, ButtonColor);
        if (Transform* label = entry.gameObject().transform().Find("Label"))
            label->gameObject().SetActive(false);
        Image& flag =
            widgets::MakePanel(entry.gameObject(), "Flag", {1, 1, 1, 1}, {0.0f, 0.5f}, {24, 0}, {66, 44}, 0);
        flag.raycastTarget = false;
        Text& name =
            widgets::MakeText(entry.gameObject(), "Name", "", 28.0f, {0.0f, 0.5f}, {108, 0}, {200, 60});
        name.horizontalAlign = HorizontalAlign::Left;
        // The check mark is registered only when no sprite is found under that name, so an
        // existing one is kept and later entries reuse the first entry's registration.
        if (!engine().resources().LoadSprite("settings/current"))
            engine().resources().RegisterSprite(
                {"settings/current", "icon:check", {0.35f, 0.9f, 0.45f, 1.0f}, ""});
        Image& mark = widgets::MakePanel(entry.gameObject(), "Current", {1, 1, 1, 1}, {1.0f, 0.5f}, {-20, 0},
                                         {44, 44}, 0);
        mark.sprite = "settings/current";
        mark.raycastTarget = false;
        mark.gameObject().SetActive(false);
        // The selector gets its widgets and the facade before Init hands it the language code. The
        // callback given to Init updates the language button and puts the list away.
        LangSelector& selector = entry.gameObject().AddComponent<LangSelector>();
        selector.currentMark = &mark.gameObject();
        selector.bLang = &entry;
        selector.icon = &flag;
        selector.label = &name;
        selector.facade = _facade;
        selector.Init(code, [this] {
            RefreshLanguageButton();
            if (GameObject* l = langsContent.Get()) l->SetActive(false);
        });
        langSelectors.push_back(&selector);
        y += 96;
    }
}

// It rewrites flag and name from the manager's current language, so repeated calls do no harm; a
// choice in the list can reach it through the selector's callback and through onLanguageChanged. A
// language without an entry shows its bare code.
void SettingManager::RefreshLanguageButton() {
    I18nManager* i18n = _facade->i18nManager;
    if (!i18n) return;
    if (Image* flag = _langFlag.Get()) flag->sprite = i18n->GetCurrentSprite();
    if (Text* name = _langName.Get()) {
        const I18nManager::Language* language = i18n->Find(i18n->CurrentLanguage());
        name->text = language ? language->name : i18n->CurrentLanguage();
    }
}

// Null when the engine runs without a signal registry. SwitchValue then reports on, and Toggle
// does nothing.
SharedBool* SettingManager::Shared(const char* key) {
    SignalRegistry* signals = engine().services().signals;
    return signals ? &signals->GetSharedBool(key) : nullptr;
}

// The raft's world save keeps the switches too; reading them here lets the panel show them
// before (or without) a raft scene.
void SettingManager::LoadSwitches() {
    PrefsStore* prefs = engine().services().prefs;
    if (!prefs) return;
    // A key that was never saved leaves the shared value as it is, so the default set elsewhere
    // survives. A saved 1 means on and any other number off.
    for (const char* key : {SoundKey, MusicKey, VibrationKey})
        if (prefs->HasKey(key))
            if (SharedBool* value = Shared(key)) value->Set(prefs->GetInt(key, 1) == 1);
    engine().accessibility().Load(*prefs);
}

bool SettingManager::SwitchValue(const char* key) {
    SharedBool* value = Shared(key);
    return value ? value->Value() : true;
}

// The shared value changes first, and the number saved is read back from it: a switch that was on
// becomes false and is stored as 0. Without a store the flip still takes effect but isn't saved.
void SettingManager::Toggle(const char* key) {
    SharedBool* value = Shared(key);
    if (!value) return;
    value->Set(!value->Value());
    if (PrefsStore* prefs = engine().services().prefs) {
        prefs->SetInt(key, value->Value() ? 1 : 0);
        prefs->Flush();
    }
    RefreshSwitches();
}

// Shows state and changes none. Toggle and Show call it so that colour and text follow the shared
// values, even when something other than this panel set them. Rows whose button is gone are
// skipped.
void SettingManager::RefreshSwitches() {
    const std::pair<Ref<Button>*, const char*> rows[] = {
        {&bSound, SoundKey}, {&bMusic, MusicKey}, {&bVibration, VibrationKey}};
    for (auto [button, key] : rows) {
        Button* b = button->Get();
        if (!b) continue;
        const bool on = SwitchValue(key);
        if (auto* image = b->gameObject().GetComponent<Image>()) image->color = on ? OnColor : OffColor;
        if (Transform* label = b->gameObject().transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<Text>()) text->text = on ? "On" : "Off";
    }
}

std::string SettingManager::VersionText() {
    const AppServices* app = engine().services().app;
    // Without an app service the version compiled into the program stands in.
    std::string text =
        "v" + std::string(app ? app->AppVersion() : DRIFTWOOD_VERSION) + "  sdk" + VKConfig::VERSION;
    if (ABTestingManager* ab = _facade->abTestingManager) {
        const std::string& sample = ab->GetPlayerSample();
        if (!sample.empty()) text += " (" + sample + ")";
    }
    return text;
}

// Unscaled time keeps the double tap independent of the debug window's time scale tool. The last
// tap starts at minus infinity, so a first tap can't count as a second. Taps at 10.0 and 10.2 open
// the window; after 10.0 and 10.4 it stays closed, but a tap at 10.6 pairs with the one at 10.4.
void SettingManager::OnVersionTap() {
    const double now = engine().time().unscaledTime;
    if (now - _versionLastClick < DoubleTapSeconds && debugWindow) debugWindow->Show();
    _versionLastClick = now;
}

// Each opening starts from the main page: texts and switches are refreshed and the language list
// and accessibility page are closed before the content becomes visible.
void SettingManager::Show() {
    if (Text* t = tVersion.Get()) t->text = VersionText();
    RefreshSwitches();
    if (GameObject* list = langsContent.Get()) list->SetActive(false);
    if (AccessibilitySection* a = accessibility.Get()) a->Close();
    if (GameObject* c = content.Get()) c->SetActive(true);
}

// Only `content` is switched off. The root stays active, and a language list left open is put away
// by the next Show.
void SettingManager::Hide() {
    if (GameObject* c = content.Get()) c->SetActive(false);
}

bool SettingManager::IsShown() const {
    GameObject* c = content.Get();
    return c && c->activeSelf();
}

}  // namespace driftwood::publisher
