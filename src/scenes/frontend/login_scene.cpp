// The login screen: the game's title over the night sea, the terms card on a first run and the
// captain-name card after it.
#include "frontend/frontend_names.hpp"
#include "frontend/login_manager.hpp"
#include "frontend/name_input_panel.hpp"
#include "frontend/user_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/template.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/frontend/frontend_scene_parts.hpp"
#include "scenes/frontend/scenery.hpp"
#include "scenes/frontend/ui_kit.hpp"

namespace driftwood::scenes {

namespace names = frontend::names;
using platform::GameObject;
using platform::Ref;

namespace {

// Builds the login screen: title and night sea on one canvas, with a terms screen and a name
// screen laid over them. BuildLoginScene adds the LoginManager to the canvas first, because the
// terms buttons call it, then builds both screens, switches them off and hands them to the
// manager. The name screen has a panel component of its own, which shares a submit event with the
// manager.
void BuildTitle(UiKit& kit, GameObject& canvas) {
    // The corner radius is half the side, 60 of 120, which turns the box into a circle. Change the
    // two together.
    auto& badge = kit.Box(canvas, "LogoBadge", kTop, {0.0f, 48.0f}, {120.0f, 120.0f}, Palette::Teal, 60.0f);
    kit.Icon(badge.gameObject(), "Anchor", "fe/anchor", kCentre, {0.0f, 0.0f}, {76.0f, 76.0f},
             Palette::White);
    auto& title = kit.Label(canvas, "Title", "DRIFTWOOD", kTop, {0.0f, 178.0f}, {500.0f, 80.0f}, 64.0f,
                            Palette::Gold, true);
    title.wrap = false;
    title.effect = platform::TextEffect::Outline;
    title.effectColor = {0.27f, 0.13f, 0.0f, 0.85f};
    kit.Label(canvas, "Subtitle", "1v1 League", kTop, {0.0f, 254.0f}, {400.0f, 40.0f}, 30.0f, Palette::Foam,
              true);
}

// Returns the plain screen object, as it has no component of its own: both buttons call the
// LoginManager, and the caller keeps the object to switch it on and off.
GameObject& BuildTermsScreen(UiKit& kit, GameObject& canvas, Ref<frontend::LoginManager> login) {
    GameObject& screen = kit.Fill(canvas, names::TermsScreen).gameObject();
    auto& card = kit.Card(screen, "Card", kTop, {0.0f, 320.0f}, {480.0f, 520.0f});
    GameObject& c = card.gameObject();
    kit.Label(c, "Heading", "Welcome aboard!", kTop, {0.0f, 36.0f}, {440.0f, 52.0f}, 40.0f, Palette::Ink,
              true);
    kit.Label(c, "Body",
              "Before you set sail, please read and accept our Terms of Service and Privacy Policy.", kTop,
              {0.0f, 108.0f}, {420.0f, 140.0f}, 26.0f, Palette::MutedInk);
    ButtonStyle read;
    read.face = Palette::Teal;
    read.lip = Palette::TealLip;
    read.fontSize = 28.0f;
    kit.MakeButton(c, names::ShowTermsButton, "Read the terms", kTop, {0.0f, 284.0f}, {400.0f, 76.0f}, read,
                   [login] {
                       if (login) login->ButtonShowTerms();
                   });
    ButtonStyle accept;
    accept.fontSize = 34.0f;
    accept.icon = "fe/play";
    // Begins 32 below the read button (284 + 76 = 360) and ends at 484, leaving 36 at the foot of
    // the 520 high card, the same as above the heading.
    kit.MakeButton(c, names::AcceptTermsButton, "Accept & play", kTop, {0.0f, 392.0f}, {400.0f, 92.0f},
                   accept, [login] {
                       if (login) login->ButtonAcceptTerms();
                   });
    return screen;
}

// Builds the card around a NameInputPanel and gives the panel its input field and submit button.
// The panel does not know the LoginManager; BuildLoginScene connects them.
frontend::NameInputPanel& BuildNameScreen(UiKit& kit, GameObject& canvas,
                                          const frontend::ProfileAssets& assets) {
    GameObject& screen = kit.Fill(canvas, names::NameInputPanelObject).gameObject();
    auto& panel = screen.AddComponent<frontend::NameInputPanel>();
    // BuildLoginScene gives this same asset to the LoginManager as nameSubmitEvent. Both must keep
    // using one event, or a submitted name would not reach the manager.
    panel.submitEvent = assets.nameSubmitted;
    panel.userModel = assets.userModel;

    auto& card = kit.Card(screen, "Card", kTop, {0.0f, 320.0f}, {480.0f, 470.0f});
    GameObject& c = card.gameObject();
    kit.Label(c, "Heading", "Name your captain", kTop, {0.0f, 36.0f}, {440.0f, 52.0f}, 38.0f, Palette::Ink,
              true);
    // Room for two lines: the German sentence shrunk onto one fell under 22 px.
    kit.Label(c, "Hint", "Rival captains will see this name.", kTop, {0.0f, 94.0f}, {440.0f, 62.0f}, 24.0f,
              Palette::MutedInk);

    // The border is a larger box behind the field: 408 by 92 at y 160 against 400 by 84 at y 164,
    // so 4 shows on each side. It ignores raycasts, so it takes no taps itself.
    kit.Box(c, "FieldBorder", kTop, {0.0f, 160.0f}, {408.0f, 92.0f}, Palette::CardLine, 24.0f).raycastTarget =
        false;
    auto& fieldFace =
        kit.Box(c, names::NameInputField, kTop, {0.0f, 164.0f}, {400.0f, 84.0f}, Palette::White, 20.0f);
    // Sits on the white box itself, so the object named NameInputField is the one that carries the
    // component.
    auto& field = fieldFace.gameObject().AddComponent<platform::InputField>();
    field.placeholder = "Your name";
    field.characterLimit = 16;
    field.contentType = platform::ContentType::Name;
    field.fontSize = 34.0f;
    field.textColor = Palette::Ink;
    field.placeholderColor = Palette::MutedInk;
    field.horizontalAlign = platform::HorizontalAlign::Center;
    field.colors.pressed = {0.95f, 0.95f, 0.95f, 1.0f};
    panel.nameInputField = &field;

    ButtonStyle go;
    go.fontSize = 36.0f;
    go.icon = "fe/flag";
    Ref<frontend::NameInputPanel> ref = &panel;
    // The panel holds the button and the button's handler leads back to the panel. The handler
    // uses a Ref, so a click does nothing once that Ref is empty.
    panel.submitButton = &kit.MakeButton(c, names::SubmitNameButton, "Set sail!", kTop, {0.0f, 320.0f},
                                         {400.0f, 96.0f}, go, [ref] {
                                             if (ref) ref->ButtonSubmitName();
                                         });
    return panel;
}

}  // namespace

// Ensures the shared user manager and pilot before any screen object exists, as the lobby does.
// The manager's returned reference is not needed here.
void BuildLoginScene(platform::Engine& engine, const FrontendContext& context) {
    EnsureUserManager(engine, *context.settings.wiring);
    EnsureFrontendPilot(engine, context.settings);
    const frontend::ProfileAssets assets = FrontendAssets(engine);
    // Captures by reference, so the callback relies on being run before this function ends.
    engine.Instantiate(platform::Template("LoginScreen", [&](GameObject& root) {
        UiKit kit(engine);
        kit.Events(root);
        GameObject& canvas = kit.ScreenCanvas(root, "LoginCanvas", 0).gameObject();
        BuildNightSea(kit, canvas, 660.0f);
        BuildTitle(kit, canvas);

        auto& login = canvas.AddComponent<frontend::LoginManager>();
        login.matchCountVariable = assets.matchCount;
        login.nameSubmitEvent = assets.nameSubmitted;
        login.termsOfServiceUrl = context.content.termsOfServiceUrl;
        login.privacyPolicyUrl = context.content.privacyPolicyUrl;

        // The LoginManager must already be on the canvas, as its address goes into both button
        // handlers.
        GameObject& terms = BuildTermsScreen(kit, canvas, &login);
        // Both cards start at y 320 and would cover each other, so each screen is switched off as
        // soon as it is built. Until one is activated, only the title and the sea are seen.
        terms.SetActive(false);
        login.privacyPolicy = &terms;
        frontend::NameInputPanel& namePanel = BuildNameScreen(kit, canvas, assets);
        namePanel.gameObject().SetActive(false);
        login.nameInputPanel = &namePanel;
    }));
}

}  // namespace driftwood::scenes
