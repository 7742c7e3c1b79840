// The upgrade panel's widgets and wiring.
#include "scenes/raft/upgrade_panel_setup.hpp"

#include <string>
#include <vector>

#include "characters/character_settings.hpp"
#include "core/channel_names.hpp"
#include "core/shared_value_names.hpp"
#include "economy/factory_settings.hpp"
#include "economy/upgrade_item.hpp"
#include "economy/upgrade_panel.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "publisher/vk_manager.hpp"
#include "scenes/raft/upgrade_bonus_view.hpp"
#include "scenes/templates/economy_templates.hpp"
#include "scenes/templates/equipment_templates.hpp"
#include "scenes/templates/model_builder.hpp"
#include "scenes/ui/ui_factory.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

// Builds the upgrade panel as a tree of UI objects and hands the finished widgets, shared values
// and signal channels to the components that run it. BuildUpgradePanel is the entry: it makes the
// open button, the closed modal panel, two tab pages and the advertisement overlay, then fills in
// UpgradePanel. Each page reads its section of the content file into UpgradeEntry records, and
// BuildRow turns each record into a row with an UpgradeItem. Rows and panel share the same
// channels and the same gold value from the signal registry.
constexpr const char* kFile = "upgrades";
constexpr const char* kTabActive = "upgrade/tabActive";
constexpr const char* kTabPassive = "upgrade/tabPassive";
constexpr const char* kCoin = "upgrade/coin";
constexpr const char* kAd = "upgrade/ad";
constexpr const char* kClose = "upgrade/close";

// Apart from the label, the fields hold names, not values: BuildRow looks them up in the signal
// registry as a shared int, an int list, a shared bool and another int list. An empty available or
// goldInstead means the row has none.
struct UpgradeEntry {
    std::string label;
    std::string level;
    std::string prices;
    std::string available;
    std::string goldInstead;
};

void from_json(const Json& json, UpgradeEntry& entry) {
    RequireField(json, "label", entry.label);
    RequireField(json, "level", entry.level);
    RequireField(json, "prices", entry.prices);
    OptionalField(json, "available", entry.available);
    OptionalField(json, "goldInstead", entry.goldInstead);
}

// What a row's next level gives: the designer's running totals per level, and how to say it.
struct NextGain {
    // Indexed by level: with totals {0, 2, 5} and level 1 bought, the next level gives 5 - 2 = 3.
    std::vector<int> values;
    // Null marks a level name with no known gain. The formats are string literals, so the pointer
    // stays valid without a copy.
    const char* format = nullptr;
};

// Compares the row's level name with those of the bags, the three factories and the three pieces
// of equipment, in that order; the first match wins. A new kind of upgrade needs its own case
// here, or its row shows no gain.
NextGain NextGainOf(const std::string& level, SignalRegistry& signals, Content& content) {
    const characters::CharacterSettings bags = characters::CharacterSettings::Read(&content);
    if (level == core::SharedValueNames::SelfStackSizeUpgradeIndex)
        return {bags.playerBagExtraPerLevel, "+{0} bag"};
    if (level == core::SharedValueNames::CrewStackSizeUpgradeIndex)
        return {bags.crewBagExtraPerLevel, "+{0} crew"};
    for (const char* factory : {EconomyTemplateNames::FishFactory, EconomyTemplateNames::WoodFactory,
                                EconomyTemplateNames::MetalFactory}) {
        const economy::FactorySettings f = economy::FactorySettings::Read(&content, factory);
        if (level == f.upgradeIndex) return {f.stackLimits, "+{0} pile"};
    }
    struct Equipment {
        const char* level;
        const char* list;
        const char* format;
    };
    for (const Equipment e : {Equipment{EquipmentValueNames::SwordUpgradeLevel,
                                        EquipmentValueNames::SwordUpgradeList, "+{0} damage"},
                              Equipment{EquipmentValueNames::ShieldUpgradeLevel,
                                        EquipmentValueNames::ShieldUpgradeList, "+{0} health"},
                              Equipment{EquipmentValueNames::HelmetUpgradeLevel,
                                        EquipmentValueNames::HelmetUpgradeList, "+{0} health"}}) {
        if (level != e.level) continue;
        const IntList& list = signals.GetIntList(e.list);
        // Copied while the row is built, so a later change to the list does not reach the view.
        std::vector<int> values;
        for (std::size_t i = 0; i < list.Count(); ++i) values.push_back(list[i]);
        return {values, e.format};
    }
    return {};
}

// Looked up once by BuildUpgradePanel, so that the panel and its rows signal over the same
// channels. The rows copy the pointers; the struct itself lives only during the build.
struct Channels {
    SignalChannel* open;
    SignalChannel* upgraded;
    SignalChannel* lock;
    SignalChannel* unlock;
};

