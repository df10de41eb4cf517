// Candidate faces for bold Tahoma, side by side at the sizes the windows use, with the widths
// the layouts are built around.
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "gallery.h"
#include "palette.h"
#include "resource_modules.h"

namespace gallery {

namespace {

struct Candidate {
    QString name;
    QString family;
    QFont::HintingPreference hinting;
};

QFont Face(const Candidate &c, int size)
{
    QFont font(c.family);
    font.setPixelSize(size);
    font.setBold(true);
    font.setHintingPreference(c.hinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Text with its top at y, as the kit places it.
void Put(QPainter &p, const QFont &font, const QColor &colour, int x, int y, const QString &text)
{
    p.setFont(font);
    p.setPen(colour);
    kit::DrawTextAt(p, x, y, text);
}

// One row: a heading with its shadow, a button caption and its width against the room the
// management frame leaves (212 px), a column heading, and two lines of a message box.
void DrawRow(QPainter &p, int y, const Candidate &c)
{
    const QFont note = kit::KitFont(kit::kTahoma, 11);
    Put(p, note, kit::Grey(110), 10, y, c.name);
    const QFont heading = Face(c, 14), caption = Face(c, 12), column = Face(c, 13);
    Put(p, heading, kit::colour::Shadow, 12, y + 18, QStringLiteral("Installed Word Files:"));
    Put(p, heading, kit::colour::Text, 10, y + 16, QStringLiteral("Installed Word Files:"));
    Put(p, column, kit::Grey(128), 10, y + 38, QStringLiteral("List Name:   Number of Words:"));

    const QString manage = QStringLiteral("Manage Selected Word File");
    const int width = QFontMetrics(caption).horizontalAdvance(manage) + 28;
    const QRect button(250, y + 14, width, 24);
    const QPixmap &skin = kit::VexilBitmap(4);
    kit::Blit(p, button.left(), button.top(), skin, 0, 0, 10, 24);
    kit::StretchBlit(p, QRect(button.left() + 10, button.top(), width - 20, 24), skin, QRect(10, 0, 14, 24));
    kit::Blit(p, button.right() - 9, button.top(), skin, 24, 0, 10, 24);
    Put(p, caption, kit::colour::Text, button.left() + 14, button.top() + 3, manage);
    Put(p, note, kit::Grey(110), button.right() + 6, y + 19, QStringLiteral("%1 of 212 px").arg(width));

    const QFontMetrics metrics(caption);
    const int line = metrics.height();
    Put(p, caption, kit::colour::Text, 530, y + 14, QStringLiteral("No German wordfiles are"));
    Put(p, caption, kit::colour::Text, 530, y + 14 + line, QStringLiteral("currently loaded."));
    Put(p, note, kit::Grey(110), 720, y + 14 + line, QStringLiteral("line %1 px").arg(line));
}

}  // namespace

bool Fonts(const QString &folder)
{
    // The bold Tahoma file is registered here only, to be compared.
    const QString tahomaBold = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");
    if (QFile::exists(tahomaBold)) QFontDatabase::addApplicationFont(tahomaBold);
    const Candidate candidates[] = {
        {QStringLiteral("Tahoma Bold (Wine's file)"), kit::kTahoma, QFont::PreferDefaultHinting},
        {QStringLiteral("Tahoma Bold (Wine's file), full hinting"), kit::kTahoma, QFont::PreferFullHinting},
        {QStringLiteral("DejaVu Sans Condensed Bold (chosen)"), kit::kTahomaBoldFace, QFont::PreferDefaultHinting},
        {QStringLiteral("DejaVu Sans Bold"), QStringLiteral("DejaVu Sans"), QFont::PreferDefaultHinting},
        {QStringLiteral("Liberation Sans Bold"), QStringLiteral("Liberation Sans"), QFont::PreferDefaultHinting},
    };
    constexpr int rowHeight = 62;
    Sheet sheet(790, 10 + rowHeight * static_cast<int>(std::size(candidates)));
    QPixmap picture(sheet.size());
    sheet.render(&picture);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::TextAntialiasing);
        int y = 6;
        for (const Candidate &c : candidates) {
            DrawRow(p, y, c);
            y += rowHeight;
        }
    }
    const bool ok = picture.save(QStringLiteral("%1/fonts_bold.png").arg(folder));
    // Three times larger, without smoothing, to see the strokes.
    const QPixmap zoom = picture.copy(0, 0, 520, picture.height())
                             .scaled(520 * 3, picture.height() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return zoom.save(QStringLiteral("%1/fonts_bold_zoom.png").arg(folder)) && ok;
}

}  // namespace gallery
