// JSON helpers: member order on write, forgiving reads of saved records.
#include "platform/storage/json.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/log/capturing_log_sink.hpp"
#include "platform/storage/json_text.hpp"

namespace driftwood::platform {
namespace {

// Sample records are written to JSON text and read back through the same to_json and from_json
// hooks that real records use. Writing keeps the order in which members are assigned. Reading goes
// member by member through ReadMember, which leaves a field alone when its member is missing or
// does not fit, so a damaged save loses single fields and not the whole record. Text that does not
// parse is turned away before that stage.
enum class Rank { Bronze = 0, Silver = 1, Gold = 2 };

struct Inner {
    int level = 1;
    std::string tag = "none";
};

// The JSON library finds to_json and from_json by argument-dependent lookup, so they must stay in
// the namespace of their struct.
void to_json(Json& j, const Inner& r) {
    j["level"] = r.level;
    j["tag"] = r.tag;
}
// The results of ReadMember are ignored on purpose: a member that cannot be read just leaves the
// value the constructor gave.
void from_json(const Json& j, Inner& r) {
    ReadMember(j, "level", r.level);
    ReadMember(j, "tag", r.tag);
}

// Declared in an order that is not alphabetical, so a sorted writer would show.
struct Record {
    // The defaults from here on are mostly unlike a zeroed field, so a read that clears a field
    // and one that leaves it alone can be told apart.
    std::string zName = "default";
    int count = 7;
    unsigned small = 5;
    float speed = 1.5f;
    bool enabled = true;
    Rank rank = Rank::Silver;
    std::vector<int> values{1, 2};
    Inner inner;
};

// The order of these lines is the order of members in the text, which the first test compares in
// full.
void to_json(Json& j, const Record& r) {
    j["zName"] = r.zName;
    j["count"] = r.count;
    j["small"] = r.small;
    j["speed"] = r.speed;
    j["enabled"] = r.enabled;
    j["rank"] = r.rank;
    j["values"] = r.values;
    j["inner"] = r.inner;
}
void from_json(const Json& j, Record& r) {
    ReadMember(j, "zName", r.zName);
    ReadMember(j, "count", r.count);
    ReadMember(j, "small", r.small);
    ReadMember(j, "speed", r.speed);
    ReadMember(j, "enabled", r.enabled);
    ReadMember(j, "rank", r.rank);
    ReadMember(j, "values", r.values);
    ReadMember(j, "inner", r.inner);
}

// Parsing has to succeed here; if it fails, the check reports the text and a default record is
// returned, so the test goes on without touching an empty result.
Record Read(const std::string& text) {
    auto json = ParseJson(text);
    EXPECT_TRUE(json) << text;
    return json ? json->get<Record>() : Record{};
}

TEST(Json, WritesMembersInFieldOrderAndReadsThemBack) {
    Record r;
    r.zName = "raft \"one\"";
    r.count = -3;
    r.rank = Rank::Gold;
    r.values = {4, 5, 6};
    r.inner.level = 9;
    const std::string text = ToCompactText(Json(r));
    // The enum is written as its number, Gold as 2, so renumbering Rank would change the meaning
    // of saved text.
    EXPECT_EQ(text, R"({"zName":"raft \"one\"","count":-3,"small":5,"speed":1.5,"enabled":true,"rank":2,)"
                    R"("values":[4,5,6],"inner":{"level":9,"tag":"none"}})");

