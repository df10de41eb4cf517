#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "hover_tracker.h"
#include "list_header.h"
#include "press_state.h"
#include "text_fit.h"
#include "word_record.h"

namespace kit {

// The completion shown for a word file: "33% (1 completed)", "33%" when the
// longer text would be wider than available, "-" without members.
QString WordFileCompletionText(const ListHeader &header, const TextMeasure &measure, int available);

// A read-only summary of one word file: name, size, learning list, completion.
class WordFileInfoPanel : public QWidget {
public:
    WordFileInfoPanel(QWidget *parent, int x, int y, int w, int h);

    // A position in the list registry, or negative for none.
    void ShowWordFile(int registryIndex);
    // 1 normal, 0 greyed, -1 forces a redraw; reload reads the header again.
    void SetState(int state, bool reload);
    int Shown() const { return index_; }
    const ListHeader &Header() const { return header_; }
    // Values the managers keep here for their linked list view.
    int linkedValue1 = 0, linkedValue2 = 0;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void Reload();

    ListHeader header_ {};
    int state_ = 1;
    int index_ = -1;
};

// A read-only summary of one word: the word, its meaning, the exercises it
// still has to pass and a small button that plays its recording.
class WordInfoPanel : public QWidget {
public:
    // Starts a word's recording and returns its length in hundredths of a
    // second (negative when nothing plays). Default: the background word sound.
    using PlayRecording = std::function<int(int wordId)>;
    WordInfoPanel(QWidget *parent, int x, int y, int w, int h);

    void ShowWord(int wordId);  // negative empties the panel
    void SetState(int state);
    // The play button: pressed while the recording plays, disabled without a recording.
    PressState ButtonStateNow() const { return button_.State(); }
    bool HasWord() const { return shown_; }
    const WordRecord &Record() const { return record_; }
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
    WordRecord record_ {};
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
