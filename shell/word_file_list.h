#pragma once
// The main window's list of installed word files: name and number of words per row, in registry
// order, with single selection, a hover look and the keys the main window needs.
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

struct Store;

namespace kit {
class InstructionsPanel;
}

class WordFileList : public QWidget {
public:
    struct Row {
        QString name;
        int members = 0;
        bool custom = false;
    };
    struct Callbacks {
        std::function<void(int row)> click;  // -1: empty space
        std::function<void(int row)> doubleClick;
        std::function<void()> spaceReleased;
        std::function<void()> shiftTab;
    };

    static constexpr int RowHeight = 17;
    static constexpr int NameColumn = 190;
    static constexpr int CountColumn = 46;

    WordFileList(Store &store, QWidget *parent, kit::InstructionsPanel *instructions, Callbacks callbacks);

    // Rebuilds the rows from the list registry; selection marks are cleared.
    void Refill();
    void SetRows(std::vector<Row> rows);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const Row &RowAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    void SetBusy(bool busy);
    bool Hovered() const { return hover_; }
    // Marks a row selected (-1 clears every mark) and scrolls it into view.
    void MarkSelected(int row);
    int FirstSelectedRow() const { return selected_; }
    void SetFocusRow(int row)
    {
        focusRow_ = row;
        update();
    }
    int NameColumnWidth() const;
    QColor TextColour(int row) const;
    int RowImage(int row) const;
    int RowAtPoint(QPoint p) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void keyReleaseEvent(QKeyEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    bool focusNextPrevChild(bool next) override;

private:
    Store &store_;
    void UpdateScrollBar();
    void EndHoverIfLeft();
    void ShowTopic(int topic);

    kit::InstructionsPanel *instructions_;
    Callbacks callbacks_;
    std::vector<Row> rows_;
    QScrollBar scrollBar_;
    QTimer hoverPoll_;
    int selected_ = -1;
    int focusRow_ = 0;
    int hotRow_ = -1;
    bool hover_ = false;
    bool busy_ = false;
};
