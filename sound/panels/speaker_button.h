#pragma once
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "press_state.h"
#include "sound/audio/audio_system.h"

namespace sound {

// A 19 x 14 button (class "SpeakerButtonClassWndClass") bound to one word; a click plays
// the word's recording. It shows the pressed look, held, while the recording plays.
class SpeakerButton final : public QWidget {
public:
    static constexpr int kWidth = 19;
    static constexpr int kHeight = 14;

    // A visible child at (x, y), bound to no word and disabled; root is the data root.
    static SpeakerButton *Create(QWidget *parent, int x, int y, const std::string &root);
    ~SpeakerButton() override;

    void SetWordId(int wordId);
    void SetEnabled(bool enabled);
    // Plays the bound recording as a click does, whatever the button shows.
    void Play();
    void Destroy();

    kit::PressState state() const { return press_.State(); }
    bool playing() const { return press_.Held(); }
    int wordId() const { return wordId_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;

private:
    SpeakerButton(QWidget *parent, const std::string &root);
    void Repaint(bool changed);
    void SetPlayingState(int hundredths);
    void EndPlaying();

    std::string root_;
    kit::PressMachine press_;
    bool hasRecording_ = false;
    int wordId_ = -1;
    int trailMs_ = 0;
    std::unique_ptr<AudioOutput> output_;
    QTimer endTimer_;
};

}  // namespace sound
