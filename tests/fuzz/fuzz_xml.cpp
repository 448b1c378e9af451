// XML from outside (the more-games list): any text is refused with a warning or parsed and queried the
// way the game reads such lists.

#include "engine/core/log.h"
#include "engine/net/xml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    auto doc = engine::XmlDocument::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.xml");
    engine::Log::Clear();
    if (!doc) return 0;
    for (const engine::XmlNode& game : doc->Select("//game")) {
        (void)game.Attribute("id");
        (void)game.SelectOne("title").Text();
        (void)game.SelectTexts("link/@href");
    }
    (void)doc->SelectTexts("//@*");
    for (const engine::XmlNode& node : doc->Select("//*"))
        (void)node.Name();
    (void)doc->Root().Text();
    return 0;
}
