#include "engine/net/json.h"
#include "engine/net/secrets.h"
#include "engine/net/utf8.h"
#include "engine/net/xml.h"
#include "tests/engine/net/http_test_support.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::LogCapture;

TEST(Utf8, AcceptsWellFormedTextAndRejectsEveryMalformedShape) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x90\xB6", true}, // é ✓ 🐶
        {"\xC3", false},                                      // cut short
        {"\xC0\xAF", false},                                  // overlong '/'
        {"\xE0\x80\xAF", false},                              // overlong, three bytes
        {"\xED\xA0\x80", false},                              // surrogate half
        {"\xF4\x90\x80\x80", false},                          // above U+10FFFF
        {"\x80", false},                                      // continuation without a lead
        {"\xE9t\xE9", false},                                 // Latin-1
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << ::testing::PrintToString(c.text);
}

TEST(Secrets, UrlsShowStarsForSecretQueryValuesAndPasswords) {
    Secrets::SetSecretNames({"key", "token"});
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"https://a.example/p?key=abc&x=1", "https://a.example/p?key=***&x=1"},
        {"https://a.example/p?x=1&TOKEN=abc#frag", "https://a.example/p?x=1&TOKEN=***#frag"},
        {"https://a.example/p?k%65y=abc", "https://a.example/p?k%65y=***"},
        {"https://a.example/p?keys=abc", "https://a.example/p?keys=abc"},
        {"https://user:pw@a.example/p", "https://user:***@a.example/p"},
        {"https://a.example/p", "https://a.example/p"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Secrets::RedactUrl(c.url), c.logged);
    EXPECT_EQ(Secrets::RedactHeader("Token", "abc"), "Token: ***");
    EXPECT_EQ(Secrets::RedactHeader("authorization", "Bearer x"), "authorization: ***");
    EXPECT_EQ(Secrets::RedactHeader("Accept", "text/plain"), "Accept: text/plain");
    Secrets::SetSecretNames({});
}

TEST(Json, ParsesJsonAndRefusesTheRestWithAWarning) {
    Log::SetEcho(false);
    LogCapture log;
    std::optional<nlohmann::json> good = ParseJson(R"({"a": [1, 2]})", "test");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["a"][1], 2);
    EXPECT_FALSE(ParseJson("{\"a\": ", "cut short"));
    EXPECT_FALSE(ParseJson("", "empty"));
    EXPECT_TRUE(log.Contains("JSON refused (cut short)"));
    EXPECT_EQ(ParseJsonAs<int>("42", "number"), 42);
    EXPECT_FALSE(ParseJsonAs<int>("\"text\"", "wrong type"));
    // Numbers outside the target's range are refused, never converted.
    EXPECT_FALSE(ParseJsonAs<int>("3e9", "big double"));
    EXPECT_FALSE(ParseJsonAs<int>("3000000000", "big integer"));
    EXPECT_FALSE(ParseJsonAs<unsigned>("-1", "negative"));
    EXPECT_FALSE(ParseJsonAs<float>("1e39", "beyond float"));
    EXPECT_FALSE((ParseJsonAs<std::vector<int>>("[1, 1e300]", "big item")));
    EXPECT_EQ(ParseJsonAs<double>("1e300", "double"), 1e300);
    EXPECT_EQ(ParseJsonAs<int>("-2147483648", "smallest int"), -2147483648LL);
    EXPECT_TRUE(log.Contains("JSON refused (wrong type)"));
    Log::SetEcho(true);
}

constexpr std::string_view kGames = R"(<?xml version="1.0" encoding="UTF-8"?>
<games>
  <game id="1"><name>Puzzle One</name><link>https://a.example/1</link></game>
  <game id="2"><name>Puzzle Two</name><link>https://a.example/2</link></game>
</games>)";

TEST(Json, DocumentsNestedDeeperThanTheCapAreRefusedBeforeParsing) {
    auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open) +
               std::string(static_cast<std::size_t>(depth), close);
    };
    struct Case {
        std::string text;
        bool tooDeep;
    };
    const Case cases[] = {
        {nested(kMaxJsonNesting, '[', ']'), false},
        {nested(kMaxJsonNesting + 1, '[', ']'), true},
        {std::string(300, '{'), true},
        {"[\"" + std::string(1000, '[') + "\"]", false}, // brackets inside a string do not nest
        {"[\"\\\"" + std::string(1000, '{') + "\"]", false},
        {"[" + nested(100000, '[', ']') + "]", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NestsDeeperThan(c.text), c.tooDeep) << c.text.substr(0, 40);
        LogCapture capture;
        std::optional<nlohmann::json> parsed = ParseJson(c.text, "deep");
        if (c.tooDeep) {
            EXPECT_FALSE(parsed);
        }
    }
}

TEST(Xml, PathQueriesSelectElementsTextsAndAttributes) {
    std::optional<XmlDocument> doc = XmlDocument::Parse(kGames, "games");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Root().Name(), "games");
    std::vector<XmlNode> games = doc->Select("/games/game");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[1].Attribute("id"), "2");
    EXPECT_EQ(games[1].SelectOne("name").Text(), "Puzzle Two");
    EXPECT_EQ(doc->SelectTexts("//game/link"),
              (std::vector<std::string>{"https://a.example/1", "https://a.example/2"}));
    EXPECT_EQ(doc->SelectTexts("//game/@id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(doc->Root().SelectOne("missing"));
}

TEST(Xml, MalformedDocumentsAndQueriesAreRefusedWithALogLine) {
    Log::SetEcho(false);
    LogCapture log;
    for (std::string_view text : {"<games><game></games>", "", "just text", "<a></b>"})
        EXPECT_FALSE(XmlDocument::Parse(text, "bad list")) << text;
    EXPECT_TRUE(log.Contains("XML refused (bad list)"));
    std::optional<XmlDocument> doc = XmlDocument::Parse(kGames, "games");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->Select("//game[").empty());
    EXPECT_TRUE(log.Contains("XPath refused (//game[)"));
    Log::SetEcho(true);
}

} // namespace
} // namespace engine
