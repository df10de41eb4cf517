#pragma once
// The progress window's charts, painted in the kit's look: a calendar heat map, a bar chart and a
// line chart. Each reports the day or bar under the cursor, so its window can show its figures.
#include "chart_layout.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace kit {

class ChartControl : public QWidget {
public:
    // The index under the cursor, -1 when it left.
    using HoverCallback = std::function<void(int index)>;
    int Hovered() const { return hovered_; }
    // What a cursor at this point (in the control) is over; reported when it changes.
    void HoverAt(QPoint local);

protected:
    ChartControl(QWidget *owner, int x, int y, int w, int h, HoverCallback onHover);
    virtual int HitAt(QPoint local) const = 0;
    // The white plot area with the kit's grey outline.
    void PaintBackground(QPainter &p) const;
    void mouseMoveEvent(QMouseEvent *) override;
    void leaveEvent(QEvent *) override;

    int hovered_ = -1;

private:
    HoverCallback onHover_;
};

// 53 weeks of days from a Monday: one column per week, darker the more answers.
class HeatMapChart : public ChartControl {
public:
    static constexpr int Cell = 12;
    static constexpr int Weeks = 53;
    static constexpr int LabelWidth = 28;
    static constexpr int LabelHeight = 14;

    HeatMapChart(QWidget *owner, int x, int y, HoverCallback onHover);
    // columnLabels: a text over the week columns where a month starts, else empty.
    void SetDays(std::vector<int> counts, int todayIndex, std::vector<QString> columnLabels);
    charts::Box Area() const;
    QColor CellColour(int index) const;

protected:
    int HitAt(QPoint local) const override;
    void paintEvent(QPaintEvent *) override;

private:
    std::vector<int> counts_;
    std::vector<QString> columnLabels_;
    int today_ = -1;
    int max_ = 0;
};

// A chart of equal slots along its width over a scale at its left, with labels under the slots.
class SlotChart : public ChartControl {
public:
    charts::Box Plot() const;

protected:
    using ChartControl::ChartControl;
    virtual int SlotCount() const = 0;
    int HitAt(QPoint local) const override;
    // The background, the hovered slot's column, the scale and the labels.
    void PaintFrame(QPainter &p, const charts::AxisScale &scale, const QString &unit) const;

    std::vector<QString> labels_;
};

// One bar per slot; a negative value is a slot with nothing known. `base` is drawn lighter at the
// bottom of every bar (what was there before the slots began).
class BarChart : public SlotChart {
public:
    BarChart(QWidget *owner, int x, int y, int w, int h, QColor colour, HoverCallback onHover);
    void SetBars(std::vector<int> values, std::vector<QString> labels, int base = 0);

protected:
    int SlotCount() const override { return static_cast<int>(values_.size()); }
    void paintEvent(QPaintEvent *) override;

private:
    QColor colour_;
    std::vector<int> values_;
    int base_ = 0;
};

// Percentages per slot, one line per series; -1 is a slot without data (the line breaks there).
class LineChart : public SlotChart {
public:
    LineChart(QWidget *owner, int x, int y, int w, int h, HoverCallback onHover);
    void SetSeries(std::vector<std::vector<int>> series, std::vector<QColor> colours, std::vector<QString> labels);

protected:
    int SlotCount() const override { return static_cast<int>(labels_.size()); }
    void paintEvent(QPaintEvent *) override;

private:
    std::vector<std::vector<int>> series_;
    std::vector<QColor> colours_;
};

}  // namespace kit
