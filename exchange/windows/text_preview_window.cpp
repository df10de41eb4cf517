/*
 * Shows how a text list will be split into words before it is imported. The constructor reads the
 * file once without choices and takes the separator and header it found as the first choices; from
 * then on each control changes choices_ and calls Reread. Reread replaces list_, which feeds the
 * table, the counts line and the state of the OK button, so these three agree. ShowTextPreview
 * passes choices_ on only after OK.
 */
#include "text_preview_window.h"

#include "button.h"
#include "check_box.h"
#include "draw_helpers.h"
#include "drop_down_box.h"
#include "fonts.h"
#include "palette.h"
#include "text_fit.h"
#include "text_import.h"
#include "window_placement.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <array>

namespace exchange {
namespace {

// In the order of the items in the separator box, whose index picks the entry: 1 is Comma and
// gives u','.
constexpr std::array<char16_t, 3> Delimiters = {u'\t', u',', u';'};

// The column layouts to choose from; the first takes the header's names or the cell count.
struct Layout {
    const char *caption;
    std::vector<int> roles;
};
const std::vector<Layout> &Layouts()
{
    constexpr int W = static_cast<int>(Column::Word), E = static_cast<int>(Column::Example),
                  M = static_cast<int>(Column::Meaning);
    // The index in the columns box picks an entry here. Each role stands for one cell from the
    // left, so {M, W, E} reads the first cell as Meaning, the second as German and the third as
    // Example.
    static const std::vector<Layout> layouts = {
        {"As the file says", {}},
        {"German, Meaning", {W, M}},
        {"German, Example, Meaning", {W, E, M}},
        {"German, Meaning, Example", {W, M, E}},
        {"Meaning, German", {M, W}},
        {"Meaning, German, Example", {M, W, E}},
    };
    return layouts;
}

// The table of rows: a white rounded frame like the main window's list.
constexpr int TableX = 20, TableY = 118, TableW = 520, TableH = 232;
// Columns start at x 32, 196 and 360. Ten rows of 19 pixels below the 24 pixel head and a 4 pixel
// gap end at 218, inside the table's height of 232; raising RowsShown needs a taller TableH.
constexpr int RowH = 19, HeadH = 24, CellW = 164, CellPad = 12;

}  // namespace

TextPreviewWindow::TextPreviewWindow(QWidget *owner, const QString &path)
    : PopupWindow(owner, QStringLiteral("TextImportPreview"), QStringLiteral("Text List Preview"), Width, Height,
                  EscapeCloses | TracksMouse),
      path_(QFile::encodeName(path).toStdString()), fileName_(QFileInfo(path).fileName())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // What the file says by itself becomes the first choices.
    list_ = ReadTextList(path_);
    // A first reading that reports no separator (0) starts with TAB, so that the box has an item
    // to show.
    choices_.delimiter = list_.delimiter ? list_.delimiter : u'\t';
    choices_.header = list_.header ? 1 : 0;

    AddHeading(20, 58, QStringLiteral("Separator:"), 12, 0);
    // Turns the separator into its box index, for example u';' into 2.
    const auto at = std::find(Delimiters.begin(), Delimiters.end(), choices_.delimiter);
    delimiter_ = new kit::DropDownBox(
        this, 100, 56, 100, 17,
        [this](int index, int) {
            choices_.delimiter = Delimiters[static_cast<std::size_t>(index)];
            Reread();
        },
        static_cast<int>(at - Delimiters.begin()), 0);
    for (const char *name : {"TAB", "Comma", "Semicolon"}) delimiter_->AddItem(QString::fromLatin1(name));
    header_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("The first row names the columns"), 230, 56, 300, 0, list_.header,
        [this](int, bool checked) {
            choices_.header = checked ? 1 : 0;
            Reread();
        },
        0);
    AddHeading(20, 88, QStringLiteral("Columns:"), 12, 0);
    columns_ = new kit::DropDownBox(
        this, 100, 86, 200, 17,
        [this](int index, int) {
            choices_.roles = Layouts()[static_cast<std::size_t>(index)].roles;
            Reread();
        },
        0, 0);
    for (const Layout &l : Layouts()) columns_->AddItem(QString::fromLatin1(l.caption));
    ok_ = AddButton(380, 388, QStringLiteral("  OK  "), QStringLiteral("Import the words as shown"), -1,
                    [this] { Answer(true); });
    cancel_ = AddButton(470, 388, QStringLiteral("Cancel"), QStringLiteral("Cancel Word File Import"), -1,
                        [this] { Answer(false); });
    // Must come after the OK button is made, since Reread enables or disables it; from here list_
    // is the file as read with the explicit choices.
    Reread();
    kit::CentreOver(this, owner);
}

