#include "speaker_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "sound_skins.h"
#include "sound_format.h"
#include "vfs_file.h"

namespace sound {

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
    endTimer_.setSingleShot(true);
    connect(&endTimer_, &QTimer::timeout, this, [this] { EndPlaying(); });
}

SpeakerButton::~SpeakerButton()
{
    output_->stop();
}

void SpeakerButton::Destroy()
{
    endTimer_.stop();
    output_->stop();
    hide();
    deleteLater();
}

void SpeakerButton::SetImage(int image)
{
    if (image != image_) {
        image_ = image;
        update();
    }
}

void SpeakerButton::SetWordId(int wordId)
{
    wordId_ = wordId;
    hasRecording_ = wordId >= 0;
    enabled_ = hasRecording_;
    SetImage(enabled_ ? kNormal : kDisabled);
}

void SpeakerButton::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    SetImage(enabled ? kNormal : kDisabled);
}

void SpeakerButton::Play()
{
    if (wordId_ < 0) return;
    endTimer_.stop();
    output_->stop();
    const auto samples = ReadSoundFile(SoundFilePath(root_, wordId_, false));
    if (!samples) return;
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
    SetImage(kPlaying);
    playing_ = true;
    trailMs_ = std::max(hundredths, 0);
}

void SpeakerButton::EndPlaying()
{
    endTimer_.stop();
    playing_ = false;
    enabled_ = true;
    SetImage(kNormal);
}

void SpeakerButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, Skins().speaker[image_]);
}

void SpeakerButton::mouseMoveEvent(QMouseEvent *)
{
    if (enabled_ && !playing_ && image_ == kNormal) SetImage(kHot);
}

void SpeakerButton::leaveEvent(QEvent *)
{
    if (image_ == kHot) SetImage(kNormal);
}

void SpeakerButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !enabled_ || !hasRecording_ || playing_) return;
    SetImage(kPlaying);
    repaint();
    Play();
}

void SpeakerButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && enabled_ && !playing_) SetImage(kHot);
}

}  // namespace sound
