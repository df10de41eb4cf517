#pragma once
// The learner's answer to a message box: the button that ended it and whether its check box was
// ticked. Plain C++, so the store's questions and the control kit's box share it.

enum class MessageButton {
    Closed,  // the close box
    No,
    Yes,       // Yes, or OK on a notice
    NotShown,  // not asked: its "do not show again" was ticked before, which stands for yes
};

struct MessageAnswer {
    MessageButton button = MessageButton::Closed;
    bool ticked = false;

    // Yes now, or a question no longer shown.
    bool Agreed() const { return button == MessageButton::Yes || button == MessageButton::NotShown; }
    bool operator==(const MessageAnswer &) const = default;
};
