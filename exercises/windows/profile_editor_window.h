#pragma once
// The flash-card profile editor (FCPW): the element rows of a preset, saving them under a new or
// existing name and deleting presets other than "Default". It writes through the profile file
// operations and tells an open player what changed.
#include "message_answer.h"
#include "popup_window.h"
#include "profile_editor.h"

#include <array>

struct Store;

namespace kit {
class CheckBox;
struct MessageKind;
class DropDownBox;
class MultiTextControl;
class MyEdit;
class ScrollBox;
}  // namespace kit

namespace exercises {

// Opens the editor for the player window owner with that profile selected; an open editor is
// only brought to the top.
void OpenProfileEditor(Store &store, QWidget *owner, int profileIndex);
// Remembers the editor's offset from its owner and closes it.
void CloseProfileEditor();

class ProfileEditorWindow : public kit::PopupWindow {
public:
    static constexpr int Width = 320;
    static constexpr int Height = 415;

    static ProfileEditorWindow *Current();

    int SelectedPreset() const { return preset_; }
    const EditorRows &Rows() const { return rows_; }
    kit::DropDownBox *PresetBox() const { return presetBox_; }
    kit::CheckBox *RowCheck(int k) const { return checks_[static_cast<std::size_t>(k)]; }
    kit::DropDownBox *KindBox(int k) const { return kinds_[static_cast<std::size_t>(k)]; }
    kit::MultiTextControl *RowText(int k) const { return rowTexts_[static_cast<std::size_t>(k)]; }
    kit::MultiTextControl *DelayText(int k) const { return delayTexts_[static_cast<std::size_t>(k)]; }
    kit::ScrollBox *DelayBox(int k) const { return delayBoxes_[static_cast<std::size_t>(k)]; }
    kit::MyEdit *NameEdit() const { return name_; }
    kit::Button *SaveButton() const { return save_; }
    kit::Button *DeleteButton() const { return delete_; }
    kit::Button *CloseButton() const { return close_; }

    void Save();
    void DeleteSelected();
    // Row k ticked or unticked, from its check box or a click on its texts.
    void ToggleRow(int k);
    // Shows preset index in the rows, as picking it in the preset box does.
    void SelectPreset(int index);
    void Close();

protected:
    void CloseRequested() override { Close(); }
    void PaintContent(QPainter &p) override;

private:
    Store &store_;
    friend void OpenProfileEditor(Store &, QWidget *, int);
    ProfileEditorWindow(Store &store, QWidget *owner, int profileIndex);

    void BuildRows();
    void ShowProfile(const CardProfile &profile);
    void ApplyChain();
    MessageButton Ask(std::u16string_view text, kit::MessageKind kind);

    int preset_ = 0;
    EditorRows rows_ {};
    kit::DropDownBox *presetBox_ = nullptr;
    std::array<kit::CheckBox *, 3> checks_ {};
    std::array<kit::DropDownBox *, 3> kinds_ {};
    std::array<kit::MultiTextControl *, 3> rowTexts_ {};
    std::array<kit::MultiTextControl *, 2> delayTexts_ {};
    std::array<kit::ScrollBox *, 3> delayBoxes_ {};
    kit::MyEdit *name_ = nullptr;
    kit::Button *save_ = nullptr;
    kit::Button *delete_ = nullptr;
    kit::Button *close_ = nullptr;
};

}  // namespace exercises
