#pragma once
// Every slot of the general options file (options/vkbo.opt) that the program reads or writes.
// An offset slot holds the window's left offset from its parent; the slot after it the top offset.
// A do-not-show slot holds 1 once the learner ticked "Do not show this warning again.".

namespace OptionSlot {

inline constexpr int MainLeft = 0;  // the main window's position at exit, in screen coordinates
inline constexpr int MainTop = 1;
inline constexpr int ConnectOffset = 2;
inline constexpr int CustomBuilderOffset = 4;
inline constexpr int CardPlayerOffset = 8;
inline constexpr int ProfileEditorOffset = 10;
inline constexpr int MultichoiceEnglishOffset = 12;
inline constexpr int MultichoiceGermanOffset = 14;
inline constexpr int MultichoiceListeningOffset = 16;
inline constexpr int MultichoiceOptionsOffset = 18;  // from the exercise window
inline constexpr int AllWordsManagerOffset = 20;
inline constexpr int AddWordOffset = 22;
inline constexpr int CardProfile = 24;  // the flash-card player's selected profile
inline constexpr int PopupWordOffset = 25;
inline constexpr int PopupWordAutoPlay = 27;
inline constexpr int DeleteWordNoAsk = 28;                     // do-not-show
inline constexpr int MultichoiceEnglishFewWordsNoShow = 29;    // do-not-show
inline constexpr int NeverSet = 30;                            // given to two questions without a do-not-show box
inline constexpr int MultichoiceListeningFewWordsNoShow = 31;  // do-not-show
inline constexpr int StartedBefore = 32;
inline constexpr int CardPlayerAutoprogress = 33;
inline constexpr int NewWordFileWidth = 39;  // 0 means the window's own width
inline constexpr int AddWordWidth = 41;      // 0 means the window's own width
inline constexpr int CardPlayerWidth = 42;   // 0 means the window's own width
inline constexpr int AllWordsShowOrphans = 43;
inline constexpr int SpellingOffset = 44;
inline constexpr int SelectedWordFile = 49;  // position in the main window's list, -1 for none
inline constexpr int ImportDuplicateMode = 50;
inline constexpr int ImportZeroScores = 51;
inline constexpr int ImportAdoptOrphans = 52;
inline constexpr int ExcludeCompletedDefault = 53;
inline constexpr int WordFileManagerOffset = 54;
inline constexpr int WordFileSecondColumn = 56;
inline constexpr int WordFileFilter = 57;  // 0 all words, 1 learning-list words
inline constexpr int LearningListManagerOffset = 58;
inline constexpr int LearningListSearchMode = 60;           // search by Word (0) or Meaning (1)
inline constexpr int CompletedWordQuestionNoShow = 61;      // do-not-show
inline constexpr int NewWordFileWindowSize = 62;            // 0 until the learner has chosen one
inline constexpr int MultichoiceGermanFewWordsNoShow = 63;  // do-not-show
inline constexpr int MultichoiceListeningAloneNoShow = 64;  // do-not-show
inline constexpr int MemberManagerOffset = 65;
inline constexpr int MemberManagerSecondColumnCopy = 67;  // written at closing, not read
inline constexpr int MemberManagerFilterCopy = 68;        // written at closing, not read
inline constexpr int GeneralToolsOffset = 71;
inline constexpr int ImportInitialWindowSize = 73;
inline constexpr int ImportMakeRecordings = 74;  // a slot nothing else uses, beside the size
inline constexpr int CustomDesiredSize = 75;
inline constexpr int ReviewOffset = 76;
inline constexpr int ReviewMode = 78;
inline constexpr int ReviewAutoPlay = 79;
inline constexpr int ReviewProgressive = 80;
inline constexpr int ReviewSoundPosition = 81;
inline constexpr int ReviewOptionsOffset = 82;
inline constexpr int DownloadDialogueUsed = 84;
inline constexpr int FadeDelay = 85;  // milliseconds of sleep per fading step

}  // namespace OptionSlot
