#pragma once
#include <QString>

namespace kit {

// Everything the kit needs once before the first window: the fonts and their
// substitutions, the resource modules dlls/vexil.rcc and dlls/artpak.rcc and
// the instruction topics dlls/instr.dat, all from the start folder. Returns
// false when a resource module is missing (the program still runs; its skins
// are then blank).
bool InitialiseKit(const QString &startFolder);

}  // namespace kit
