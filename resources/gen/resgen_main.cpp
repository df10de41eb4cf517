// Builds the program's generated support files: the pictures and texts of the
// two resource modules (as PNG files with their .qrc lists, for rcc), the
// instruction topics file, the interface sounds and the splash picture.
//
//   vokabo_resgen modules WORKDIR ABOUT.txt   pictures + vexil.qrc + artpak.qrc
//   vokabo_resgen instr TOPICS.txt OUT.dat    instruction topics
//   vokabo_resgen sounds RESDIR               0,1,2,6,7.wav and splash.bmp
//   vokabo_resgen icons HICOLORDIR            the program icon, SIZExSIZE/apps/vokabo.png
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "art.h"
#include "fonts.h"
#include "instruction_source.h"
#include "instruction_texts.h"
#include "sounds.h"

namespace {

// Creates the folder if needed. A short write also returns false, but without a message.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return file.write(bytes) == bytes.size();
}

// Saves a module's files under WORKDIR/name and lists them in WORKDIR/name.qrc. The list is
// written last, so a failed picture or text leaves no new list behind. Picture "102.png" of artpak
// is saved as artpak/102.png, a path relative to the list, and is found at :/artpak/102.png once
// compiled.
bool WriteModule(const QString &workDir, const QString &name, const art::Pictures &pictures,
                 const QMap<QString, QByteArray> &extra)
{
    QString qrc;
    QTextStream s(&qrc);
    s << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/" << name << "\">\n";
    for (const auto &[file, image] : pictures) {
        // Filling all three places in one call keeps a percent sign in a folder name from being
        // taken as a placeholder.
        const QString path = QStringLiteral("%1/%2/%3").arg(workDir, name, file);
        // Done for each picture because a name may hold a folder, as in "cursor/resize.png".
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
        s << "  <file alias=\"" << file << "\">" << name << '/' << file << "</file>\n";
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (!WriteFile(QStringLiteral("%1/%2/%3").arg(workDir, name, it.key()), it.value())) return false;
        s << "  <file alias=\"" << it.key() << "\">" << name << '/' << it.key() << "</file>\n";
    }
    s << "</qresource>\n</RCC>\n";
    s.flush();
    return WriteFile(QStringLiteral("%1/%2.qrc").arg(workDir, name), qrc.toUtf8());
}

// Writes the byte order mark FF FE and then each 16-bit unit low byte first, so "A" becomes 41 00.
// A character outside the basic plane goes out as its two surrogates, and no closing zero is
// added.
QByteArray Utf16WithMark(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

int Modules(const QString &workDir, const QString &aboutPath)
{
    QFile about(aboutPath);
    if (!about.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(aboutPath));
        return 1;
    }
    // Trimming drops the line break at the end of the source file.
    const QString aboutText = QString::fromUtf8(about.readAll()).trimmed();
    art::Pictures vexil, artpak;
    art::DrawVexil(vexil);
    art::DrawArtpak(artpak);
    // The second module is not written if the first one fails.
    const bool ok = WriteModule(workDir, QStringLiteral("vexil"), vexil, {}) &&
                    WriteModule(workDir, QStringLiteral("artpak"), artpak,
                                {{QStringLiteral("UTEXT/100"), Utf16WithMark(aboutText)}});
    return ok ? 0 : 1;
}

// Parses the whole source before touching the output, so a malformed topic leaves an existing
// output file as it was. The parser's message already holds the line number; the file name is put
// in front.
int Instructions(const QString &sourcePath, const QString &outPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(sourcePath));
        return 1;
    }
    QString error;
    const auto entries = instructions::ParseTopicSource(QString::fromUtf8(source.readAll()), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sourcePath), qPrintable(error));
        return 1;
    }
    return WriteFile(outPath, kit::InstructionTexts::ToBytes(entries)) ? 0 : 1;
}

int Sounds(const QString &resDir)
{
    for (int id : {0, 1, 2, 6, 7})
        if (!WriteFile(QStringLiteral("%1/%2.wav").arg(resDir).arg(id), sounds::InterfaceSound(id))) return 1;
    // Drops the alpha channel, so the bitmap is saved with 24 bits per pixel.
    const QImage splash = art::DrawSplash().convertToFormat(QImage::Format_RGB888);
    return splash.save(QStringLiteral("%1/splash.bmp").arg(resDir), "BMP") ? 0 : 1;
}

// The desktop's icon theme sizes; the scalable icon is the same mark as an SVG file.
int Icons(const QString &themeDir)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image = art::Blank(size, size);
        QPainter p(&image);
        art::Smooth(p);
        // The margin grows with the icon: 1 pixel at size 32, leaving a mark of 30, and 8 at size
        // 256, leaving 240.
        const qreal margin = size / 32.0;
        art::DrawProgramMark(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
        // Painting has to be finished before the image is saved.
        p.end();
        // The size fills both places marked 2, giving for example 48x48.
        const QString path = QStringLiteral("%1/%2x%2/apps/vokabo.png").arg(themeDir).arg(size);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object is created, which picks the platform then. It
    // replaces any value from the environment and lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Comes after the application object, which Qt's font handling needs, and before any command
    // draws text.
    kit::RegisterKitFonts();
    const QStringList args = app.arguments();
    // The count includes the program name and the command, so 4 means two operands.
    if (args.size() == 4 && args[1] == QLatin1String("modules")) return Modules(args[2], args[3]);
    if (args.size() == 4 && args[1] == QLatin1String("instr")) return Instructions(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("sounds")) return Sounds(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("icons")) return Icons(args[2]);
    std::fprintf(stderr, "usage: vokabo_resgen modules WORKDIR ABOUT | instr SOURCE OUT | sounds RESDIR | icons DIR\n");
    // A wrong call exits with 2, a failed command with 1, so a build script can tell them apart.
    return 2;
}
