/*
 * A panel that records, shows and plays one sound, held in samples_. Mouse events drive two button
 * states, which start and stop playback and capture; captured blocks are appended and drawn as
 * they come, while loaded and finished sounds are drawn whole. The waveform is painted into wave_
 * and the frame and buttons into panel_, and paintEvent copies both and adds the cursor. idle_ is
 * false from the request to record until its end, capturing_ is true once the device has opened,
 * and playing_ follows the Play button's timer. Loading and deleting stop capture and playback
 * before they touch samples_.
 */
#include "sound/panels/recorder_control.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "sound/panels/recorder_options.h"
#include "sound/panels/sound_dialogs.h"
#include "sound/panels/sound_skins.h"
#include "sound/sound_format.h"
#include "sound/vfs_file.h"
#include "sound/wave_import.h"

namespace sound {

namespace {

const QRect kPlayRect(QPoint(22, 9), QPoint(35, 24));   // (22, 9)-(36, 25), right and bottom exclusive
const QRect kRecordRect(QPoint(5, 9), QPoint(21, 24));  // (5, 9)-(22, 25)
const QColor kWaveColour(0, 0, 192);
constexpr int kCursorPollMs = 10;
// Frames: normal, hot, pressed (playing or recording); only Record has a disabled one.
constexpr kit::StateCells kPlayFrames {0, 1, 2, 0};
constexpr kit::StateCells kRecordFrames {0, 1, 2, 3};

}  // namespace

RecorderControl *RecorderControl::Create(QWidget *parent, int x, int y, int width, const std::string &root, int wordId)
{
    auto *control = new RecorderControl(parent, width, root);
    control->move(x, y);
    control->show();
    // A wordId of -1 means no sound, and the panel starts empty.
    if (wordId != -1) control->LoadSound(wordId, false);
    return control;
}

// The waveform is 52 pixels narrower than the panel: 248 for a width of 300. The pixmaps are at
// least 1 pixel wide, as an empty one can't be painted on, but waveWidth_ is not clamped and may
// be zero or less.
RecorderControl::RecorderControl(QWidget *parent, int width, const std::string &root)
    : QWidget(parent), root_(root), waveWidth_(width - 52), panel_(std::max(width, 1), kHeight),
      wave_(std::max(width - 52, 1), kWaveformHeight), output_(Audio().createOutput())
{
    setObjectName(QStringLiteral("RC"));
    setFixedSize(std::max(width, 1), kHeight);
    // Without tracking, moves arrive only while a button is held, and hovering would go unseen.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    playTimer_.setSingleShot(true);
    connect(&playTimer_, &QTimer::timeout, this, [this] { OnPlayTimer(); });
    connect(&cursorTimer_, &QTimer::timeout, this, [this] { UpdateCursor(); });
    ClearWaveform();
    DrawBackground();
}

RecorderControl::~RecorderControl()
{
    // Stopped while the members still exist, because the input may hand over a last block during
    // its stop.
    StopRecording();
    Stop();
    delete strip_.data();
}

void RecorderControl::Destroy()
{
    StopRecording();
    Stop();
    ShowOptions(false);
    hide();
    // The object lives on until control returns to the event loop, so this may be called from one
    // of the panel's own handlers.
    deleteLater();
}

// --- drawing --------------------------------------------------------------

void RecorderControl::DrawBackground()
{
    const QPixmap &skin = Skins().panel;
    QPainter p(&panel_);
    const int w = panel_.width();
    p.drawPixmap(0, 0, skin, 0, 0, 13, kHeight);
    // The middle is one skin column stretched between two 13-pixel ends. For a width of 300 it
    // covers 274 pixels, x 13 to 286, and the right end starts at 287.
    p.drawPixmap(QRect(13, 0, std::max(w - 26, 0), kHeight), skin, QRect(14, 0, 1, kHeight));
    p.drawPixmap(w - 13, 0, skin, 16, 0, 13, kHeight);
    p.drawPixmap(kWaveX, kWaveY, wave_);
    p.end();
    // The background has just covered the buttons, so they are painted again.
    DrawButtons();
}

void RecorderControl::DrawButtons()
{
    const SoundSkins &skins = Skins();
    QPainter p(&panel_);
    const int playFrame = kit::CellOf(play_.State(), kPlayFrames);
    // A disabled Record shows its own frame whatever its press state is.
    const int recordFrame = kit::CellOf(recordEnabled_ ? record_.State() : kit::PressState::Disabled, kRecordFrames);
    p.drawPixmap(22, 9, skins.playStrip, 14 * playFrame, 0, 14, 20);
    // Frames lie side by side in the strip, so frame 2 starts at x 34.
    p.drawPixmap(5, 9, skins.recordStrip, 17 * recordFrame, 0, 17, 20);
    p.end();
    // Spans both buttons: from x 5 to the right edge of Play at 22 + 14 = 36.
    update(QRect(5, 9, 31, 20));
}

void RecorderControl::ClearWaveform()
{
    QPainter p(&wave_);
    p.drawPixmap(wave_.rect(), Skins().panel, QRect(14, 8, 1, kWaveformHeight));
    p.setPen(QColor(128, 128, 128));
    p.drawLine(wave_.width() - 1, kWaveformBaseline, 0, kWaveformBaseline);
}

void RecorderControl::ShowWaveform()
{
    QPainter p(&panel_);
    p.drawPixmap(kWaveX, kWaveY, wave_);
    p.end();
    update();
}

void RecorderControl::DrawFullWaveform()
{
    const FullWaveform wave = MapFullWaveform(samples_, waveWidth_);
    // UpdateCursor divides by this, so it has to match the scale of the picture just drawn.
    samplesPerPixel_ = wave.samplesPerPixel;
    ClearWaveform();
    QPainter p(&wave_);
    p.setPen(kWaveColour);
    QPolygon line;
    line.reserve(static_cast<int>(wave.points.size()));
    for (const WavePoint &pt : wave.points) line << QPoint(pt.x, pt.y);
    p.drawPolyline(line);
    p.end();
    ShowWaveform();
}

void RecorderControl::DrawIncremental()
{
    const IncrementalWaveform::Pass pass = incremental_.Advance(samples_, waveWidth_);
    samplesPerPixel_ = incremental_.samplesPerPixel();
    // A cleared pass wipes the picture and draws nothing. Otherwise the earlier picture stays and
    // the new points are joined on from pass.from.
    if (pass.cleared) {
        ClearWaveform();
    } else if (!pass.points.empty()) {
        QPainter p(&wave_);
        p.setPen(kWaveColour);
        QPolygon line;
        line << QPoint(pass.from.x, pass.from.y);
        for (const WavePoint &pt : pass.points) line << QPoint(pt.x, pt.y);
        p.drawPolyline(line);
    }
    ShowWaveform();
}

void RecorderControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, panel_);
    p.drawPixmap(kWaveX, kWaveY, wave_);
    if (cursorRunning_) {
        p.setPen(QColor(255, 0, 0));
        // Rows 8 to 30 are 23 pixels, the height that UpdateCursor repaints.
        p.drawLine(cursorX_, 8, cursorX_, 30);
    }
}

