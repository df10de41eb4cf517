/*
 * Paints a heat map, a bar chart and a line chart, and reports which day or slot the pointer is
 * over. ChartControl turns mouse events into HoverAt, which asks the subclass's HitAt for an
 * index. The setters store new data and request a repaint. Painting and hit testing take their
 * geometry from the same Area or Plot box, so the two stay aligned. SlotChart supplies the plot,
 * hit test and frame for the bar and line charts, which add their slot counts and marks.
 */
#include "study_charts.h"

#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kit {

namespace {

constexpr int AxisWidth = 30;  // left of a plot: the scale
constexpr int LabelRow = 14;   // under a plot: the slot labels

QFont ChartFont()
{
    return KitFont(kTahoma, 11);
}

// Light to dark in the program's text colour.
QColor HeatColour(int level)
{
    // Level 0 is the grey of a day without answers, so a result of HeatLevel serves directly as
    // the index.
    static const QColor levels[5] = {Grey(236), {200, 210, 240}, {140, 160, 225}, {70, 95, 200}, colour::Text};
    return levels[std::clamp(level, 0, 4)];
}

QRect ToRect(const charts::Box &b)
{
    return {b.x, b.y, b.w, b.h};
}

}  // namespace

ChartControl::ChartControl(QWidget *owner, int x, int y, int w, int h, HoverCallback onHover)
    : QWidget(owner), onHover_(std::move(onHover))
{
    setGeometry(x, y, w, h);
    // Lets moves arrive with no button held; otherwise the hover would change only during a drag.
    setMouseTracking(true);
}

void ChartControl::HoverAt(QPoint local)
{
    // leaveEvent passes (-1, -1), which lies outside the control and so ends the hover by the same
    // path.
    const int index = rect().contains(local) ? HitAt(local) : -1;
    if (index == hovered_) return;
    hovered_ = index;
    update();
    // hovered_ is already updated, so a callback that asks Hovered() gets the new index.
    if (onHover_) onHover_(index);
}

void ChartControl::PaintBackground(QPainter &p) const
{
    p.fillRect(rect(), Qt::white);
    DrawOutline(p, rect(), colour::PanelBorderActive);
}

void ChartControl::mouseMoveEvent(QMouseEvent *e)
{
    HoverAt(e->position().toPoint());
}

void ChartControl::leaveEvent(QEvent *)
{
    HoverAt({-1, -1});
}

// The grid fixes the size: 28 + 53 * 12 + 6 is 670 wide and 14 + 7 * 12 + 6 is 104 high, so the
// caller gives only a position.
HeatMapChart::HeatMapChart(QWidget *owner, int x, int y, HoverCallback onHover)
    : ChartControl(owner, x, y, LabelWidth + Weeks * Cell + 6, LabelHeight + 7 * Cell + 6, std::move(onHover))
{}

void HeatMapChart::SetDays(std::vector<int> counts, int todayIndex, std::vector<QString> columnLabels)
{
    counts_ = std::move(counts);
    columnLabels_ = std::move(columnLabels);
    today_ = todayIndex;
    // Empty data has no largest element to read. The maximum is kept here so that CellColour need
    // not search for it at each cell.
    max_ = counts_.empty() ? 0 : *std::max_element(counts_.begin(), counts_.end());
    update();
}

charts::Box HeatMapChart::Area() const
{
    // Painting and hit testing both start from this box, so a change here moves them together.
    return {LabelWidth, LabelHeight + 3, Weeks * Cell, 7 * Cell};
}

QColor HeatMapChart::CellColour(int index) const
{
    // paintEvent runs up to today even if counts_ is shorter, so a day without an entry gets the
    // same grey as a day without answers.
    if (index < 0 || index >= static_cast<int>(counts_.size())) return Grey(236);
    return HeatColour(charts::HeatLevel(counts_[static_cast<std::size_t>(index)], max_));
}