// One row: the name and level on the left, the buy button with its price (or an advertisement
// badge, or MAX) on the right, and a lock over the whole row while the upgrade is not available.
void BuildRow(GameObject& page, const UpgradeEntry& entry, int index, SignalRegistry& signals,
              Content& content, const Channels& channels, publisher::VKManager* facade) {
    // Rows are 100 high and 108 apart, which leaves 8 between them. Index 4 starts at 8 + 108 * 4
    // = 440 and ends at 540, the full height of the page, so five rows fill it.
    Image& row = ui::MakePanel(page, entry.label, Rgb(34, 70, 104), {0.5f, 0.0f},
                               {0, 8.0f + 108.0f * static_cast<float>(index)}, {440, 100}, 18);
    Text& name = ui::MakeText(row.gameObject(), "Name", entry.label, 30, {0.0f, 0.0f}, {20, 10}, {240, 40});
    name.bold = true;
    name.horizontalAlign = HorizontalAlign::Left;
    Text& level = ui::MakeText(row.gameObject(), "Level", "LEVEL 1", 26, {0.0f, 1.0f}, {20, -8}, {240, 40},
                               Rgb(200, 220, 240));
    level.horizontalAlign = HorizontalAlign::Left;
    // Beside the level, in gold: what buying the next one gives.
    if (NextGain gain = NextGainOf(entry.level, signals, content); gain.format) {
        // Starts just past the level text, which is cut to 104 below (20 + 104 = 124), and ends at
        // 126 + 138 = 264, short of the buy button's left edge at 440 - 14 - 160 = 266.
        Text& next = ui::MakeText(row.gameObject(), "NextGain", "", 24, {0.0f, 1.0f}, {126, -8}, {138, 40},
                                  Rgb(255, 214, 90));
        next.bold = true;
        next.wrap = false;
        next.horizontalAlign = HorizontalAlign::Left;
        auto& view = row.gameObject().AddComponent<UpgradeBonusView>();
        view.text = &next;
        view.level = &signals.GetSharedInt(entry.level);
        view.values = std::move(gain.values);
        // Not null here, as the enclosing test requires; a std::string must not be built from a
        // null pointer.
        view.format = gain.format;
        level.rectTransform().sizeDelta.x = 104;
    }
    Button& buy =
        ui::MakeButton(row.gameObject(), "Buy", "", {1.0f, 0.5f}, {-14, 0}, {160, 76}, Rgb(64, 170, 84));
    Image& coin = ui::MakePanel(buy.gameObject(), "Coin", {1, 1, 1, 1}, {0.0f, 0.5f}, {10, 0}, {44, 44}, 0);
    coin.sprite = kCoin;
    // The decorations on the button take no raycasts, so that a tap on the coin, the badge or the
    // MAX plate still reaches the button.
    coin.raycastTarget = false;
    Text& price = ui::MakeText(buy.gameObject(), "Price", "0", 34, {1.0f, 0.5f}, {-10, 0}, {96, 56});
    price.bold = true;
    Image& free =
        ui::MakePanel(buy.gameObject(), "Free", Rgb(250, 196, 40), {0.5f, 0.5f}, {0, 0}, {150, 66}, 14);
    free.raycastTarget = false;
    Text& freeLabel = ui::MakeText(free.gameObject(), "Label", "FREE AD", 28, {0.5f, 0.5f}, {0, 0}, {150, 60},
                                   Rgb(40, 30, 10));
    freeLabel.bold = true;
    Image& max =
        ui::MakePanel(buy.gameObject(), "Max", Rgb(120, 130, 140), {0.5f, 0.5f}, {0, 0}, {150, 66}, 14);
    max.raycastTarget = false;
    ui::MakeText(max.gameObject(), "Label", "MAX", 32, {0.5f, 0.5f}, {0, 0}, {150, 60}).bold = true;
    // Locked: the row dims, and a plain plate takes the buy button's place, so nothing of the
    // button (its price, its advertisement badge) shows through the word.
    Image& lock = ui::MakePanel(row.gameObject(), "Lock", {0.05f, 0.08f, 0.12f, 0.6f}, {0.5f, 0.5f}, {0, 0},
                                {440, 100}, 18);
    // At 168 by 84 the plate is larger than the 160 by 76 button, and its offset of -10 against
    // -14 centres it there, with 4 to spare on each side.
    Image& lockPlate =
        ui::MakePanel(lock.gameObject(), "Plate", Rgb(52, 62, 76), {1.0f, 0.5f}, {-10, 0}, {168, 84}, 16);
    lockPlate.raycastTarget = false;
    Text& lockLabel = ui::MakeText(lockPlate.gameObject(), "Label", "LOCKED", 26, {0.5f, 0.5f}, {0, 0},
                                   {160, 60}, Rgb(200, 210, 220));
    lockLabel.bold = true;
    lockLabel.wrap = false;

    auto& item = row.gameObject().AddComponent<economy::UpgradeItem>();
    item.facade = facade;
    // The item keeps pointers into the registry, so the registry must outlive the row. GetIntList
    // returns a reference, which cannot be null; a name with no list therefore shows as an empty
    // list and is reported.
    item.prizeConfig = &signals.GetIntList(entry.prices);
    if (item.prizeConfig->Empty())
        content.Error(kFile, entry.prices, "no price list of that name in \"lists\"");
    item.upgradeIndex = &signals.GetSharedInt(entry.level);
    item.goldVariable = &signals.GetSharedInt(core::SharedValueNames::PlayerGoldAmount);
    item.upgradeButton = &buy;
    item.levelText = &level;
    item.priceText = &price;
    item.freeInfo = &free.gameObject();
    item.maxInfo = &max.gameObject();
    item.openUpgradePanelEvent = channels.open;
    item.upgradeItemEvent = channels.upgraded;
    item.lockForRewardedAdsEvent = channels.lock;
    item.unLockForRewardedAdsEvent = channels.unlock;
    if (!entry.available.empty()) item.canUpgrade = &signals.GetSharedBool(entry.available);
    if (!entry.goldInstead.empty()) {
        item.goldInstead = &signals.GetIntList(entry.goldInstead);
        if (item.goldInstead->Empty())
            content.Error(kFile, entry.goldInstead, "no price list of that name in \"lists\"");
    }
    item.lockObject = &lock.gameObject();
}

