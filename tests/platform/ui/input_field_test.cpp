// Typing into an input field: whole UTF-8 code points, the character limit, backspace, enter,
// and what each content type lets through.
#include "platform/ui/input_field.hpp"

#include <gtest/gtest.h>

#include "platform/ui/utf8.hpp"
#include "ui_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::ContentType;
using platform::InputField;

class InputFieldTest : public UiFixture {
  protected:
    InputField& MakeField(int limit = 0, ContentType type = ContentType::Standard) {
        platform::Canvas& canvas = MakeCanvas();
        InputField& f = MakeRect(canvas, "field", {0.5f, 0.5f}, {0, 0}, {400, 80})
                            .gameObject()
                            .AddComponent<InputField>();
        f.characterLimit = limit;
        f.contentType = type;
        RunFrames(1);
        f.Focus();
        return f;
    }
    void Type(std::string text, bool backspace = false, bool enter = false) {
        input().typedText = std::move(text);
        input().backspace = backspace;
        input().enter = enter;
        RunFrames(1);
    }
};

TEST_F(InputFieldTest, TheLimitCountsCodePointsAndBackspaceRemovesWholeOnes) {
    InputField& field = MakeField(5);
    std::vector<std::string> changes;
    auto sub = field.onValueChanged.Connect([&](const std::string& t) { changes.push_back(t); });

    Type("Žlu");   // Ž is two bytes
    Type("ť🐟ka");  // the fish (four bytes) is the fifth letter; "ka" is dropped
    EXPECT_EQ(field.text(), "Žluť🐟");
    EXPECT_EQ(field.Length(), 5u);
    EXPECT_EQ(field.text().size(), 2u + 1 + 1 + 2 + 4);

    Type("", true);
    EXPECT_EQ(field.text(), "Žluť");
    Type("", true);
    EXPECT_EQ(field.text(), "Žlu");
    Type("řa", true);  // typed first, then the backspace of the same frame
    EXPECT_EQ(field.text(), "Žluř");
    EXPECT_EQ(changes, (std::vector<std::string>{"Žlu", "Žluť🐟", "Žluť", "Žlu", "Žluř"}));

    // Text set from code is cut at the limit too, on a code point boundary.
    field.SetText("ЖЖЖЖЖЖЖ");
    EXPECT_EQ(field.text(), "ЖЖЖЖЖ");
}

TEST_F(InputFieldTest, EnterSubmitsAndEndsTheEdit) {
    InputField& field = MakeField();
    std::vector<std::string> log;
    auto a = field.onSubmit.Connect([&](const std::string& t) { log.push_back("submit " + t); });
    auto b = field.onEndEdit.Connect([&](const std::string& t) { log.push_back("end " + t); });
    Type("Ahoj", false, true);
    EXPECT_EQ(log, (std::vector<std::string>{"submit Ahoj", "end Ahoj"}));
    EXPECT_FALSE(field.isFocused());
    Type("more");  // no longer focused: ignored
    EXPECT_EQ(field.text(), "Ahoj");
}

TEST_F(InputFieldTest, ContentTypesFilterTypedCharacters) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {ContentType::Standard, "a b!\tc\n", "a b!c"},  // control characters never
        {ContentType::Alphanumeric, "Ab 1_é!9", "Ab19"},
        {ContentType::Name, " Jean-Luc  O''Neil ✓",
         "Jean-Luc O'Neil "},  // no leading/doubled separators, no symbols
        {ContentType::Name, "Ðorđe Šimić 2", "Ðorđe Šimić 2"},
        {ContentType::Name, "Юля😀", "Юля"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputField& field = MakeField(0, c.type);
        Type(c.typed);
        EXPECT_EQ(field.text(), c.kept);
        engine().Destroy(&field.gameObject());
    }
}

TEST(Utf8, MalformedBytesAreDroppedNotKept) {
    EXPECT_EQ(platform::Utf8Length("a\xC3"), 1u);  // cut sequence
    EXPECT_EQ(platform::Utf8Length("\x80"
                                   "b"),
              1u);                                        // stray continuation
    EXPECT_EQ(platform::Utf8Length("\xC0\xAF"), 0u);      // overlong slash
    EXPECT_EQ(platform::Utf8Length("\xED\xA0\x80"), 0u);  // surrogate
    std::string s = "añ🐟";
    platform::Utf8Truncate(s, 2);
    EXPECT_EQ(s, "añ");
    platform::Utf8PopBack(s);
    platform::Utf8PopBack(s);
    platform::Utf8PopBack(s);
    EXPECT_EQ(s, "");
}

}  // namespace
}  // namespace driftwood::testing
