#pragma once
// UIMessage: a popup with a title and a description, shown with a (title, description) pair. An empty
// title keeps the title of the previous showing ("WOW!" the first time). It closes through the close
// button; the caller's close action then runs.

#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "toolkit/popup_base.h"

#include <string>
#include <utility>

namespace screens {

/// The payload of a message: title and description.
using MessageData = std::pair<std::string, std::string>;

/// The message popup.
class UIMessage : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtDes;

    /// The title shown now.
    const std::string& Title() const { return strTitle; }
    /// The description shown now.
    const std::string& Description() const { return strDes; }

    static void DescribeFields(engine::FieldList<UIMessage>& f) {
        DescribePopupFields(f);
        f("txtTitle", &UIMessage::txtTitle)("txtDes", &UIMessage::txtDes);
    }

protected:
    void Init() override;

private:
    std::string strTitle = "WOW!";
    std::string strDes;
};

} // namespace screens
