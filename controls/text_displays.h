#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

#include "hover_tracker.h"
#include "press_state.h"

namespace kit {

// A word's description with its word type in the top right corner.
class DescriptionDisplay : public QWidget {
public:
    DescriptionDisplay(QWidget *owner, int x, int y, int w, int h, const QString &text = {}, int wordType = -1,
                       const QString &customType = {});
    void SetText(const QString &text, int wordType, const QString &customType = {});
    void Clear() { SetText(QString(), -1); }
    void SetWidth(int w) { resize(w, height()); }
    // "(Verb)", "(Noun)", "(Adjective)", "(Other)" or the custom text for type 3; empty for none.
    static QString TypeLabel(int wordType, const QString &customType);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString text_, customType_;
    int wordType_;
};

// German text in a framed box, shrinking and then breaking onto two lines
// when it is too wide.
class UnicodeDisplay : public QWidget {
public:
    UnicodeDisplay(QWidget *owner, int x, int y, int w, int h, const QString &text, bool bold, int textY,
                   int fontReduction);
    void SetText(const QString &text);
    void Clear() { SetText(QString()); }
    void SetWidth(int w) { resize(w, height()); }
    void SetColour(const QColor &colour);
    void SetFace(const QString &face);
    void SetInstructionTopic(int id) { instructions_.topic = id; }
    void AttachInstructions(InstructionsPanel *panel) { instructions_.panel = panel; }
    QString Text() const { return text_; }

    // How the text is laid out: the font's pixel size and the lines.
    struct Layout {
        int pixelSize = 0;
        QStringList lines;
        QList<QPoint> positions;
    };
    Layout ComputeLayout() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;

private:
    QString text_;
    bool bold_;
    int textY_, reduction_;
    QColor colour_ {0, 0, 192};
    QString face_;
    InstructionsHook instructions_;
};

// Word-wrapped text in a framed box.
class UnicodeDisplayMulti : public QWidget {
public:
    UnicodeDisplayMulti(QWidget *owner, int x, int y, int w, int h, const QString &text, int fontSize);
    void SetText(const QString &text);
    QString Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString text_;
    int fontSize_;
};

// Several pieces of text that act as one link.
class MultiTextControl : public QWidget {
public:
    // event: 1 entered, 0 left, 2 left button down, 3 left button up.
    using EventCallback = std::function<void(int event, int userValue)>;
    struct Piece {
        QPoint position;
        QString text;  // up to 59 characters
    };

    MultiTextControl(QWidget *owner, int x, int y, int w, int h, const QList<Piece> &pieces, EventCallback onEvent,
                     int userValue);
    void Enable(bool enabled);
    void Lock(bool locked) { locked_ = locked; }
    bool IsHovered() const { return press_.State() == PressState::Hovered; }
    QWidget *Window() { return this; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    void EndHover();

    QList<Piece> pieces_;
    EventCallback onEvent_;
    int userValue_;
    // Disabling keeps the hover, so that the owner still gets the leave: the machine is never
    // disabled, enabled_ stands beside it.
    PressMachine press_;
    bool enabled_ = true;
    bool locked_ = false;
    LeaveWatcher leave_;
};

}  // namespace kit
