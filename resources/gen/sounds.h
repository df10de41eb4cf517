#pragma once
#include <QByteArray>

// The interface sounds: short, soft tones made from sums of sine waves.
namespace sounds {

constexpr int kRate = 22050;

// The WAVE file image of interface sound id (0 wrong, 1 complete, 2 press,
// 6 release, 7 right); empty for other ids.
QByteArray InterfaceSound(int id);

}  // namespace sounds
