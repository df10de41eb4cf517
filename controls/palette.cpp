/*
 * Gives exercises 0 to 4 their fixed colours and any other number the greyed one.
 */
#include "palette.h"

namespace kit {

QColor ExerciseColour(int exercise)
{
    static const QColor colours[5] = {
        {210, 120, 120}, {120, 210, 120}, {120, 120, 210}, {255, 146, 76}, {178, 234, 234}};
    return (exercise >= 0 && exercise < 5) ? colours[exercise] : colour::Greyed;
}

}  // namespace kit
