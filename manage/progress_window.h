#pragma once
// "Progress at a Glance": the study history of one word file or of all drawn as charts, opened
// from the General Management Tools. Hovering a day or a bar shows its figures under the charts.
#include "history_figures.h"
#include "manage_window.h"

#include <QString>

#include <memory>

struct Store;

class QTimer;

namespace kit {
class BarChart;
class Button;
class DropDownBox;
class HeatMapChart;
class LineChart;
}  // namespace kit

namespace manage {

class ProgressWindow : public ManageWindow {
public:
    static constexpr int Width = 760;
    static constexpr int Height = 600;

    ProgressWindow(Store &store, QWidget *owner);

    // Shows the figures of one word file (its registry position), or of all with -1.
    void ShowWordFile(int position);
    void Close();

    const StudyFigures &Figures() const { return figures_; }
    // The history is shown at once; the reviews coming due wait for the word records, read
    // meanwhile on worker threads.
    bool ReadingWordRecords() const { return reading_ != nullptr; }
    // What the line under the charts says about the day or bar under the cursor.
    const QString &HoverText() const { return hoverText_; }
    kit::DropDownBox *WordFileBox() const { return wordFiles_; }
    kit::HeatMapChart *HeatMap() const { return heatMap_; }
    kit::BarChart *GraduatedChart() const { return graduated_; }
    kit::BarChart *ListSizeChart() const { return listSize_; }
    kit::LineChart *AccuracyChart() const { return accuracy_; }
    kit::BarChart *DueChart() const { return due_; }
    kit::Button *CloseButton() const { return close_; }

protected:
    void CloseRequested() override { Close(); }
    void PaintContent(QPainter &p) override;

private:
    Store &store_;
    void Fill();
    void TakeWordStates();
    void SetHover(QString text);
    QString DayHover(int index) const;
    QString GraduatedHover(int week) const;
    QString ListSizeHover(int week) const;
    QString AccuracyHover(int month) const;
    QString DueHover(int week) const;

    StudyFigures figures_;
    std::unique_ptr<FigureReading> reading_;
    QTimer *statesTimer_ = nullptr;
    QString hoverText_;
    bool closed_ = false;
    kit::DropDownBox *wordFiles_ = nullptr;
    kit::HeatMapChart *heatMap_ = nullptr;
    kit::BarChart *graduated_ = nullptr;
    kit::BarChart *listSize_ = nullptr;
    kit::LineChart *accuracy_ = nullptr;
    kit::BarChart *due_ = nullptr;
    kit::Button *close_ = nullptr;
};

// Greys the main window and opens the window on all word files.
ProgressWindow *OpenProgressWindow(Store &store);
ProgressWindow *CurrentProgressWindow();

}  // namespace manage