// --- playback -------------------------------------------------------------

void RecorderControl::LoadSound(int wordId, bool example)
{
    StopRecording();
    Stop();
    if (wordId == -1) {
        samples_.clear();
        play_.Leave();
        record_.Leave();
        ClearWaveform();
        DrawButtons();
        ShowWaveform();
        return;
    }
    auto loaded = ReadSoundFile(SoundFilePath(root_, wordId, example));
    // A file that can't be read leaves an empty sound, so Play does nothing rather than repeat the
    // previous one.
    samples_ = loaded ? std::move(*loaded) : SampleBytes {};
    DrawFullWaveform();
}

std::uint32_t RecorderControl::Play()
{
    if (samples_.empty()) return 0;
    StopRecording();
    Stop();
    // Two things end a playback separately: playTimer_ releases the button after this computed
    // time, and the output's finish handler removes the cursor. The time is returned even when no
    // device takes the sound.
    const std::uint32_t ms = PlayTimeMs(SoundBytes());
    if (ms > 0) {
        playing_ = true;
        playTimer_.start(static_cast<int>(ms));
        play_.Press();
        DrawButtons();
    }
    // Without a device nothing plays; the Play-button timer still ends the look.
    if (output_->start(samples_, [this] { Stop(); })) {
        cursorRunning_ = true;
        cursorX_ = kWaveX;
        cursorTimer_.start(kCursorPollMs);
        update();
    }
    return ms;
}

