#pragma once

struct Store;
// Fading windows in and out by whole-window opacity, with a per-step delay measured once on the
// learner's machine and kept in option slot 85.
class QWidget;

// Sets the window's opacity, 0..255.
void SetWindowAlpha(Store &store, QWidget *window, int alpha);
// Fades in (from 0, showing the window) or out (to 0) in steps of `step`; hideAfter hides a
// faded-out window.
void FadeWindow(Store &store, QWidget *window, bool fadeIn, int step, bool hideAfter);

// The per-step delay that makes a 255-step fade-in last about 2.6 s, from how long one took.
int CalibratedFadeDelay(int elapsedMs);
// Milliseconds slept per step now.
int FadeDelay(Store &store);
