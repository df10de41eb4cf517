#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "tab_links.h"

class QTreeWidget;

namespace kit {

// What a list view tells its owner. Only Chosen carries an item (its index and text).
enum class ListEvent {
    Chosen,       // an item was clicked, or Enter/Space on the selected item
    ClickBeside,  // a click beside the items
    DoubleClick,
    FocusLost,
    MouseMove,  // the mouse moved over the list
};

// A framed list of items with per-item colours, one text column (ListView)
// or two (ListView2). Reports to its owner with one callback.
class ListView : public QWidget {
public:
    using EventCallback = std::function<void(ListEvent event, int index, const QString &text)>;
    static constexpr int kRowHeight = 25;

    ListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent);
    ~ListView() override;

    void AddItem(const QString &text, int value);
    void Clear();  // items only; the colours stay
    void AddColour(const QColor &colour);
    int Count() const;
    int ValueAt(int index) const;
    QString TextAt(int index, int column = 0) const;
    int Selected() const;  // -1 = none
    void SetSelected(int index);
    void Enable(bool enabled);
    bool IsEnabled() const { return enabled_; }
    void SetRedraw(bool on);
    // Lets the learner select several items (Ctrl and Shift clicks); ListView2 starts with it.
    void SetMultipleSelection(bool on);
    void SetTabOrder(QWidget *next, QWidget *previous) { tabs_.Set(next, previous); }
    QTreeWidget *Window() const { return tree_; }
    // The colour an item is drawn in now: its own, or the greyed one while disabled.
    QColor ColourAt(int index) const;
    // The colour of a selected item: the program's text colour unless the list says otherwise.
    QColor SelectedColourAt(int index) const;

protected:
    ListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent, int columns);
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void AppendRow(const QStringList &texts, int value);
    // Items are drawn in ItemColour, asked at paint time: this only repaints.
    void RefreshColours();
    // The colour of an item: by its position (ListView) or by its value (ListView2).
    virtual QColor ItemColour(int index) const;
    virtual QColor SelectedItemColour(int index) const;
    void Report(ListEvent event, int index = -1, const QString &text = {});
    void ReportChosen(int index) { Report(ListEvent::Chosen, index, TextAt(index)); }
    void LayOutList(int listHeight);

    QTreeWidget *tree_;
    QList<QColor> colours_;
    bool enabled_ = true;
    int listHeight_ = 0;

private:
    EventCallback onEvent_;
    TabLinks tabs_;
};

// The two-column list: a short first column (80 px) and the rest.
class ListView2 : public ListView {
public:
    ListView2(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent);

    void AddItem(const QString &text1, const QString &text2, int value);
    struct Item {
        QString text1, text2;
        int value;
    };
    // Appends many items in one insertion.
    void AddItems(const QList<Item> &items);
    void RemoveItem(int index);
    void SetItem(int index, const QString &text1, const QString &text2);
    void SetValue(int index, int value);
    int IndexOfText(const QString &text1) const;
    bool HasMultipleSelection() const;
    int GetSelected(QList<int> &out) const;  // ascending indices; returns the count
    void SetCaption(const QString &text);

protected:
    void paintEvent(QPaintEvent *) override;
    QColor ItemColour(int index) const override;

private:
    QString caption_;
};

}  // namespace kit
