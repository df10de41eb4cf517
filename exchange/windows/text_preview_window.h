#pragma once
// The preview before a text list is imported ("TextImportPreview"): the first rows as they will
// become words, in columns German / Example / Meaning, with the separator, the header row and the
// column layout to choose, and the counts of words and skipped lines. OK imports with the choices;
// Cancel imports nothing.
#include "popup_window.h"
#include "text_list.h"

namespace kit {
class Button;
class CheckBox;
class DropDownBox;
}  // namespace kit

namespace exchange {

class TextPreviewWindow : public kit::PopupWindow {
public:
    static constexpr int Width = 560;
    static constexpr int Height = 420;
    static constexpr int RowsShown = 10;

    TextPreviewWindow(QWidget *owner, const QString &path);
    // Shows the window and waits: true for OK.
    bool Ask();

    const TextListChoices &Choices() const { return choices_; }
    const TextList &Shown() const { return list_; }
    // "N words, M lines skipped", or why nothing can be imported.
    QString CountsText() const;
    kit::DropDownBox *DelimiterBox() const { return delimiter_; }
    kit::CheckBox *HeaderBox() const { return header_; }
    kit::DropDownBox *ColumnsBox() const { return columns_; }
    kit::Button *OkButton() const { return ok_; }
    kit::Button *CancelButton() const { return cancel_; }

protected:
    void CloseRequested() override { Answer(false); }
    void PaintContent(QPainter &p) override;

private:
    void Reread();
    void Answer(bool ok) { EndModal(ok ? 1 : 0); }

    std::string path_;
    QString fileName_;
    TextListChoices choices_;
    TextList list_;
    kit::DropDownBox *delimiter_ = nullptr;
    kit::CheckBox *header_ = nullptr;
    kit::DropDownBox *columns_ = nullptr;
    kit::Button *ok_ = nullptr;
    kit::Button *cancel_ = nullptr;
};

// Shows the preview of the text list at path over owner; true (OK) fills choices.
bool ShowTextPreview(QWidget *owner, const QString &path, TextListChoices &choices);

}  // namespace exchange
