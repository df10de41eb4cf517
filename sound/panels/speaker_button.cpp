/*
 * A small button that plays one word's recording and keeps its playing look for a short pause
 * afterwards. Play reads the file, holds press_ and starts the output; the output's end callback
 * starts endTimer_, and its timeout ends the hold. The results of most press_ calls go to Repaint,
 * which schedules a redraw only on a change.
 */
#include "sound/panels/speaker_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "sound/panels/sound_skins.h"
#include "sound/sound_format.h"
#include "sound/vfs_file.h"

namespace sound {

namespace {
// Images: normal, hot, playing, disabled.
constexpr kit::StateCells kImages {0, 1, 2, 3};
}  // namespace

SpeakerButton *SpeakerButton::Create(QWidget *parent, int x, int y, const std::string &root)
{
    auto *button = new SpeakerButton(parent, root);
    button->move(x, y);
    button->show();
    return button;
}

SpeakerButton::SpeakerButton(QWidget *parent, const std::string &root)
    : QWidget(parent), root_(root), output_(Audio().createOutput())
{
    setObjectName(QStringLiteral("SpeakerButtonClassWndClass"));
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    press_.Enable(false);
    endTimer_.setSingleShot(true);
    connect(&endTimer_, &QTimer::timeout, this, [this] { EndPlaying(); });
}

SpeakerButton::~SpeakerButton()
{
    // Stopped while endTimer_, which the end callback starts, still exists: members are destroyed
    // in reverse order, so the timer goes before output_.
    output_->stop();
}

void SpeakerButton::Destroy()
{
    endTimer_.stop();
    output_->stop();
    hide();
    deleteLater();
}

void SpeakerButton::Repaint(bool changed)
{
    if (changed) update();
}

void SpeakerButton::SetWordId(int wordId)
{
    wordId_ = wordId;
    hasRecording_ = wordId >= 0;
    Repaint(press_.Enable(hasRecording_));
}

void SpeakerButton::SetEnabled(bool enabled)
{
    Repaint(press_.Enable(enabled));
}

void SpeakerButton::Play()
{
    if (wordId_ < 0) return;
    // A pause left over from the previous play would otherwise end the new hold early.
    endTimer_.stop();
    output_->stop();
    const auto samples = ReadSoundFile(SoundFilePath(root_, wordId_, false));
    if (!samples) return;
    // Comes before start because the end callback reads trailMs_; a length of 150 hundredths gives
    // a 150 ms pause.
    SetPlayingState(static_cast<int>(LengthHundredths(static_cast<std::uint32_t>(samples->size()))));
    // The trailing pause (the length in hundredths taken as milliseconds) starts once the
    // sound has ended; without a device it starts at once.
    if (!output_->start(*samples, [this] { endTimer_.start(trailMs_); })) endTimer_.start(trailMs_);
}

void SpeakerButton::SetPlayingState(int hundredths)
{
    if (hundredths == 0) {
        EndPlaying();
        return;
    }
    Repaint(press_.Hold());
    trailMs_ = std::max(hundredths, 0);
}

void SpeakerButton::EndPlaying()
{
    endTimer_.stop();
    Repaint(press_.EndHold());
}

void SpeakerButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, Skins().speaker[kit::CellOf(press_.State(), kImages)]);
}

void SpeakerButton::mouseMoveEvent(QMouseEvent *)
{
    Repaint(press_.Enter());
}

void SpeakerButton::leaveEvent(QEvent *)
{
    // A press outlives the cursor.
    Repaint(press_.EndHover());
}

void SpeakerButton::mousePressEvent(QMouseEvent *event)
{
    // Press comes last in the test, so another button or an unbound word leaves the press state
    // alone.
    if (event->button() != Qt::LeftButton || !hasRecording_ || !press_.Press()) return;
    // Paints at once, since update would wait for the event loop while Play is still reading the
    // file.
    repaint();
    Play();
}

void SpeakerButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !press_.TakesInput()) return;
    press_.Release();
    update();
}

}  // namespace sound
