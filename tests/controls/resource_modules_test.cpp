/*
 * Checks that the resources built into the program and the files placed beside it are present and
 * well formed: bitmap sizes, some pixels, text encoding, instruction topics, sounds and fonts.
 * Bitmaps and the about text come through kit functions or resource paths, while sounds, the
 * splash picture and the instruction file are read from the build's output folder, which must be
 * complete before these tests run. Where a drawing cannot be compared exactly, pixels are counted
 * or summed and held against a bound.
 */
#include "kit_fixture.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "fonts.h"
#include "instruction_texts.h"
#include "resource_modules.h"
#include "temp_dir.h"

namespace {

class ResourceModulesTest : public KitTest {};

TEST_F(ResourceModulesTest, VexilBitmapsHaveTheirCellGeometry)
{
    // Each entry is an identifier with width and height. A null pixmap measures 0 by 0 and so
    // matches no entry.
    const std::tuple<int, int, int> sizes[] = {
        {4, 170, 24},   {3, 170, 24},   {40, 150, 22},  {400, 36, 12},  {500, 21, 31},  {501, 21, 31}, {511, 77, 14},
        {601, 19, 14},  {604, 19, 14},  {610, 29, 7},   {620, 29, 7},   {810, 18, 20},  {820, 76, 14}, {840, 76, 14},
        {850, 36, 12},  {1000, 29, 39}, {1001, 42, 20}, {1002, 68, 20}, {7000, 27, 59}, {7100, 35, 8}, {7101, 35, 8},
        {7200, 48, 15}, {7500, 16, 16}, {7504, 16, 16}, {7700, 12, 12}};
    for (const auto &[id, w, h] : sizes) EXPECT_EQ(kit::VexilBitmap(id).size(), QSize(w, h)) << "vexil " << id;
    // A QPixmap given a bad path simply becomes null, so it has to be asked.
    EXPECT_FALSE(QPixmap(kit::kResizeCursorPath).isNull());
}

TEST_F(ResourceModulesTest, ArtpakBitmapsHaveTheirSizes)
{
    const std::tuple<int, int, int> sizes[] = {
        {102, 70, 12},   {333, 6, 29},     {500, 24, 24},   {501, 24, 24},   {511, 77, 14},   {512, 80, 14},
        {900, 193, 154}, {4100, 28, 27},   {4102, 28, 27},  {4110, 28, 27},  {4112, 28, 27},  {4130, 28, 27},
        {4132, 28, 27},  {5078, 14, 14},   {5079, 14, 14},  {8260, 15, 13},  {8263, 15, 13},  {13465, 32, 32},
        {13466, 32, 32}, {16000, 104, 25}, {28100, 16, 20}, {28102, 16, 20}, {28110, 17, 20}, {28112, 17, 20},
        {28120, 24, 20}, {28122, 24, 20},  {28200, 22, 12}, {34010, 22, 11}};
    for (const auto &[id, w, h] : sizes) EXPECT_EQ(kit::ArtpakBitmap(id).size(), QSize(w, h)) << "artpak " << id;
}

TEST_F(ResourceModulesTest, TheReviewShortcutsPictureShowsTheArrowKeysAndK)
{
    // Turned into a QImage because a QPixmap gives no access to single pixels.
    const QImage picture = kit::ArtpakBitmap(900).toImage();
    // Each key: a light cap with a navy glyph (arrow or K) in its middle.
    const QPoint keys[] = {{49, 21}, {17, 53}, {49, 53}, {81, 53}, {49, 109}};
    for (const QPoint centre : keys) {
        // Counts navy pixels in the 13 by 13 square around the centre. The glyph fills only part
        // of it, so more than 8 of the 169 are enough.
        int navy = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const QColor c = picture.pixelColor(centre + QPoint(dx, dy));
                if (c.blue() > 100 && c.red() < 60 && c.green() < 60) ++navy;
            }
        EXPECT_GT(navy, 8) << centre.x() << "," << centre.y();
        // This point is 11 px left of and 9 px above the centre: outside the square searched for
        // the glyph, but still on the cap.
        const QColor corner = picture.pixelColor(centre + QPoint(-11, -9));
        EXPECT_GT(corner.lightness(), 220) << "the cap around the glyph " << centre.x() << "," << centre.y();
    }
    // Between the keys the ruled background shows.
    EXPECT_GT(picture.pixelColor(17, 21).lightness(), 230);
}

