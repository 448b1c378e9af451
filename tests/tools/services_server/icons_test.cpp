// Promoted-game icons are served with a validator, so a game that kept one downloads it again only when
// it changed.

#include "tests/tools/services_server/server_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace services_server_test {
namespace {

// Fetches one icon over raw HTTP, takes the ETag from the reply and sends it back in several
// If-None-Match forms, expecting 304 with no body on a match and 200 with the picture otherwise.
// The file is then rewritten under the running server, which must notice the change without a
// restart. The steps depend on each other, since the tag from the first reply is used in all the
// later ones.
TEST(Icons, AnIconCarriesATagAndAnUnchangedOneIsAnswered304WithoutItsBytes) {
    support::TempDir dir;
    std::filesystem::create_directories(dir / "games" / "icons");
    std::ofstream(dir / "games" / "icons" / "kite.png", std::ios::binary) << "first picture";
    ServerThread server({.dataDir = dir.Path(), .moreGamesDir = dir / "games"});
    ASSERT_TRUE(server.Ok()) << server.Error();
    auto get = [&](const std::string& headers) {
        return Exchange(server.Port(),
                        "GET /more_game/icons/kite.png HTTP/1.1\r\nHost: a\r\n" + headers + "\r\n");
    };
    RawReply first = get("");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "first picture");
    std::size_t at = first.head.find("ETag: ");
    ASSERT_NE(at, std::string::npos) << first.head;
    // The + 6 skips "ETag: ". The tag keeps its quotes, so it can go back in If-None-Match
    // unchanged.
    std::string tag = first.head.substr(at + 6, first.head.find("\r\n", at) - at - 6);
    // If-None-Match may hold a list, and its comparison is weak, so W/ in front of the same tag
    // still matches. "*" matches whatever exists.
    struct Case {
        const char* what;
        std::string ifNoneMatch;
        int status;
    } cases[] = {
        {"the tag it has", tag, 304},
        {"the tag among others, weak", "\"other\", W/" + tag, 304},
        {"any tag", "*", 304},
        {"another tag", "\"0000000000000000\"", 200},
    };
    for (const Case& c : cases) {
        RawReply reply = get("If-None-Match: " + c.ifNoneMatch + "\r\n");
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_NE(reply.head.find("ETag: " + tag), std::string::npos) << c.what << "\n" << reply.head;
        EXPECT_EQ(reply.body, c.status == 304 ? "" : "first picture") << c.what;
    }
    // A changed picture has a new tag, so the old one no longer matches.
    std::ofstream(dir / "games" / "icons" / "kite.png", std::ios::binary | std::ios::trunc)
        << "second picture";
    // The stream that rewrote the file was a temporary, closed at the end of its statement, so the
    // new bytes are on disk before this request.
    RawReply changed = get("If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, "second picture");
    EXPECT_EQ(changed.head.find("ETag: " + tag), std::string::npos) << changed.head;
}

} // namespace
} // namespace services_server_test
