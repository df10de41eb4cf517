#pragma once
// The parts of the spelling window that draw the engine's state: the typing field with its caret,
// the feedback line and the information panel.
#include <QTimer>
#include <QWidget>

#include <functional>

namespace exercises {

class SpellingEngine;

// Shows the typed text (or the answer once shown) in large letters, with a blinking caret after it.
class SpellingTypingField : public QWidget {
public:
    SpellingTypingField(QWidget *parent, const SpellingEngine &engine, std::function<void()> clicked);
    // The caret's place after the text, and whether it shows now.
    QRect CaretRect() const;
    bool CaretVisible() const { return caretOn_ && CaretWanted(); }
    // Redraws with the caret on, its blink starting afresh (after every change of the text).
    void Refresh();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;

private:
    bool CaretWanted() const;
    const SpellingEngine &engine_;
    std::function<void()> clicked_;
    QTimer blink_;
    bool caretOn_ = true;
};

class SpellingFeedbackLine : public QWidget {
public:
    SpellingFeedbackLine(QWidget *parent, const SpellingEngine &engine);
    // The two lines the current state shows (the second may be empty).
    QStringList Lines() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    const SpellingEngine &engine_;
};

class SpellingInfoPanel : public QWidget {
public:
    SpellingInfoPanel(QWidget *parent, const SpellingEngine &engine);
    QString WordCountText() const;
    QString ScoreText() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    const SpellingEngine &engine_;
};

}  // namespace exercises