// Reads the file from disk again on each change, so an edit made to it meanwhile shows up too.
void TextPreviewWindow::Reread()
{
    list_ = ReadTextList(path_, choices_);
    ok_->Enable(list_.status == TextList::Status::Ready);
    update();
}

QString TextPreviewWindow::CountsText() const
{
    if (list_.status != TextList::Status::Ready) {
        // The reason without the file's path, which the window shows above.
        const std::string problem = TextListProblem(fileName_.toStdString(), list_);
        return QString::fromStdString(problem).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    const auto words = list_.rows.size(), skipped = list_.skipped.size();
    // One row and three skipped lines give "1 word, 3 lines skipped".
    return QStringLiteral("%1 %2, %3 %4 skipped")
        .arg(words)
        .arg(words == 1 ? QStringLiteral("word") : QStringLiteral("words"))
        .arg(skipped)
        .arg(skipped == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
}

void TextPreviewWindow::PaintContent(QPainter &p)
{
    const QFont nameFont = kit::KitFont(kit::kArial, 13, true);
    // A copy, because FitTextWithEllipsis shortens the text in place and fileName_ is still needed
    // whole by CountsText.
    QString name = fileName_;
    const QFontMetrics nameMetrics(nameFont);
    kit::FitTextWithEllipsis([&](const QString &t) { return nameMetrics.horizontalAdvance(t); }, 500, name);
    kit::DrawStyledText(p, 20, 30, name, 14, 2, true);

    // Save and restore keep the antialiasing and the white brush to the frame; the texts and the
    // line below set their own pens.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::colour::Shadow, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(TableX, TableY, TableW, TableH), 10, 10);
    p.restore();

    p.setFont(kit::KitFont(kit::kTahoma, 13, true));
    p.setPen(kit::Grey(128));
    const QStringList heads = {QStringLiteral("German"), QStringLiteral("Example"), QStringLiteral("Meaning")};
    for (int c = 0; c < 3; ++c) kit::DrawTextAt(p, TableX + CellPad + c * CellW, TableY + 5, heads[c]);
    p.setPen(kit::colour::Shadow);
    p.drawLine(TableX + 8, TableY + HeadH, TableX + TableW - 8, TableY + HeadH);

    const QFont cellFont = kit::KitFont(kit::kArial, 13, true);
    const QFontMetrics cellMetrics(cellFont);
    p.setFont(cellFont);
    p.setPen(kit::colour::Hover);
    // Only the first RowsShown rows are painted, while CountsText counts the whole list.
    const std::size_t shown = std::min<std::size_t>(list_.rows.size(), RowsShown);
    for (std::size_t r = 0; r < shown; ++r) {
        const TextListRow &row = list_.rows[r];
        // The cells follow the headings above, whatever order the columns have in the file.
        const std::array<const std::u16string *, 3> cells = {&row.word, &row.example, &row.meaning};
        for (int c = 0; c < 3; ++c) {
            QString text = QString::fromStdU16String(*cells[static_cast<std::size_t>(c)]);
            kit::FitTextWithEllipsis([&](const QString &t) { return cellMetrics.horizontalAdvance(t); },
                                     CellW - CellPad, text);
            kit::DrawTextAt(p, TableX + CellPad + c * CellW, TableY + HeadH + 4 + static_cast<int>(r) * RowH, text);
        }
    }
    kit::DrawStyledText(p, 20, TableY + TableH + 10, CountsText(), 12, list_.status == TextList::Status::Ready ? 2 : 0,
                        true);
}

bool TextPreviewWindow::Ask()
{
    return RunModal(0) != 0;
}

bool ShowTextPreview(QWidget *owner, const QString &path, TextListChoices &choices)
{
    TextPreviewWindow window(owner, path);
    if (!window.Ask()) return false;
    choices = window.Choices();
    return true;
}

}  // namespace exchange