    const Record back = Read(text);
    EXPECT_EQ(back.zName, r.zName);
    EXPECT_EQ(back.count, -3);
    EXPECT_EQ(back.rank, Rank::Gold);
    EXPECT_EQ(back.values, r.values);
    EXPECT_EQ(back.inner.level, 9);
}

TEST(Json, MissingUnknownAndMistypedMembersKeepTheConstructorsValues) {
    const Record defaults;
    struct Case {
        const char* text;
        const char* why;
    };
    // Every row must leave the record at its defaults. 4294967296 is 2^32, one more than a 32-bit
    // unsigned holds, and would become 0 if it were simply cut down. The list with "two" in it
    // must keep {1, 2} and not end as {1}, so it has to be read whole before it is assigned.
    const Case cases[] = {
        {R"({})", "all missing"},
        {R"({"extra":1,"more":{"a":[1]}})", "unknown members only"},
        {R"({"zName":5,"count":"7","enabled":1,"speed":"fast","rank":"Gold","values":{"a":1},"inner":[]})",
         "every member of the wrong type"},
        {R"({"count":2.5,"small":-1,"rank":1.5})", "numbers that are not whole or not in range"},
        {R"({"count":1e30,"small":4294967296})", "numbers too big for the field"},
        {R"({"values":[1,"two",3]})", "a list with a bad element is not half read"},
        {R"({"count":null,"zName":null})", "nulls"},
        {R"([1,2,3])", "not an object at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Record r = Read(c.text);
        EXPECT_EQ(r.zName, defaults.zName);
        EXPECT_EQ(r.count, defaults.count);
        EXPECT_EQ(r.small, defaults.small);
        EXPECT_EQ(r.speed, defaults.speed);
        EXPECT_EQ(r.enabled, defaults.enabled);
        EXPECT_EQ(r.rank, defaults.rank);
        EXPECT_EQ(r.values, defaults.values);
        EXPECT_EQ(r.inner.level, defaults.inner.level);
    }
}

TEST(Json, PresentMembersAreReadBesideMissingOnes) {
    const Record r = Read(R"({"count":12,"speed":2,"inner":{"tag":"deck"},"unknown":true,"rank":0})");
    EXPECT_EQ(r.count, 12);
    EXPECT_FLOAT_EQ(r.speed, 2.0f) << "an integer is a fine float";
    EXPECT_EQ(r.rank, Rank::Bronze);
    EXPECT_EQ(r.inner.tag, "deck");
    // The inner object gives only a tag, so its level stays at the 1 that Inner starts with.
    EXPECT_EQ(r.inner.level, 1) << "a nested record keeps its own defaults";
    EXPECT_EQ(r.zName, "default");

    int whole = 0;
    // What counts is the value and not how it is written: 3.0 is taken as 3, while 2.5 was refused
    // above.
    EXPECT_TRUE(ReadMember(*ParseJson(R"({"n":3.0})"), "n", whole)) << "a whole float fits an int";
    EXPECT_EQ(whole, 3);
}

TEST(Json, BadTextParsesToNothing) {
    // Besides broken text this covers blank text, complete JSON with something after it, and bytes
    // that are not UTF-8. All must give an empty result and not an exception.
    for (const char* text : {"", "   ", "{", "{\"a\":}", "nope", "{\"a\":1} trailing", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseJson(text));
    }
    EXPECT_EQ(ParseJson(R"( {"a": [1, 2]} )")->at("a").size(), 2u);
}

TEST(Json, ReadJsonTextWarnsAndKeepsTheRecordOnBadText) {
    Record r;
    r.count = 99;
    {
        ScopedLogCapture log(false);
        EXPECT_FALSE(ReadJsonText("{\"count\": 1", r, "user"));
        // Valid JSON, but not an object, so it counts as a failure here, whereas the array read
        // through Read above just kept the defaults.
        EXPECT_FALSE(ReadJsonText("[1]", r, "user"));
        EXPECT_EQ(log.Count(LogLevel::Warn), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Warn, "user"));
    }
    // Neither failed read may touch the record, so the 99 set before is still there.
    EXPECT_EQ(r.count, 99);

    EXPECT_TRUE(ReadJsonText(R"({"count":4})", r, "user"));
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.zName, "default");
}

TEST(Json, CompactTextNeverThrowsOnBrokenUtf8) {
    // The byte 0xff cannot occur in UTF-8, and the library's plain dump() throws on such a string.
    // ToCompactText must still give text, and text that parses again, though the name need not
    // come back unchanged.
    const Json j = {{"name", std::string("bad \xff byte")}};
    std::string text;
    EXPECT_NO_THROW(text = ToCompactText(j));
    EXPECT_TRUE(ParseJson(text)) << text;
}

}  // namespace
}  // namespace driftwood::platform
