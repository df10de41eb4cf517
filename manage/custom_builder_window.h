#pragma once
// The custom word-file builder ("CustomList"): a new word file made of installed words chosen by
// where they come from, their types, their flash-card and exercise records, their recordings.
#include "custom_builder_rules.h"
#include "manage_window.h"

#include <array>

struct Store;

class QListWidget;

namespace kit {
class Button;
class CheckBox;
class MultiTextControl;
class MyEdit;
class RadioButton;
class ScrollBox;
}  // namespace kit

namespace manage {

class CustomBuilderWindow : public ManageWindow {
public:
    static constexpr int Width = 443;
    static constexpr int Height = 621;

    CustomBuilderWindow(Store &store, QWidget *owner);

    void Build();
    void Close();

    const CustomSettings &Settings() const { return settings_; }
    void SelectSource(int mode);
    void SelectTypeMode(int mode);
    // Ticks or unticks the word file at this registry position (only while the source is ticked files).
    void ToggleFile(int position);

    kit::MyEdit *NameField() const { return name_; }
    QListWidget *Files() const { return files_; }
    kit::RadioButton *SourceButton(int mode) const { return sources_[static_cast<std::size_t>(mode)]; }
    kit::RadioButton *TypeModeButton(int mode) const { return typeModes_[static_cast<std::size_t>(mode)]; }
    kit::CheckBox *TypeBox(int type) const { return types_[static_cast<std::size_t>(type)]; }
    kit::MyEdit *OtherField() const { return other_; }
    kit::MultiTextControl *ScoreText() const { return scoreText_; }
    kit::CheckBox *ScoreBox() const { return score_; }
    kit::CheckBox *ExerciseBox(int k) const { return exercises_[static_cast<std::size_t>(k)]; }
    kit::CheckBox *NoDuplicatesBox() const { return noDuplicates_; }
    kit::ScrollBox *SizeBox() const { return size_; }
    kit::Button *CreateButton() const { return create_; }
    kit::Button *CloseButton() const { return close_; }

protected:
    void CloseRequested() override { Close(); }

private:
    Store &store_;
    void BuildSourceControls();
    void BuildTypeControls();
    void BuildCardControls();
    void BuildScoreControls();
    void BuildMiscControls();
    void ShowFileTicks();
    void EnableTypes();
    void EnableExercises();
    // A scroll box whose either arrow flips a choice between two words.
    kit::ScrollBox *ChoiceBox(QWidget *parent, int x, int y, int w, bool &value, const char *on, const char *off);

    CustomSettings settings_;
    bool closed_ = false;
    kit::MyEdit *name_ = nullptr;
    std::array<kit::RadioButton *, 3> sources_ {};  // by SourceMode
    QListWidget *files_ = nullptr;
    std::array<kit::RadioButton *, 2> typeModes_ {};
    std::array<kit::CheckBox *, 4> types_ {};
    kit::MyEdit *other_ = nullptr;
    kit::MultiTextControl *cardText_ = nullptr;
    kit::CheckBox *card_ = nullptr;
    kit::ScrollBox *cardMore_ = nullptr;
    kit::ScrollBox *cardTimes_ = nullptr;
    kit::MultiTextControl *scoreText_ = nullptr;
    kit::CheckBox *score_ = nullptr;
    kit::ScrollBox *scoreLimit_ = nullptr;
    kit::ScrollBox *scoreAny_ = nullptr;
    std::array<kit::CheckBox *, ScoredExercises> exercises_ {};
    kit::CheckBox *soundOnly_ = nullptr;
    kit::CheckBox *noDuplicates_ = nullptr;
    kit::ScrollBox *size_ = nullptr;
    kit::Button *create_ = nullptr;
    kit::Button *close_ = nullptr;
};

// Opens the builder; the main window stays greyed (the launcher greyed it) until it closes.
CustomBuilderWindow *OpenCustomBuilder(Store &store);
CustomBuilderWindow *CurrentCustomBuilder();

}  // namespace manage
