#pragma once
// UIOOPS: a notice popup keyed by a notice type. Each type has an authored entry (headline,
// description, icon and the button that belongs to it); showing the popup with a type picks the first
// entry of that type, shows its texts, icon and button, and hides every other entry's button.

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "toolkit/popup_base.h"

#include <memory>
#include <string>
#include <vector>

namespace screens {

/// Kinds of notice.
enum class OOPS : int { DEFAULT = 0 };

/// One authored notice.
class OOPSData {
public:
    OOPS type = OOPS::DEFAULT;
    std::string notify;
    std::string description;
    std::shared_ptr<engine::render::Sprite> sprIcon;
    engine::Ref<engine::ui::Button> btnClick;

    /// The notice type.
    OOPS Type() const { return type; }
    /// The headline.
    const std::string& Notify() const { return notify; }
    /// The description.
    const std::string& Description() const { return description; }
    /// The icon.
    const std::shared_ptr<engine::render::Sprite>& Icon() const { return sprIcon; }
    /// Shows this notice's button.
    void Show() const;
    /// Hides this notice's button.
    void Hide() const;

    static void DescribeFields(engine::FieldList<OOPSData>& f) {
        f("type", &OOPSData::type)("notify", &OOPSData::notify)("description", &OOPSData::description)(
            "sprIcon", &OOPSData::sprIcon)("btnClick", &OOPSData::btnClick);
    }
};

/// The notice popup.
class UIOOPS : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> txtNotify;
    engine::Ref<engine::ui::Text> txtDes;
    std::vector<OOPSData> datas;

    /// Picks the entry for the shown type and fills the popup from it.
    void SetData();
    /// Sets the icon.
    void SetIcon(const std::shared_ptr<engine::render::Sprite>& sprite);
    /// Sets the headline.
    void SetTextNotify(const std::string& text);
    /// Sets the description.
    void SetTextDes(const std::string& text);
    /// The button of the DEFAULT notice: click and close.
    void _OnDefaultClick();
    /// The entry shown, or nullptr.
    const OOPSData* MyData() const { return myData; }

    static void DescribeFields(engine::FieldList<UIOOPS>& f) {
        DescribePopupFields(f);
        f("imgIcon", &UIOOPS::imgIcon)("txtNotify", &UIOOPS::txtNotify)("txtDes", &UIOOPS::txtDes)(
            "datas", &UIOOPS::datas);
    }

protected:
    void Init() override;
    void ButtonAddListener() override;

private:
    OOPS type = OOPS::DEFAULT;
    const OOPSData* myData = nullptr;
};

} // namespace screens
