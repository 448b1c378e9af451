#pragma once
// Where a panel that is not the play screen sends a short titled message for the player: the play
// screen's message popup, installed by the app. With none installed the message is only logged.

#include "toolkit/installable.h"

#include <string>

namespace toolkit {

/// Shows a message to the player.
class MessagePresenter : public Installable<MessagePresenter> {
public:
    /// Shows `text` under `title`.
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;

protected:
    ~MessagePresenter() = default;
};

} // namespace toolkit
