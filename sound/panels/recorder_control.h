#pragma once
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "press_state.h"
#include "sound/audio/audio_system.h"
#include "sound/sample_buffer.h"
#include "sound/waveform.h"
#include "write_result.h"

namespace sound {

class RecorderOptions;

// The sound panel (class "RC"): a waveform with Play and Record buttons, 39 pixels high.
// It plays a word's recording, records a new one while Record is held, and with its
// options strip deletes, normalises or loads the recording. Everything runs on the GUI
// thread; closing the panel while it plays or records stops the device first.
class RecorderControl final : public QWidget {
public:
    static constexpr int kHeight = 39;
    static constexpr int kWaveX = 42;
    static constexpr int kWaveY = 8;

    // A visible child of parent at (x, y), width x 39; wordId -1 for none, otherwise its
    // recording below root (a data root ending in '/') is loaded.
    static RecorderControl *Create(QWidget *parent, int x, int y, int width, const std::string &root, int wordId);
    ~RecorderControl() override;

    // -1 empties the panel; otherwise loads the word's (or its example's) recording.
    void LoadSound(int wordId, bool example);
    // Starts playing; returns the estimated play time N / 64 ms (0 when empty).
    std::uint32_t Play();
    // Ends playback; safe at any time.
    void Stop();
    void SetRecordEnabled(bool enabled);
    std::uint32_t SoundBytes() const { return static_cast<std::uint32_t>(samples_.size()); }
    // Writes the recording as a .vfs file, replacing the old one whole: 1, or 0 (the old file
    // untouched) when it is empty or could not be written; why, when given, says which.
    int SaveSound(const std::string &path, WriteResult *why = nullptr);
    void ShowOptions(bool show);
    // Stops everything and deletes the panel (and its strip) once control returns to the event loop.
    void Destroy();

    // The options strip's actions.
    void DeleteRecording();
    void NormaliseVolume();
    void LoadFile();                         // asks for a file
    bool LoadWaveFile(const QString &path);  // false (with a message) when refused
    // Replaces the recording in memory with samples in the sound format, as a loaded file does.
    void LoadSamples(SampleBytes samples);

    // State, for the owning windows and tests.
    kit::PressState playState() const { return play_.State(); }
    kit::PressState recordState() const { return record_.State(); }
    bool playing() const { return playing_; }
    bool recording() const { return !idle_; }
    bool capturing() const { return capturing_; }  // recording, and the device has opened
    bool cursorRunning() const { return cursorRunning_; }
    int cursorX() const { return cursorX_; }
    int samplesPerPixel() const { return samplesPerPixel_; }
    int waveformWidth() const { return waveWidth_; }
    const SampleBytes &samples() const { return samples_; }
    RecorderOptions *optionsStrip() const;
    const QPixmap &waveformSurface() const { return wave_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;

private:
    RecorderControl(QWidget *parent, int width, const std::string &root);

    void HandleMouseMove(QPoint pos);
    void StartRecording();
    void StopRecording();
    void OnCapturedBlock(const std::uint8_t *block, std::size_t bytes);
    void OnInputEvent(AudioInput::Event event);
    void RefuseRecording();
    void OnPlayTimer();
    void UpdateCursor();

    void DrawBackground();
    void DrawButtons();
    void ClearWaveform();
    void DrawFullWaveform();
    void DrawIncremental();
    void ShowWaveform();

    std::string root_;
    int waveWidth_;
    QPixmap panel_;
    QPixmap wave_;
    // Play is pressed while it plays; Record while it records. Record keeps its state while
    // recording is not allowed, drawn with the disabled frame.
    kit::PressMachine play_, record_;
    bool idle_ = true;
    bool capturing_ = false;  // the device opened for the recording under way
    bool playing_ = false;
    bool recordEnabled_ = true;
    int samplesPerPixel_ = 5;
    SampleBytes samples_;
    IncrementalWaveform incremental_;

    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<AudioInput> input_;
    QTimer playTimer_;
    QTimer cursorTimer_;
    bool cursorRunning_ = false;
    int cursorX_ = kWaveX;

    QPointer<RecorderOptions> strip_;
};

}  // namespace sound
