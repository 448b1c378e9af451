#pragma once
// SpriteAtlasScript: an authored pair of a picture sheet (a resource path) and a picture name in it,
// and SpriteAtlasEditor, a component that holds one for authoring tools.

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>

namespace toolkit {

/// A sheet and a picture name.
struct SpriteAtlasScript {
    std::string spriteAtlas;
    std::string spriteName;

    /// The sheet's resource path.
    const std::string& SpriteAtlas() const { return spriteAtlas; }
    /// Sets the sheet.
    void SetSpriteAtlas(std::string value) { spriteAtlas = std::move(value); }
    /// The picture's name.
    const std::string& SpriteName() const { return spriteName; }
    /// Sets the picture's name.
    void SetSpriteName(std::string value) { spriteName = std::move(value); }

    static void DescribeFields(engine::FieldList<SpriteAtlasScript>& f) {
        f("spriteAtlas", &SpriteAtlasScript::spriteAtlas)("spriteName", &SpriteAtlasScript::spriteName);
    }
};

/// Holds one SpriteAtlasScript.
class SpriteAtlasEditor : public engine::Component {
public:
    SpriteAtlasScript sprite;

    static void DescribeFields(engine::FieldList<SpriteAtlasEditor>& f) {
        f("sprite", &SpriteAtlasEditor::sprite);
    }
};

} // namespace toolkit
