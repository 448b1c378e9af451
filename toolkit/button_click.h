#pragma once
// ButtonClick: a button with an on and an off picture. Show() and Hide() swap the picture on the
// button's image; a click runs the action given to SetData. It listens to the button on its own object
// while enabled.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"

#include <functional>
#include <memory>

namespace toolkit {

/// A button with two looks.
class ButtonClick : public engine::Component {
public:
    std::shared_ptr<engine::render::Sprite> sprOnClick;
    std::shared_ptr<engine::render::Sprite> sprOffClick;

    /// Sets what a click runs.
    void SetData(std::function<void()> action) { onClick = std::move(action); }
    /// Shows the "on" picture.
    void Show();
    /// Shows the "off" picture.
    void Hide();

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<ButtonClick>& f) {
        f("sprOnClick", &ButtonClick::sprOnClick)("sprOffClick", &ButtonClick::sprOffClick);
    }

private:
    void SetSprite(const std::shared_ptr<engine::render::Sprite>& sprite);

    engine::Ref<engine::ui::Button> btnClick;
    std::function<void()> onClick;
    int listener = -1;
};

} // namespace toolkit
