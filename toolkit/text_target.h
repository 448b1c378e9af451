#pragma once
// Anything that shows a line of text. The interface's labels implement it; the toolkit's count-up
// numbers and countdown texts write through it without knowing the widget.

#include <string>

namespace RW::Tools {

class ITextTarget {
public:
    virtual ~ITextTarget() = default;
    /// Replaces the shown text.
    virtual void SetText(std::string text) = 0;
};

} // namespace RW::Tools