int HeatMapChart::HitAt(QPoint local) const
{
    // With a today set, later days cannot be hit, just as they are not painted; a negative today_
    // leaves the limit to the data.
    const int count = today_ >= 0 ? today_ + 1 : static_cast<int>(counts_.size());
    return charts::HeatHit(Area(), Cell, count, local.x(), local.y());
}

void HeatMapChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintBackground(p);
    const charts::Box area = Area();
    p.setFont(ChartFont());
    p.setPen(colour::Text);
    static const char *const days[7] = {"Mon", "", "Wed", "", "Fri", "", ""};
    for (int r = 0; r < 7; ++r)
        if (*days[r])
            p.drawText(QRect(2, area.y + r * Cell - 2, LabelWidth - 4, Cell + 2), Qt::AlignLeft | Qt::AlignVCenter,
                       days[r]);
    for (int c = 0; c < static_cast<int>(columnLabels_.size()) && c < Weeks; ++c)
        if (!columnLabels_[static_cast<std::size_t>(c)].isEmpty())
            p.drawText(QPoint(area.x + c * Cell, area.y - 5), columnLabels_[static_cast<std::size_t>(c)]);
    const int last = today_ >= 0 ? today_ : static_cast<int>(counts_.size()) - 1;
    // Stops after 371 days, the 53 columns the control has room for.
    for (int i = 0; i <= last && i < Weeks * 7; ++i) p.fillRect(ToRect(charts::HeatCell(area, Cell, i)), CellColour(i));
    if (today_ >= 0) {
        const charts::Box t = charts::HeatCell(area, Cell, today_);
        // The frame rectangle reaches one pixel beyond the cell on each side, into the gaps
        // between days.
        DrawOutline(p, QRect(t.x - 1, t.y - 1, t.w + 2, t.h + 2), colour::Emphasis);
    }
    // Comes last, so on today's cell the hover frame is drawn over today's own.
    if (hovered_ >= 0) {
        const charts::Box h = charts::HeatCell(area, Cell, hovered_);
        DrawOutline(p, QRect(h.x - 1, h.y - 1, h.w + 2, h.h + 2), colour::Hover);
    }
}

charts::Box SlotChart::Plot() const
{
    // A control of 300 by 120 leaves a plot 264 wide and 100 high, after the scale, the label row
    // and margins of 6.
    return {AxisWidth, 6, width() - AxisWidth - 6, height() - 6 - LabelRow};
}

int SlotChart::HitAt(QPoint local) const
{
    return charts::SlotHit(Plot(), SlotCount(), local.x(), local.y());
}

