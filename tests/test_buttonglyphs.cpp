// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the button and menu pictures the program draws: each is drawn only when a picture is asked
// for, at the pixel size asked (sharp at device pixel ratio 2, not a small picture scaled up, and at
// the menus' 16 pixels), greyed out when disabled, and no two look alike.
#include "unitmain/window/buttonglyphs.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include <functional>
#include <vector>

namespace {
struct TGlyph {
    const char *Name;
    std::function<QIcon()> Make;
};

const std::vector<TGlyph> &Glyphs() {
    static const std::vector<TGlyph> glyphs = {
        {"cosine", [] { return WaveformGlyph(FourierCoefficientSetCosine); }},
        {"sine", [] { return WaveformGlyph(FourierCoefficientSetSine); }},
        {"sine absolute", [] { return WaveformGlyph(FourierCoefficientSetSineAbsolute); }},
        {"triangle", [] { return WaveformGlyph(FourierCoefficientSetTriangle); }},
        {"sawtooth", [] { return WaveformGlyph(FourierCoefficientSetSawtooth); }},
        {"square wave", [] { return WaveformGlyph(FourierCoefficientSetSquareWave); }},
        {"user-defined", [] { return WaveformGlyph(FourierCoefficientSetUserFunction); }},
        {"settings", SettingsGlyph},
        {"reset", ResetGlyph},
        {"help", HelpGlyph},
        {"sound", SoundGlyph},
        {"sound file", SoundFileGlyph},
        {"open file", OpenFileGlyph},
        {"save file", SaveFileGlyph},
        {"copy graphic", CopyGraphicGlyph},
        {"save graphic", SaveGraphicGlyph},
        {"save function values", SaveFunctionValuesGlyph},
        {"ok", OkGlyph},
        {"cancel", CancelGlyph},
    };
    return glyphs;
}

void GlyphTable() {
    QTest::addColumn<int>("glyph");
    for (int glyph = 0; glyph < int(Glyphs().size()); ++glyph)
        QTest::newRow(Glyphs()[glyph].Name) << glyph;
}

// Pixels an edge covers in part: a sharp picture has them along its edges only, a picture scaled up
// smears each edge over two pixels or more.
int PartlyCoveredPixels(const QImage &picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 255;
    return count;
}

bool AllTransparent(const QImage &picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return false;
    return true;
}
} // namespace

class TestButtonGlyphs : public QObject {
    Q_OBJECT
private slots:
    void drawsOnlyWhenAsked_data() { GlyphTable(); }
    void drawsOnlyWhenAsked();
    void drawnAtTheSizeAsked_data() { GlyphTable(); }
    void drawnAtTheSizeAsked();
    void sharpAtMenuSize_data();
    void sharpAtMenuSize();
    void noTwoAlike();
};

// Making an icon draws nothing; each size is drawn once, and the disabled picture comes from the
// normal one of its size.
void TestButtonGlyphs::drawsOnlyWhenAsked() {
    QFETCH(int, glyph);
    const int before = GlyphPicturesDrawn();
    const QIcon icon = Glyphs()[glyph].Make();
    QVERIFY(!icon.isNull());
    QCOMPARE(GlyphPicturesDrawn(), before);
    icon.pixmap(QSize(20, 20), 1.0);
    QCOMPARE(GlyphPicturesDrawn(), before + 1);
    icon.pixmap(QSize(20, 20), 1.0);
    icon.pixmap(QSize(20, 20), 1.0, QIcon::Disabled);
    QCOMPARE(GlyphPicturesDrawn(), before + 1);
    icon.pixmap(QSize(20, 20), 2.0);
    QCOMPARE(GlyphPicturesDrawn(), before + 2);
}

void TestButtonGlyphs::drawnAtTheSizeAsked() {
    QFETCH(int, glyph);
    const QIcon icon = Glyphs()[glyph].Make();
    const QPixmap normal = icon.pixmap(QSize(20, 20), 1.0);
    const QPixmap sharp = icon.pixmap(QSize(20, 20), 2.0);
    QCOMPARE(normal.size(), QSize(20, 20));
    QCOMPARE(sharp.size(), QSize(40, 40));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QVERIFY(!AllTransparent(normal.toImage()));
    QVERIFY(!AllTransparent(sharp.toImage()));
    // Drawn at 40 pixels, an edge stays about one pixel wide: twice the edge pixels of the 20-pixel
    // picture, where the 20-pixel picture scaled up has four times as many or more.
    QVERIFY2(PartlyCoveredPixels(sharp.toImage()) < 3 * PartlyCoveredPixels(normal.toImage()),
             qPrintable(QStringLiteral("%1 partly covered pixels at 40 px, %2 at 20 px")
                            .arg(PartlyCoveredPixels(sharp.toImage()))
                            .arg(PartlyCoveredPixels(normal.toImage()))));

    const QPixmap disabled = icon.pixmap(QSize(20, 20), 1.0, QIcon::Disabled);
    QCOMPARE(disabled.size(), QSize(20, 20));
    QVERIFY(disabled.toImage().convertToFormat(QImage::Format_ARGB32) !=
            normal.toImage().convertToFormat(QImage::Format_ARGB32));
}

// Menus and the small buttons of the dialogs ask for 16 pixels (32 at device pixel ratio 2): there the
// straight edges of the disks and sheets lie on whole pixels, not smeared over two as a picture designed
// on 20 pixels and drawn at 16 would have them.
void TestButtonGlyphs::sharpAtMenuSize_data() {
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<int>("side");
    for (const int side : {16, 32}) {
        QTest::addRow("save file, %d px", side) << SaveFileGlyph() << side;
        QTest::addRow("save function values, %d px", side) << SaveFunctionValuesGlyph() << side;
    }
}

void TestButtonGlyphs::sharpAtMenuSize() {
    QFETCH(QIcon, icon);
    QFETCH(int, side);
    const QImage picture = icon.pixmap(QSize(side, side), 1.0).toImage();
    QCOMPARE(picture.size(), QSize(side, side));
    int covered = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            covered += qAlpha(picture.pixel(x, y)) > 0;
    // Only the cut corner of the disk is drawn in part.
    QVERIFY2(PartlyCoveredPixels(picture) * 20 < covered,
             qPrintable(QStringLiteral("%1 of %2 pixels partly covered").arg(PartlyCoveredPixels(picture)).arg(covered)));
}

// Each button tells what it does by its picture alone: the sound file's disk is not the plain one.
void TestButtonGlyphs::noTwoAlike() {
    std::vector<QImage> pictures;
    for (const TGlyph &glyph : Glyphs())
        pictures.push_back(glyph.Make().pixmap(QSize(20, 20), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            QVERIFY2(pictures[a] != pictures[b], qPrintable(QStringLiteral("%1 and %2 look alike")
                                                                 .arg(QLatin1String(Glyphs()[a].Name))
                                                                 .arg(QLatin1String(Glyphs()[b].Name))));
}

QTEST_MAIN(TestButtonGlyphs)
#include "test_buttonglyphs.moc"