void RecorderControl::UpdateCursor()
{
    const auto position = output_->positionSamples();
    // With 100 samples per pixel, position 2550 falls in column 25. The column is capped at the
    // last one while still 64 bits wide, before it is narrowed to int.
    const auto column = position / static_cast<std::uint64_t>(std::max(samplesPerPixel_, 1));
    const int x =
        kWaveX +
        static_cast<int>(std::min<std::uint64_t>(column, static_cast<std::uint64_t>(std::max(waveWidth_ - 1, 0))));
    if (x != cursorX_) {
        // Covers the old and the new cursor column: a move from 60 to 63 repaints 4 columns.
        update(QRect(std::min(x, cursorX_), 8, std::abs(x - cursorX_) + 1, 23));
        cursorX_ = x;
    }
}

void RecorderControl::Stop()
{
    if (cursorRunning_) {
        cursorRunning_ = false;
        cursorTimer_.stop();
        update();
    }
    // Also reached from the output's own finish handler, which works because the outputs move that
    // handler out before calling it. playing_ and the button are left to playTimer_.
    output_->stop();
}

void RecorderControl::OnPlayTimer()
{
    playing_ = false;
    play_.Leave();
    DrawButtons();
}

// --- recording ------------------------------------------------------------

void RecorderControl::SetRecordEnabled(bool enabled)
{
    if (enabled == recordEnabled_) return;
    recordEnabled_ = enabled;
    // What was captured so far is kept.
    if (!enabled) StopRecording();
    DrawButtons();
}

void RecorderControl::StartRecording()
{
    Stop();
    // The recording in memory is replaced only once the device has opened: a busy device,
    // or one that does not open in time, leaves it as it was.
    idle_ = false;
    // Both flags are set before start, because an input may report Opened before start returns.
    capturing_ = false;
    input_ = Audio().createInput();
    const bool accepted =
        input_->start([this](const std::uint8_t *block, std::size_t bytes) { OnCapturedBlock(block, bytes); },
                      [this](AudioInput::Event event) { OnInputEvent(event); });
    // A start that returns false reports no event, so the refusal is handled here; a later refusal
    // arrives as Busy.
    if (!accepted) RefuseRecording();
}

void RecorderControl::OnInputEvent(AudioInput::Event event)
{
    switch (event) {
    case AudioInput::Event::Opened:
        capturing_ = true;
        samples_.clear();
        incremental_.Reset();
        // Reset changes the scale, and the cursor's copy of it has to follow.
        samplesPerPixel_ = incremental_.samplesPerPixel();
        ClearWaveform();
        ShowWaveform();
        break;
    case AudioInput::Event::Busy: RefuseRecording(); break;
    case AudioInput::Event::Lost:
        // Ended as a release would end it; what came in before is kept.
        StopRecording();
        record_.EndPress();
        DrawButtons();
        ShowSoundMessage(window(), QStringLiteral("The sound device stopped during the recording."));
        break;
    }
}

void RecorderControl::RefuseRecording()
{
    idle_ = true;
    capturing_ = false;
    record_.Leave();
    DrawButtons();
    // Comes last, when flags and button are settled, because a message box may run events while it
    // is open.
    ShowSoundMessage(window(), QStringLiteral("Sound device is being used by another application."));
}

void RecorderControl::OnCapturedBlock(const std::uint8_t *block, std::size_t bytes)
{
    samples_.insert(samples_.end(), block, block + bytes);
    // During StopRecording idle_ is already true, so the last block is stored without being drawn
    // here; the full redraw follows.
    if (!idle_) DrawIncremental();
}

void RecorderControl::StopRecording()
{
    if (idle_) return;
    // Set before the input stops, so a nested call returns at once.
    idle_ = true;
    if (input_) input_->stop();  // a last, partly filled block is still appended
    // The growing display may just have been cleared for a new scale, and the last block is
    // not on it: show the whole recording.
    if (capturing_) {
        // If the device never opened, samples_ still holds the earlier sound and its picture stays
        // as it is.
        capturing_ = false;
        DrawFullWaveform();
    }
}