void SlotChart::PaintFrame(QPainter &p, const charts::AxisScale &scale, const QString &unit) const
{
    // Fills the whole control, so PaintFrame has to run before the bars or lines are drawn.
    PaintBackground(p);
    const charts::Box plot = Plot();
    const int count = SlotCount();
    if (hovered_ >= 0) {
        // The same edges as in BarRect, so the highlighted column covers the bar together with its
        // gaps.
        const int left = plot.x + hovered_ * plot.w / count;
        const int right = plot.x + (hovered_ + 1) * plot.w / count;
        p.fillRect(QRect(left, plot.y, right - left, plot.h), colour::PopupBackground);
    }
    p.setFont(ChartFont());
    // The step must be above zero or the loop would not end; NiceScale gives at least 1.
    for (int v = 0; v <= scale.top; v += scale.step) {
        const int y = charts::ValueY(plot, v, scale.top);
        p.setPen(Grey(v == 0 ? 160 : 225));
        p.drawLine(plot.x, y, plot.x + plot.w - 1, y);
        p.setPen(colour::Text);
        p.drawText(QRect(0, y - 7, AxisWidth - 3, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(charts::AxisText(v)) + unit);
    }
    p.setPen(colour::Text);
    for (int i = 0; i < static_cast<int>(labels_.size()) && i < count; ++i) {
        if (labels_[static_cast<std::size_t>(i)].isEmpty()) continue;
        const int cx = charts::SlotCentre(plot, count, i);
        // Each label gets 60 pixels around its slot's centre, however narrow the slot, so close
        // neighbours need empty texts between them to stay readable.
        p.drawText(QRect(cx - 30, plot.y + plot.h + 1, 60, LabelRow - 1), Qt::AlignHCenter | Qt::AlignTop,
                   labels_[static_cast<std::size_t>(i)]);
    }
}

BarChart::BarChart(QWidget *owner, int x, int y, int w, int h, QColor colour, HoverCallback onHover)
    : SlotChart(owner, x, y, w, h, std::move(onHover)), colour_(colour)
{}

void BarChart::SetBars(std::vector<int> values, std::vector<QString> labels, int base)
{
    values_ = std::move(values);
    labels_ = std::move(labels);
    base_ = base;
    update();
}

void BarChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const charts::Box plot = Plot();
    const int n = SlotCount();
    // An empty chart has no largest value, so 0 stands in. NiceScale raises that, and a negative
    // maximum, to 1.
    const int highest = n ? *std::max_element(values_.begin(), values_.end()) : 0;
    const charts::AxisScale scale = charts::NiceScale(highest);
    PaintFrame(p, scale, QString());
    // The shade for the base keeps the bar's hue at a third of its saturation, so it follows the
    // colour the chart was given.
    const QColor light = QColor::fromHsv(colour_.hsvHue(), colour_.hsvSaturation() / 3, 240);
    for (int i = 0; i < n; ++i) {
        const int v = values_[static_cast<std::size_t>(i)];
        // Empty and unknown slots get no bar, but they can still be hovered because SlotHit looks
        // only at the slot.
        if (v <= 0) continue;
        const charts::Box bar = charts::BarRect(plot, n, i, v, scale.top);
        p.fillRect(ToRect(bar), i == hovered_ ? colour::Hover : colour_);
        if (base_ > 0) {
            // Painted over the full bar: base 30 and value 50 leave the part above 30 in the bar's
            // colour. The minimum keeps a base of 30 from rising above a value of 20.
            const charts::Box below = charts::BarRect(plot, n, i, std::min(base_, v), scale.top);
            p.fillRect(ToRect(below), light);
        }
    }
}

LineChart::LineChart(QWidget *owner, int x, int y, int w, int h, HoverCallback onHover)
    : SlotChart(owner, x, y, w, h, std::move(onHover))
{}

void LineChart::SetSeries(std::vector<std::vector<int>> series, std::vector<QColor> colours,
                          std::vector<QString> labels)
{
    // The labels set the number of slots, so each slot needs one, even an empty one. Points beyond
    // that count are not drawn, and a shorter series ends early.
    series_ = std::move(series);
    colours_ = std::move(colours);
    labels_ = std::move(labels);
    update();
}

void LineChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const charts::Box plot = Plot();
    const int n = SlotCount();
    // The scale is fixed at 0 to 100, whatever the data, with a line at each 25. ValueY clamps, so
    // a larger value lands on the top line.
    PaintFrame(p, {100, 25}, QStringLiteral("%"));
    // Switched on after the frame, so the smoothing applies to the series and not to the grid.
    p.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const QColor c = s < colours_.size() ? colours_[s] : colour::Text;
        p.setPen(QPen(c.darker(115), 2));
        p.setBrush(c);
        QPoint previous;
        bool joined = false;
        for (int i = 0; i < n && i < static_cast<int>(series_[s].size()); ++i) {
            const int v = series_[s][static_cast<std::size_t>(i)];
            if (v < 0) {
                // Breaks the line at the missing slot: 40, -1, 60 gives two separate dots, while
                // 40, 60 gives two dots joined by a line.
                joined = false;
                continue;
            }
            const QPoint at(charts::SlotCentre(plot, n, i), charts::ValueY(plot, v, 100));
            if (joined) p.drawLine(previous, at);
            p.drawEllipse(at, 2, 2);
            previous = at;
            joined = true;
        }
    }
}

}  // namespace kit