// The first sprite stands for the whole set: if it is already there, a repeated build registers
// nothing.
void RegisterSprites(Resources& resources) {
    if (resources.LoadSprite(kTabActive)) return;
    resources.RegisterSprite({kTabActive, "square", Rgb(64, 140, 220), ""});
    resources.RegisterSprite({kTabPassive, "square", Rgb(50, 64, 80), ""});
    resources.RegisterSprite({kCoin, "icon:coin", Rgb(255, 200, 40), ""});
    resources.RegisterSprite({kAd, "icon:play", Rgb(255, 255, 255), ""});
    resources.RegisterSprite({kClose, "icon:close", {1, 1, 1, 1}, ""});
}

}  // namespace

economy::UpgradePanel* BuildUpgradePanel(Engine& engine, GameObject& hudCanvas,
                                         publisher::VKManager* facade) {
    SignalRegistry* signals = engine.services().signals;
    Content* content = engine.services().content;
    // Tested before anything is created, so a null result leaves no half-built button or panel
    // behind.
    if (!signals || !content) return nullptr;
    RegisterSprites(engine.resources());

    // The open button sits on the right edge under the settings button, with a red badge.
    Button& show = ui::MakeButton(hudCanvas, "UpgradeButton", "UP", {1.0f, 0.0f}, {-20, 112}, {88, 88},
                                  Rgb(64, 140, 220, 0.95f));
    Image& badge =
        ui::MakePanel(show.gameObject(), "Badge", Rgb(230, 50, 40), {1.0f, 0.0f}, {6, -6}, {30, 30}, 15);
    badge.raycastTarget = false;
    badge.gameObject().SetActive(false);

    GameObject& root = engine.CreateObject("UpgradePanel");
    ui::ModalPanel modal = ui::MakeModalPanel(root, 25, {480, 720}, Rgb(24, 52, 78));
    // Closed at the start through the group, with the object itself left on. Raycasts must be off
    // as well, or the invisible panel would catch taps meant for what lies under it.
    modal.group->alpha = 0.0f;
    modal.group->blocksRaycasts = false;
    GameObject& plate = modal.plate->gameObject();
    Text& title = ui::MakeText(plate, "Title", "UPGRADES", 36, {0.5f, 0.0f}, {0, 18}, {300, 50});
    title.bold = true;
    // The same close button as every other panel's: a white cross on red.
    Button& close = ui::MakeButton(plate, "Close", "", {1.0f, 0.0f}, {-10, 10}, {64, 64}, Rgb(190, 60, 52));
    Image& cross =
        ui::MakePanel(close.gameObject(), "Cross", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {44, 44}, 0);
    cross.sprite = kClose;
    cross.raycastTarget = false;

    // The tabs are 200 wide at -110 and 110, so 20 lies between them. They end at 84 + 72 = 156,
    // above the pages, which start at 170.
    Button& farmTab =
        ui::MakeButton(plate, "FarmTab", "FARM", {0.5f, 0.0f}, {-110, 84}, {200, 72}, Rgb(255, 255, 255));
    Button& battleTab =
        ui::MakeButton(plate, "BattleTab", "BATTLE", {0.5f, 0.0f}, {110, 84}, {200, 72}, Rgb(255, 255, 255));

    const Channels channels{&signals->GetSignalChannel(core::ChannelNames::OpenUpgradePanelEvent),
                            &signals->GetSignalChannel(core::ChannelNames::UpgradeItemEvent),
                            &signals->GetSignalChannel(core::ChannelNames::LockForRewardedAdsEvent),
                            &signals->GetSignalChannel(core::ChannelNames::UnLockForRewardedAdsEvent)};
    // Builds one tab's page. Both pages take the same place on the plate, so the panel needs the
    // returned groups to show one and hide the other, rows included. A section without entries
    // gives an empty page.
    auto page = [&](const char* name, const char* section) -> CanvasGroup& {
        RectTransform& rect = ui::MakeRect(plate, name, {0.5f, 0.0f}, {0, 170}, {460, 540});
        auto& group = rect.gameObject().AddComponent<CanvasGroup>();
        const std::vector<UpgradeEntry> entries = content->ReadList<UpgradeEntry>(kFile, section);
        for (std::size_t i = 0; i < entries.size(); ++i)
            BuildRow(rect.gameObject(), entries[i], static_cast<int>(i), *signals, *content, channels,
                     facade);
        return group;
    };
    CanvasGroup& farm = page("Farm", "farm");
    CanvasGroup& battle = page("Battle", "battle");

    // The overlay over the plate while an advertisement is asked for, with a turning spinner.
    Image& overlay =
        ui::MakePanel(plate, "AdLock", {0.02f, 0.04f, 0.08f, 0.85f}, {0.5f, 0.5f}, {0, 0}, {480, 720}, 24);
    // The overlay has the plate's full size, so it covers the tabs, the rows and the close button
    // when the panel turns its group on. Until then it is clear and lets taps through.
    auto& overlayGroup = overlay.gameObject().AddComponent<CanvasGroup>();
    overlayGroup.alpha = 0.0f;
    overlayGroup.blocksRaycasts = false;
    Image& spinner =
        ui::MakePanel(overlay.gameObject(), "Spinner", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {96, 96}, 0);
    spinner.sprite = kAd;

    auto& panel = root.AddComponent<economy::UpgradePanel>();
    panel.facade = facade;
    panel.farmButtonImage = farmTab.GetComponent<Image>();
    // Found by name: this relies on MakeButton giving the button a child called Label that carries
    // the Text.
    panel.farmButtonText = farmTab.transform().Find("Label")->gameObject().GetComponent<Text>();
    panel.battleButtonImage = battleTab.GetComponent<Image>();
    panel.battleButtonText = battleTab.transform().Find("Label")->gameObject().GetComponent<Text>();
    panel.farmCanvasGroup = &farm;
    panel.battleCanvasGroup = &battle;
    panel.showButton = &show;
    panel.buttonSwitchActiveSprite = kTabActive;
    panel.buttonSwitchPassiveSprite = kTabPassive;
    panel.openUpgradePanelEvent = channels.open;
    panel.lockForRewardedAdsEvent = channels.lock;
    panel.unLockForRewardedAdsEvent = channels.unlock;
    panel.openBattleMapEvent = &signals->GetSignalChannel(core::ChannelNames::OpenBattleMapEvent);
    panel.closeBattleMapEvent = &signals->GetSignalChannel(core::ChannelNames::CloseBattleMapEvent);
    panel.goldVariable = &signals->GetSharedInt(core::SharedValueNames::PlayerGoldAmount);
    panel.notifyObject = &badge.gameObject();
    panel.isUpgradeActive = &signals->GetSharedBool(core::SharedValueNames::IsUpgradeActive);
    panel.lockObject = &overlayGroup;
    panel.waitingIcon = &spinner.gameObject();
    panel.canvasGroup = modal.group;

    Ref<economy::UpgradePanel> ref(&panel);
    // Wraps a panel method as a click listener. The Ref and the method pointer are captured by
    // value, because these locals are gone when a click comes, and the Ref is tested on each click
    // so that nothing is called on a panel that no longer exists.
    auto call = [ref](void (economy::UpgradePanel::*method)()) {
        return [ref, method] {
            if (ref) (ref.Get()->*method)();
        };
    };
    farmTab.AddListener(call(&economy::UpgradePanel::ButtonFarm));
    battleTab.AddListener(call(&economy::UpgradePanel::ButtonBattle));
    close.AddListener(call(&economy::UpgradePanel::Hide));
    modal.backdrop->AddListener(call(&economy::UpgradePanel::Hide));
    return &panel;
}

}  // namespace driftwood::scenes
