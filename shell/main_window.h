#pragma once
// The main window: the installed word files, the selected one's details, the exercise panel and
// every way into the program.
#include "caption_bar.h"

#include <QWidget>

#include <memory>

struct Store;

namespace kit {
class Button;
class FrameBox;
class InstructionsPanel;
}  // namespace kit
namespace views {
class WordFileDetails;
}  // namespace views
class ExercisePanel;
class WordFileList;

class MainWindow : public QWidget {
public:
    static constexpr int Width = 580;
    static constexpr int Height = 501;

    MainWindow(Store &store, const QString &startFolder);
    ~MainWindow() override;

    // Shows the window: at the first start at once followed by the demonstration offer, later
    // after the splash.
    void Start();
    // Restores the selection saved at the last exit.
    void RestoreSelection(int saved);

    void SetMainEnabled(bool on);
    void RefillWordFileList();
    // The word files' counts changed (not their number): new counts, the same row still marked.
    void RefreshWordFiles();
    void ShowSelectedDetails();
    void SetWorkButtons(bool on);
    void OfferDemoWordFiles();
    // Saves position and selection, fades out and ends the program.
    void CloseProgram();
    // Brings the window to the front, restoring it when minimised (a second copy asked).
    void BringToFront();

    int SelectedList() const { return selected_; }
    bool MainEnabled() const { return enabled_; }
    // The identifier of the selected word file, or -1 when the selection names none.
    std::int32_t SelectedListId() const;
    // Selects the word file with this identifier, marks its row, scrolls it into view and shows
    // its details (a word file just imported); nothing changes when no word file has it.
    void SelectWordFile(std::int32_t listId);

    WordFileList *List() const { return list_; }
    ExercisePanel *Panel() const { return panel_.get(); }
    kit::InstructionsPanel *Instructions() const { return instructions_; }
    kit::Button *ManageButton() const { return manage_; }
    kit::Button *ToolsButton() const { return tools_; }
    kit::Button *ImportButton() const { return import_; }
    kit::Button *ExitButton() const { return exit_; }
    views::WordFileDetails *Details() const { return details_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void closeEvent(QCloseEvent *) override;
    void dragEnterEvent(QDragEnterEvent *) override;
    void dropEvent(QDropEvent *) override;

private:
    Store &store_;
    void BuildControls();
    void ClickRow(int row);
    void ManageSelected();
    void OpenImport();
    void OpenAbout();
    void OpenHelp();

    QString startFolder_;
    int selected_ = -1;
    bool enabled_ = true;
    bool closing_ = false;
    std::unique_ptr<kit::CaptionBar> caption_;
    kit::InstructionsPanel *instructions_ = nullptr;
    WordFileList *list_ = nullptr;
    views::WordFileDetails *details_ = nullptr;
    kit::FrameBox *frame_ = nullptr;
    kit::Button *manage_ = nullptr;
    kit::Button *tools_ = nullptr;
    kit::Button *import_ = nullptr;
    kit::Button *help_ = nullptr;
    kit::Button *about_ = nullptr;
    kit::Button *exit_ = nullptr;
    std::unique_ptr<ExercisePanel> panel_;
};

// The one main window, for the windows that grey it while they are open.
MainWindow *TheMainWindow();
void SetMainEnabled(bool on);
void RefillWordFileList();
void RefreshWordFiles();
