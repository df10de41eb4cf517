#pragma once
// The learning list of a word file: the words being drilled now, and the rules that move words
// in and out of it while every word file's WindowCount stays equal to its members in the list.
#include "word_files.h"

#include <cstdint>
#include <unordered_map>

// WindowCount + 1 (or - 1) in every word file holding the word, except exceptList (-1: none).
// A count that would fall below 0 ends the program with the account error.
void CountWindowEntry(std::int32_t word, std::int32_t exceptList);
void CountWindowExit(std::int32_t word, std::int32_t exceptList);
// The same for a word whose holders are known (from a MembershipIndex of a longer operation).
void CountWindowEntry(const Holding &holding, std::int32_t exceptList);
void CountWindowExit(const Holding &holding, std::int32_t exceptList);

bool WindowIsEmpty(std::int32_t list);
// A word just created in this word file enters the learning list when there is room.
void AdmitNewWord(std::int32_t list, std::int32_t word);
// Marks the word completed and lets the next unlearned member take its place. Returns WindowCount.
std::int32_t GraduateWord(std::int32_t list, std::int32_t word);
// Graduates every member of the learning list that is done in all exercises.
void CheckCompletedWords(std::int32_t list);
void RecordConnectSuccess(std::int32_t list, std::int32_t word);
void RecordConnectFailure(std::int32_t word);
// Grows or shrinks the learning list; returns the size in force.
std::int32_t SetWindowSize(std::int32_t list, std::int32_t size);
// The same for a caller that has just read its members' learning states (a word file being built),
// so they are not read again; members missing from knownStates are read.
std::int32_t SetWindowSize(std::int32_t list, std::int32_t size, const std::unordered_map<std::int32_t, std::int32_t> &knownStates);
// The same without taking any word out of the learning list (its state is shared with the other
// word files holding it): only waiting members enter to reach the size; a list already holding
// more keeps them, and one with no member waiting takes the size of what it holds.
std::int32_t FillWindowTo(std::int32_t list, std::int32_t size, const std::unordered_map<std::int32_t, std::int32_t> &knownStates);
// Every member waits again, then the list is filled afresh from the first members.
std::int32_t ResetWindow(std::int32_t list);
// A completed word comes back: into the list when there is room, else waiting.
void ReadmitWord(std::int32_t list, std::int32_t word);
void ReadmitDueWords(std::int32_t list);
void ReadmitDueWordsEverywhere();

extern const char *const WindowTooLargeMessage;
extern const char *const WindowAnsweredMessage;
extern const char *const ListPassedMessage;
void ShowWindowAnsweredMessage();
void ShowListPassedMessage();
