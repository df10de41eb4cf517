#pragma once

struct Store;
// Hands the exercises what they call back (the main window, the chain) and puts their start
// operations into the exercise table, so the main window's buttons and the chain start them.

void RegisterExercises(Store &store);
