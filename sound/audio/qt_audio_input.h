#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "audio_system.h"

namespace sound {

struct InputLink;

// Capture through QAudioSource on a device thread of its own; the owner's thread collects
// what that thread has read every few milliseconds and hands it on in blocks.
class QtAudioInput final : public AudioInput {
public:
    QtAudioInput();
    ~QtAudioInput() override;

    bool start(BlockHandler onBlock, EventHandler onEvent) override;
    void stop() override;

private:
    void Poll();
    // Hands whole blocks on; with final also the last, partly filled one. False when a
    // handler let go of this input.
    bool Deliver(bool final);
    void Close();

    std::shared_ptr<InputLink> link_;
    BlockHandler onBlock_;
    EventHandler onEvent_;
    bool opened_ = false;
    QByteArray pending_;
    QTimer poll_;
    QElapsedTimer openClock_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // expires when this input is deleted
};

}  // namespace sound