TEST_F(ResourceModulesTest, AboutTextIsUtf16WithByteOrderMark)
{
    QFile file(QStringLiteral(":/artpak/UTEXT/100"));
    // Read as raw bytes, because the byte order mark is a matter of the file and not of the
    // decoded text.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 2);
    // FF FE marks UTF-16 with the low byte first. The cast matters where char is signed: there FF
    // would read as -1.
    EXPECT_EQ(static_cast<uchar>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<uchar>(bytes[1]), 0xFE);
    const QString text = kit::AboutText();
    // Any length from 380 to 460 characters passes, so small changes of wording do not break the
    // test.
    EXPECT_NEAR(static_cast<double>(text.size()), 420.0, 40.0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Vokabo")));
}

TEST_F(ResourceModulesTest, InstructionFileHoldsEveryTopicWithTitleAndBody)
{
    const auto texts = kit::InstructionTexts::FromFile(
        QString::fromStdString((testsupport::OutDir() / "dlls" / "instr.dat").string()));
    std::vector<int> topics;
    // Topics 1 to 21 and 30 to 44 are required; the numbers between them are not looked at.
    for (int t = 1; t <= 21; ++t) topics.push_back(t);
    for (int t = 30; t <= 44; ++t) topics.push_back(t);
    for (int t : topics) {
        // Topic 30, for example, has its title under 3000 and its body under 3001. The title only
        // has to exist, while an absent body is turned into an empty one, so absent and empty
        // bodies both fail.
        ASSERT_TRUE(texts.Text(t * 100).has_value()) << "title of topic " << t;
        EXPECT_FALSE(texts.Text(t * 100 + 1).value_or(QString()).isEmpty()) << "body of topic " << t;
    }
}

TEST_F(ResourceModulesTest, InterfaceSoundsAndSplashAreBuilt)
{
    for (int id : {0, 1, 2, 6, 7}) {
        QFile wav(QString::fromStdString((testsupport::OutDir() / "res" / (std::to_string(id) + ".wav")).string()));
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly)) << id;
        // 44 bytes are the header of a plain WAV file: "RIFF" at byte 0, then a length of 4 bytes,
        // then "WAVEfmt " at byte 8.
        const QByteArray head = wav.read(44);
        EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ") << id;
        // After the header there must be more than 200 and fewer than 44100 bytes, so the sound is
        // neither empty nor long.
        EXPECT_GT(wav.size(), 44 + 200) << id;
        EXPECT_LT(wav.size(), 44 + 22050 * 2) << id << " is short";
    }
    const QImage splash(QString::fromStdString((testsupport::OutDir() / "res" / "splash.bmp").string()));
    EXPECT_EQ(splash.size(), QSize(362, 247));
}

}  // namespace

namespace {

TEST_F(ResourceModulesTest, KitFacesResolveToInstalledFonts)
{
    // Checked only where this font file exists, since elsewhere the name may resolve to another
    // face.
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        EXPECT_EQ(QFontInfo(kit::KitFont(kit::kTahoma, 12)).family(), QStringLiteral("Tahoma"));
    }
    EXPECT_TRUE(QFontInfo(kit::KitFont(kit::kTahoma, 12, true)).bold());
    // QFontInfo names the font that was really matched, where QFont would repeat the family asked
    // for. The Liberation and DejaVu fonts must therefore be installed for these checks.
    EXPECT_EQ(QFontInfo(kit::KitFont(kit::kArial, 12)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(kit::KitFont(kit::kTimes, 12)).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(kit::KitFont(kit::kVerdana, 12)).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(kit::KitFont(kit::kArial, 12)).pixelSize(), 12);
}

// The ink of a text drawn black on white, in pixels' worth of full black.
double Ink(const QFont &font, const QString &text)
{
    // The format has no alpha and the ground is white, so the darkness of a pixel is 255 less its
    // grey value.
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(5, 30, text);
    // Painting must be finished before the pixels are read, though the painter is still in scope.
    p.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(image.pixel(x, y));
    // A black pixel counts as 1 and a half-grey edge pixel as about a half, so smoothed edges are
    // weighed fairly.
    return ink / 255;
}

TEST_F(ResourceModulesTest, BoldTahomaIsHeavierThanRegularAtTheKitsSizes)
{
    const QString text = QStringLiteral("Installed Word Files: Manage Selected");
    for (const int size : {12, 13, 14}) {
        const double regular = Ink(kit::KitFont(kit::kTahoma, size), text);
        // A bold request that fell back to the regular face would give a ratio near 1 and fail.
        // The bold dialogue face is measured against regular Tahoma too, not against its own
        // regular face.
        EXPECT_GT(Ink(kit::KitFont(kit::kTahoma, size, true), text), 1.3 * regular) << size;
        EXPECT_GT(Ink(kit::KitFont(kit::kShellDlg, size, true), text), 1.3 * regular) << size;
    }
}

TEST_F(ResourceModulesTest, IconsAndTheAboutLogoAreTransparentAroundTheirShapes)
{
    for (const int id : {102, 13465, 13466}) {
        const QImage image = kit::ArtpakBitmap(id).toImage();
        // Without an alpha channel the corner pixels would all read as opaque, so this failure is
        // told apart first.
        ASSERT_TRUE(image.hasAlphaChannel()) << id;
        // The last column and row; an image 70 wide ends at column 69.
        const int r = image.width() - 1, b = image.height() - 1;
        // An alpha below 32 of 255 passes as transparent, which leaves room for a faint edge.
        for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
            EXPECT_LT(qAlpha(image.pixel(corner)), 32) << id << " at " << corner.x() << "," << corner.y();
    }
}

}  // namespace
