#pragma once
// The two dialogues the sound panels open, replaceable so tests never block on them.
#include <QString>
#include <functional>

class QWidget;

namespace sound {

// Shows a notice; the main window owns it when there is one, else owner.
void ShowSoundMessage(QWidget *owner, const QString &text);
// Asks for a WAVE file to load; an empty result means cancelled.
QString ChooseWaveFile(QWidget *owner);

// Empty functions restore the real dialogues.
void SetSoundMessageHandler(std::function<void(const QString &)> handler);
void SetWaveFileChooser(std::function<QString()> chooser);

}  // namespace sound
