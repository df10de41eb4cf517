/*
 * Runs the kit's start-up steps one after the other; only the resource modules decide the result.
 */
#include "kit_setup.h"

#include <QDir>

#include "fonts.h"
#include "instruction_texts.h"
#include "resource_modules.h"

namespace kit {

bool InitialiseKit(const QString &startFolder)
{
    RegisterKitFonts();
    LoadInstructions(QDir(startFolder).filePath(QStringLiteral("dlls/instr.dat")));
    return LoadResourceModules(startFolder);
}

}  // namespace kit
