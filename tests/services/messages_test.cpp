// The records as they go over the wire: each body's exact text, field order and kinds, and which bodies
// the services server takes for which record.

#include "services/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TQNetWork::OrderedJson;

// Builds a record with clientTime set and the rest left at the type's defaults. The expected
// bodies below therefore also pin those defaults: a text that a test doesn't set goes out as "",
// and eventType goes out as "firstOpen".
template <class R> R At(std::int64_t clientTime) {
    R record;
    record.clientTime = clientTime;
    return record;
}

// Sends one record of each type through ToJson and compares the dumped text, so a renamed, moved
// or dropped field fails here. The same body then goes back through MatchRecord, which ties the
// sending side to the receiving one.
TEST(Messages, EachRecordPostsItsFieldsInOrderAfterClientTime) {
    auto ad = At<TQNetWork::CSAdLog>(11);
    ad.sessionId = "s";
    ad.type = "Interstitial";
    ad.adId = "i";
    ad.adSource = "src";
    ad.adName = "n";
    ad.adWhere = "GAMEPLAY_WIN";
    ad.level = 4;
    ad.country = "FR";
    ad.version = "1.0";
    ad.platform = "android";
    auto level = At<TQNetWork::CSLevelLog>(12);
    level.level = 6;
    level.difficulty = "easy";
    level.duration = 12;
    level.status = "fail";
    level.where = "storymode";
    // itemType and itemId stay unset on purpose: the expected body still holds both as "", since
    // an empty field is posted and not left out. The amount is negative to show that the sign
    // survives.
    auto resource = At<TQNetWork::CSResourceLog>(13);
    resource.flowType = "sink";
    resource.currency = "Coin";
    resource.amount = -5;
    resource.level = 2;
    auto load = At<TQNetWork::CSLoadGameLog>(14);
    // This value doesn't fit in 32 bits, so a field or conversion narrowed to int would change the
    // digits in the expected body.
    load.timeLoadGame = 1234567890123;
    load.level = 1;
    auto update = At<TQNetWork::CSUpdateAdLog>(15);
    update.sessionId = "s";
    update.status = "closed";
    auto notice = At<TQNetWork::CSNotifyUser>(16);
    notice.player_id = "p";
    notice.timezone = "+01:00";
    auto first = At<TQNetWork::CSFirstOpenLog>(17);
    first.userId = "u";

    struct Case {
        // A reference to the base, because a copy would slice off the derived record's fields. The
        // records are locals declared before the table, so they outlive it.
        const TQNetWork::CSMessage& record;
        const char* type;
        const char* event;
        const char* body;
    } cases[] = {
        {ad, "CSAdLog", "cs_ad_log",
         R"({"clientTime":11,"sessionId":"s","type":"Interstitial","adId":"i","adSource":"src","adName":"n",)"
         R"("adWhere":"GAMEPLAY_WIN","level":4,"country":"FR","version":"1.0","platform":"android"})"},
        {level, "CSLevelLog", "cs_level_log",
         R"({"clientTime":12,"level":6,"difficulty":"easy","duration":12,"status":"fail","where":"storymode",)"
         R"("country":"","version":"","platform":""})"},
        {resource, "CSResourceLog", "cs_resource_log",
         R"({"clientTime":13,"flowType":"sink","itemType":"","itemId":"","currency":"Coin","amount":-5,)"
         R"("level":2,"country":"","version":"","platform":""})"},
        {load, "CSLoadGameLog", "cs_load_game_log",
         R"({"clientTime":14,"timeLoadGame":1234567890123,"level":1})"},
        {update, "CSUpdateAdLog", "cs_update_ad_log",
         R"({"clientTime":15,"sessionId":"s","status":"closed"})"},
        {notice, "CSNotifyUser", "",
         R"({"clientTime":16,"request_id":"","player_id":"p","player_name":"","version":"","platform":"",)"
         R"("country":"","timezone":"+01:00"})"},
        {first, "CSFirstOpenLog", "",
         R"({"clientTime":17,"userId":"u","gameId":"","platform":"","version":"","eventType":"firstOpen"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.TypeName(), c.type);
        EXPECT_EQ(c.record.GetEvent(), c.event) << c.type;
        EXPECT_EQ(c.record.ToJson().dump(), c.body) << c.type;
        // The server knows the body as the record it is, ordered or not.
        const TQNetWork::RecordShape* shape = TQNetWork::MatchRecord(c.record.ToJson());
        // The checks that follow read through the pointer, so a body without a match has to end
        // the test here.
        ASSERT_NE(shape, nullptr) << c.type;
        EXPECT_EQ(shape->type, c.type);
        EXPECT_EQ(shape->event, c.event) << c.type;
        // nlohmann::json keeps object keys sorted by name, so parsing the body loses the order it
        // was posted in. The match must still give the very same shape; the pointers are compared,
        // not the contents.
        EXPECT_EQ(TQNetWork::MatchRecord(nlohmann::json::parse(c.body)), shape) << c.type;
    }
    // Ties the table above to the list of shapes: a new shape without its own row in the table
    // makes the counts differ.
    EXPECT_EQ(TQNetWork::RecordShapes().size(), std::size(cases));
}

// The rejected bodies each differ from a valid one in a single respect, except for the array, so a
// failure points at one rule: presence, no extras, kind, or being an object at all.
TEST(Messages, ABodyIsARecordOnlyWithExactlyItsFieldsOfTheirKinds) {
    struct Case {
        const char* what;
        const char* body;
        const char* type; // nullptr: no record
    } cases[] = {
        {"a load record", R"({"clientTime":1,"timeLoadGame":5,"level":1})", "CSLoadGameLog"},
        {"its fields in another order", R"({"level":1,"timeLoadGame":5,"clientTime":1})", "CSLoadGameLog"},
        {"an update record", R"({"clientTime":1,"sessionId":"s","status":"x"})", "CSUpdateAdLog"},
        {"a field missing", R"({"clientTime":1,"timeLoadGame":5})", nullptr},
        {"a field too many", R"({"clientTime":1,"timeLoadGame":5,"level":1,"extra":0})", nullptr},
        {"a text where a number belongs", R"({"clientTime":1,"timeLoadGame":"5","level":1})", nullptr},
        {"a number where a text belongs", R"({"clientTime":1,"sessionId":3,"status":"x"})", nullptr},
        {"a fraction for an integer", R"({"clientTime":1,"timeLoadGame":5.5,"level":1})", nullptr},
        {"no clientTime", R"({"timeLoadGame":5,"level":1})", nullptr},
        {"clientTime as a text", R"({"clientTime":"1","timeLoadGame":5,"level":1})", nullptr},
        {"not an object", R"([1,2])", nullptr},
    };
    for (const Case& c : cases) {
        const TQNetWork::RecordShape* shape = TQNetWork::MatchRecord(nlohmann::json::parse(c.body));
        // A missing match and an expected nullptr both become "no record", so the two sides
        // compare as text and a null pointer is never read as a string.
        EXPECT_EQ(shape ? std::string(shape->type) : "no record", c.type ? c.type : "no record") << c.what;
    }
}

// CSResourceLog serves as the sample because it mixes texts and integers. clientTime isn't in the
// expected list: the shape's fields leave it out, although MatchRecord refuses a body without it.
TEST(Messages, EveryShapeListsItsFieldsWithTheirKinds) {
    using K = TQNetWork::FieldKind;
    for (const TQNetWork::RecordShape& shape : TQNetWork::RecordShapes()) {
        if (shape.type != "CSResourceLog") continue;
        std::string listed;
        for (const auto& [name, kind] : shape.fields)
            listed += std::string(name) + (kind == K::Int ? ":int " : ":text ");
        EXPECT_EQ(listed, "flowType:text itemType:text itemId:text currency:text amount:int level:int "
                          "country:text version:text platform:text ");
    }
}

} // namespace
