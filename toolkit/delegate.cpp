/*
 * Supplies the helpers behind Delegate that need no template: the serials that tell callables
 * apart, and the readable type names used in its log text.
 */
#include "toolkit/delegate.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace Core::detail {

std::uint64_t NextDelegateSerial() {
    static std::uint64_t next = 0;
    // Counts from 1, because Delegate's equality reads serial 0 as a handler bound to an object
    // and method.
    return ++next;
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status != 0 || !name) return std::string(type.name());
    // Logs and reports name the game's types by their class names; the folder namespaces only sort the code.
    std::string text(name.get());
    for (std::string_view folder : {"game::actors::", "game::drawing::", "game::gameplay::",
                                    "game::progression::", "game::collection::", "toolkit::", "services::"}) {
        for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
            // A folder is cut only where a qualified name begins: "std::vector<toolkit::Member>"
            // loses "toolkit::", while "my_toolkit::X" and "a::toolkit::X" keep it.
            bool whole = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                                      text[at - 1] == '_' || text[at - 1] == ':');
            if (whole)
                text.erase(at, folder.size());
            else
                at += folder.size();
        }
    }
    return text;
}

} // namespace Core::detail
