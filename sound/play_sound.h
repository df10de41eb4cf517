#pragma once
#include "interface_sound.h"

#include <cstdint>
#include <string>

namespace sound {

// Measures a word's recording ("<root>snd/<id>.vfs") and, with play set, plays it to its end,
// blocking the calling thread. Returns the length in hundredths of a second; 0 when the word
// has no readable recording.
std::uint32_t PlayWordSound(const std::string &root, int wordId, bool play);

// Plays a word's recording on a worker thread and returns its length in hundredths of a second,
// or -1 (playing nothing) while an earlier background sound and its trailing pause still run.
std::int32_t PlayWordSoundInBackground(const std::string &root, int wordId);
bool BackgroundSoundBusy();
// Blocks until the background sound (if any) has ended; used at shutdown and by tests.
void WaitForBackgroundSound();

// Starts the sound's file "res/<n>.wav" of the start folder playing and returns at once; a missing
// file is silent. Callable from any thread.
void PlayInterfaceSound(kit::InterfaceSound sound);
// The folder holding res/ (ends in '/'); defaults to the program's own folder.
void SetInterfaceSoundFolder(const std::string &folder);
std::string InterfaceSoundPath(kit::InterfaceSound sound);

}  // namespace sound
