/*
 * Copies the payload into the two texts at each Init; without a payload the title stays and the
 * description is cleared.
 */
#include "screens/ui_message.h"

using toolkit::PayloadOr;
using toolkit::PopupBase;

namespace screens {

void UIMessage::Init() {
    PopupBase::Init();
    MessageData message = PayloadOr<MessageData>(data, {});
    if (!message.first.empty()) strTitle = message.first;
    strDes = message.second;
    if (txtTitle) txtTitle->text = strTitle;
    if (txtDes) txtDes->text = strDes;
}

} // namespace screens