// --- mouse ----------------------------------------------------------------

void RecorderControl::HandleMouseMove(QPoint pos)
{
    // While Play looks pressed, moves change neither button.
    if (playing_) return;
    if (kPlayRect.contains(pos)) {
        // A recording under way keeps Record pressed.
        const bool redraw = play_.Enter();
        record_.EndHover();
        if (redraw) DrawButtons();
    } else if (kRecordRect.contains(pos)) {
        const bool redraw = record_.Enter();
        play_.Leave();
        if (redraw) DrawButtons();
    } else {
        const bool playLeft = play_.Leave();
        // Both Leave calls have to run, so the first result is stored instead of standing in the
        // condition, where it could be skipped. Moving off the buttons ends a recording; moving
        // from Record onto Play does not.
        if (record_.Leave() || playLeft) {
            StopRecording();
            DrawButtons();
        }
    }
}

void RecorderControl::mouseMoveEvent(QMouseEvent *event)
{
    HandleMouseMove(event->position().toPoint());
}

// The point (-1, -1) lies outside both buttons, so this takes the same path as moving off them.
void RecorderControl::leaveEvent(QEvent *)
{
    // The cursor left the panel without a button held: nothing stays hot.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) HandleMouseMove(QPoint(-1, -1));
}

void RecorderControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    // Brings the hover state up to date first, so a press without a preceding move still finds its
    // button.
    HandleMouseMove(event->position().toPoint());
    if (play_.State() == kit::PressState::Hovered && !playing_) {
        // Too short (or empty) for the playing look: the button stays hot, not pressed.
        Play();
        DrawButtons();
    } else if (record_.State() == kit::PressState::Hovered) {
        // A press on Record while a recording is under way ends it instead of starting another.
        if (!idle_) {
            StopRecording();
            DrawButtons();
        } else if (recordEnabled_) {
            record_.Press();
            DrawButtons();
            StartRecording();
        }
    }
}

void RecorderControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    if (record_.EndPress()) DrawButtons();
    // Letting go ends a recording wherever the cursor is.
    StopRecording();
}

// --- recording in memory and on disk ----------------------------------------

int RecorderControl::SaveSound(const std::string &path, WriteResult *why)
{
    WriteResult written = SaveSoundFile(path, samples_);
    const int saved = written.Ok() ? 1 : 0;
    // The result is passed on for success and failure alike; saved is worked out before the move,
    // after which written should not be read.
    if (why) *why = std::move(written);
    return saved;
}

void RecorderControl::DeleteRecording()
{
    StopRecording();
    Stop();
    samples_.clear();
    ClearWaveform();
    // Copies the cleared waveform into panel_ as well.
    DrawBackground();
    update();
}

void RecorderControl::NormaliseVolume()
{
    if (playing_) Stop();
    // The qualifier is needed: inside the class the plain name finds this method, not the function
    // that changes the samples.
    sound::NormaliseVolume(samples_);
    DrawFullWaveform();
}

void RecorderControl::LoadFile()
{
    Stop();
    const QString path = ChooseWaveFile(window());
    // Cancelling the choice keeps the current sound, though its playback has already stopped.
    if (!path.isEmpty()) LoadWaveFile(path);
}

bool RecorderControl::LoadWaveFile(const QString &path)
{
    StopRecording();
    Stop();
    WaveImport imported = ReadWaveFile(path.toStdString());
    // A failed import leaves samples_ untouched.
    if (imported.status != WaveImportStatus::Ok) {
        ShowSoundMessage(window(), QString::fromUtf8(WaveImportMessage(imported.status)));
        return false;
    }
    LoadSamples(std::move(imported.samples));
    return true;
}

void RecorderControl::LoadSamples(SampleBytes samples)
{
    StopRecording();
    Stop();
    samples_ = std::move(samples);
    DrawFullWaveform();
}

RecorderOptions *RecorderControl::optionsStrip() const
{
    return strip_;
}

void RecorderControl::ShowOptions(bool show)
{
    // An existing strip is removed in either case, so showing twice replaces it rather than adding
    // a second. Without a parent widget no strip is made.
    delete strip_.data();
    strip_ = nullptr;
    if (show && parentWidget()) strip_ = new RecorderOptions(this);
}

}  // namespace sound
