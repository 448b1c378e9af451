#pragma once
// Text: a label in a TrueType font (found through fontconfig), with size (canvas units), colour,
// alignment inside its rectangle, word wrapping and rich-text colour tags (see rich_text.h). The label
// is rendered at the pixel size it is shown at and cached until its text, size or colours change.

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

#include <memory>
#include <string>

namespace engine::render {
class Texture;
}

namespace engine::ui {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text label.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "DejaVu Sans:bold"; // a fontconfig pattern
    float fontSize = 40;                   // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;

    /// The runs of the current text (markup parsed).
    std::vector<TextRun> Runs() const { return ParseRichText(text, color, richText); }
    /// Lines as laid out in the label's width at a pixel scale (1: canvas units).
    std::vector<TextLine> Lines(float pixelsPerUnit = 1) const;

    void DrawGraphic(const DrawState& state) override;
    /// Starts mapping the font libraries and reading the font configuration on a worker thread, so the
    /// first label drawn does not wait for them (a window about to show text calls it early).
    static void PreloadLibraries();
    Text();
    ~Text() override;

    static void DescribeFields(FieldList<Text>& f) {
        DescribeGraphicFields(f);
        f("text", &Text::text)("font", &Text::font)("fontSize", &Text::fontSize)("alignment",
                                                                                 &Text::alignment)(
            "wrap", &Text::wrap)("richText", &Text::richText)("lineSpacing", &Text::lineSpacing);
    }

private:
    struct Cached;
    std::unique_ptr<Cached> cache_;
};

} // namespace engine::ui
