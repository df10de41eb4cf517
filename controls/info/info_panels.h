#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "hover_tracker.h"
#include "press_state.h"
#include "text_fit.h"

namespace kit {

// The completion as shown: the full text ("33% (1 completed)"), only its first word ("33%") when
// the full text would be wider than available, "-" when there is none.
QString FitCompletionText(const QString &full, const TextMeasure &measure, int available);

// What the word-file panel shows of one word file.
struct WordFileFacts {
    QString name;
    int memberCount = 0;
    int learningCount = 0;
    QString completion;  // empty without members
};

// A read-only summary of one word file: name, size, learning list, completion.
class WordFileInfoPanel : public QWidget {
public:
    WordFileInfoPanel(QWidget *parent, int x, int y, int w, int h);

    // Shows the facts, or empties the panel without them.
    void ShowFacts(const WordFileFacts *facts);
    // 1 normal, 0 greyed, -1 forces a redraw.
    void SetState(int state);
    int State() const { return state_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    WordFileFacts facts_;
    bool shown_ = false;
    int state_ = 1;
};

// What the word panel shows of one word.
struct WordFacts {
    static constexpr int ListeningCell = 2;  // greyed as well when the word has no recording
    int wordId = -1;
    QString word, meaning;
    bool hasSound = false;
    std::array<bool, 5> passed {};  // the exercises in the strip's order
};

// A read-only summary of one word: the word, its meaning, the exercises it
// still has to pass and a small button that plays its recording.
class WordInfoPanel : public QWidget {
public:
    // Starts a word's recording and returns its length in hundredths of a
    // second (negative when nothing plays).
    using PlayRecording = std::function<int(int wordId)>;
    WordInfoPanel(QWidget *parent, int x, int y, int w, int h);

    // Shows the facts, or empties the panel without them.
    void ShowFacts(const WordFacts *facts);
    void SetState(int state);
    // The play button: pressed while the recording plays, disabled without a recording.
    PressState ButtonStateNow() const { return button_.State(); }
    bool HasWord() const { return shown_; }
    QRect PlayRect() const;
    void SetPlayer(PlayRecording play) { play_ = std::move(play); }
    // Called with the stored value on every mouse move (the managers end their list hover with it).
    void SetLinkedHover(std::function<void(int value)> onHover, int value);
    // The exercise strip (150 x 18) as drawn for the shown word.
    QImage Strip() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;

private:
    WordFacts facts_;
    bool shown_ = false;
    int state_ = 1;
    PressMachine button_;
    PlayRecording play_;
    std::function<void(int)> linkedHover_;
    int linkedValue_ = 0;
    LeaveWatcher buttonHover_;
    QTimer playing_;
};

}  // namespace kit
