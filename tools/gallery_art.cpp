// Every bitmap of the artpak module on the ruled background, at its size and three times larger.
#include <QPainter>

#include "draw_helpers.h"
#include "gallery.h"
#include "resource_modules.h"

namespace gallery {

bool ArtpakPictures(const QString &folder)
{
    const int ids[] = {102,   333,   500,   501,   511,   512,   900,   4100,  4101,  4102,  4110,  4111,
                       4112,  4130,  4131,  4132,  5078,  5079,  8260,  8261,  8262,  8263,  13465, 13466,
                       16000, 28100, 28101, 28102, 28110, 28111, 28112, 28120, 28121, 28122, 28200, 34010};
    constexpr int width = 1000, margin = 16, zoom = 3;
    // Lay the pictures out in rows first, to know the sheet's height.
    struct Place {
        int id;
        QPoint at;
    };
    std::vector<Place> places;
    int x = margin, y = 24, rowHeight = 0;
    for (const int id : ids) {
        const QSize size = kit::ArtpakBitmap(id).size() * zoom;
        // A cell holds the bitmap, the enlarged one and 12 px for the gaps. A bitmap 20 px wide
        // takes 60 + 20 + 12 = 92, so the next one starts 106 px further on; narrow ones still get
        // 70.
        const int cell = std::max(size.width() + size.width() / zoom + 12, 70);
        // A cell that would pass the right margin starts a new row below the tallest picture of
        // this one. The 30 px added leave room for the number, 16 px above its picture.
        if (x + cell > width - margin) {
            x = margin;
            y += rowHeight + 30;
            rowHeight = 0;
        }
        places.push_back({id, QPoint(x, y)});
        x += cell + 14;
        rowHeight = std::max(rowHeight, size.height());
    }
    Sheet sheet(width, y + rowHeight + 16);
    for (const Place &place : places) sheet.Note(place.at.x(), place.at.y() - 16, QString::number(place.id));
    QPixmap picture(sheet.size());
    // The sheet gives the background and the numbers; the bitmaps are painted over its rendering.
    sheet.render(&picture);
    {
        // The painter must be finished before the picture is saved, hence the block.
        QPainter p(&picture);
        for (const Place &place : places) {
            const QPixmap &bitmap = kit::ArtpakBitmap(place.id);
            p.drawPixmap(place.at, bitmap);
            const QRect large(place.at + QPoint(bitmap.width() + 8, 0), bitmap.size() * zoom);
            kit::StretchBlit(p, large, bitmap, bitmap.rect());
        }
    }
    return picture.save(QStringLiteral("%1/artpak.png").arg(folder));
}

}  // namespace gallery
