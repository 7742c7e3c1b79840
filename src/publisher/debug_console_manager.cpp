// The in-game log console.
#include "publisher/debug_console_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "publisher/publisher_widgets.hpp"
#include "publisher/vk_manager.hpp"

namespace driftwood::publisher {

using namespace platform;

namespace {
// Captures log lines from Awake on and shows the newest ones on a canvas that opens after enough
// button taps. Each Update moves captured lines into a bounded queue, and rebuilds the text only
// while the canvas is enabled. The canvas's enabled state is the one record of whether the console
// is open.
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warn:
            return "W";
        case LogLevel::Error:
            return "E";
        default:
            return "?";
    }
}
}  // namespace

DebugConsoleManager::DebugConsoleManager(VKManager& facade) : _facade(&facade) {}

DebugConsoleManager::~DebugConsoleManager() = default;

void DebugConsoleManager::Awake() {
    _facade->debugConsoleManager = this;
    _capture = std::make_unique<ScopedLogCapture>(true);
    GameObject& root = gameObject();
    Canvas& c = widgets::AddScreenCanvas(root, SortOrder);
    canvas = &c;
    widgets::MakeFill(root, "Backdrop", {0.0f, 0.0f, 0.0f, 0.85f});
    Text& title = widgets::MakeText(root, "Title", "Log console", 32.0f, {0.0f, 0.0f}, {24, 30}, {300, 52});
    title.bold = true;
    Text& lines = widgets::MakeText(root, "Lines", "", 22.0f, {0.5f, 0.0f}, {0, 110}, {510, 740},
                                    {0.85f, 0.95f, 0.85f, 1.0f});
    lines.horizontalAlign = HorizontalAlign::Left;
    lines.verticalAlign = VerticalAlign::Bottom;
    tLines = &lines;
    // At the top: the bottom strip belongs to the banner.
    Button& close = widgets::MakeButton(root, "Close", "Close", {1.0f, 0.0f}, {-20, 20}, {170, 76},
                                        {0.85f, 0.35f, 0.3f, 1.0f});
    close.AddListener([this] { Close(); });
    bClose = &close;
}

// Hides only the canvas. The component stays active, so Update goes on collecting and the console
// has earlier lines to show when opened.
void DebugConsoleManager::Start() {
    if (Canvas* c = canvas.Get()) c->SetEnabled(false);
}

void DebugConsoleManager::OnDestroy() {
    _capture.reset();
    // The facade's pointer is cleared only if it still names this console, so a replacement that
    // registered itself is kept.
    if (_facade && _facade->debugConsoleManager == this) _facade->debugConsoleManager = nullptr;
}

void DebugConsoleManager::Collect() {
    if (!_capture) return;
    for (const LogLine& line : _capture->Lines()) {
        _lines.push_back(std::string(LevelName(line.level)) + " " + line.message);
        // Trimmed after each line, so a large burst cannot push the queue past KeptLines; the
        // oldest go first.
        if (_lines.size() > KeptLines) _lines.pop_front();
    }
    // Without this the same lines would be added again on the next frame.
    _capture->Clear();
}

void DebugConsoleManager::Update() {
    // Runs before the open test, since otherwise captured lines would pile up in the capture while
    // the console is closed.
    Collect();
    if (!IsOpen()) return;
    Text* text = tLines.Get();
    if (!text) return;
    // The newest lines at the bottom; as many as the screen holds.
    std::string shown;
    // With 40 lines this starts at index 12 and shows 12 to 39; with 10 it starts at 0. The
    // comparison also keeps the unsigned subtraction from wrapping.
    const std::size_t from = _lines.size() > 28 ? _lines.size() - 28 : 0;
    for (std::size_t i = from; i < _lines.size(); ++i) shown += (shown.empty() ? "" : "\n") + _lines[i];
    text->text = std::move(shown);
}

// Taps add up with no time limit between them, and the count returns to 0 only in Close.
void DebugConsoleManager::OnButtonClick() {
    ++_clickCount;
    if (_clickCount >= TapsToOpen) Open();
}

void DebugConsoleManager::Open() {
    if (Canvas* c = canvas.Get()) c->SetEnabled(true);
}

void DebugConsoleManager::Close() {
    if (Canvas* c = canvas.Get()) c->SetEnabled(false);
    _clickCount = 0;
}

bool DebugConsoleManager::IsOpen() const {
    Canvas* c = canvas.Get();
    return c && c->enabled();
}

}  // namespace driftwood::publisher
