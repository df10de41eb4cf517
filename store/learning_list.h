#pragma once
// The learning list of a word file: the words being drilled now, and the rules that move words
// in and out of it while every word file's WindowCount stays equal to its members in the list.
#include "word_files.h"

#include <cstdint>
#include <unordered_map>

struct Store;

// WindowCount + 1 (or - 1) in every word file holding the word, except exceptList (-1: none).
// A count that would fall below 0 ends the program with the account error.
WriteResult CountWindowEntry(Store &store, std::int32_t word, std::int32_t exceptList);
WriteResult CountWindowExit(Store &store, std::int32_t word, std::int32_t exceptList);
// The same for a word whose holders are known (from a MembershipIndex of a longer operation).
WriteResult CountWindowEntry(Store &store, const Holding &holding, std::int32_t exceptList);
WriteResult CountWindowExit(Store &store, const Holding &holding, std::int32_t exceptList);

bool WindowIsEmpty(Store &store, std::int32_t list);
// A word just created in this word file enters the learning list when there is room.
WriteResult AdmitNewWord(Store &store, std::int32_t list, std::int32_t word);
// Marks the word completed and lets the next unlearned member take its place; windowCount gets
// the word file's WindowCount.
WriteResult GraduateWord(Store &store, std::int32_t list, std::int32_t word, std::int32_t &windowCount);
// Graduates every member of the learning list that is done in all exercises.
WriteResult CheckCompletedWords(Store &store, std::int32_t list);
WriteResult RecordConnectSuccess(Store &store, std::int32_t list, std::int32_t word);
WriteResult RecordConnectFailure(Store &store, std::int32_t word);
// Grows or shrinks the learning list; inForce gets the size in force.
WriteResult SetWindowSize(Store &store, std::int32_t list, std::int32_t size, std::int32_t &inForce);
// The same for a caller that has just read its members' learning states (a word file being built),
// so they are not read again; members missing from knownStates are read.
WriteResult SetWindowSize(Store &store, std::int32_t list, std::int32_t size,
                          const std::unordered_map<std::int32_t, std::int32_t> &knownStates, std::int32_t &inForce);
// The same without taking any word out of the learning list (its state is shared with the other
// word files holding it): only waiting members enter to reach the size; a list already holding
// more keeps them, and one with no member waiting takes the size of what it holds.
WriteResult FillWindowTo(Store &store, std::int32_t list, std::int32_t size,
                         const std::unordered_map<std::int32_t, std::int32_t> &knownStates, std::int32_t &inForce);
// Every member waits again, then the list is filled afresh from the first members.
WriteResult ResetWindow(Store &store, std::int32_t list, std::int32_t &size);
// A completed word comes back: into the list when there is room, else waiting.
WriteResult ReadmitWord(Store &store, std::int32_t list, std::int32_t word);
WriteResult ReadmitDueWords(Store &store, std::int32_t list);
WriteResult ReadmitDueWordsEverywhere(Store &store);

extern const char *const WindowTooLargeMessage;
extern const char *const WindowAnsweredMessage;
extern const char *const ListPassedMessage;
void ShowWindowAnsweredMessage(Store &store);
void ShowListPassedMessage(Store &store);
