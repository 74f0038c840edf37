// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the program on the desktop: on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2)
// the graph is shown at the screen's resolution while copying keeps the logical picture, and the
// program tells the desktop its name, maker, launcher and icon (once a frame is shown, without loading an
// image plugin); the start's work ahead runs beside it.
#include "windowsupport.h"

#include "unitmain/engine/graph.h"
#include "platform/locale.h"
#include "platform/workahead.h"
#include "programstart.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QPixmap>

#include <atomic>
#include <chrono>
#include <thread>

using WindowSupport::TWindowFixture;

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.Start(); }
    void cleanup() { fixture.Stop(); }

    void screenShowsTheDevicePicture();
    void onePixelLineIsTwoDevicePixelsWide();
    void copyKeepsTheLogicalPicture();
    void desktopIdentity();
    void workAheadRunsBesideTheStart();

private:
    TFormMain &form() { return *fixture.FormMain; }
    // Paints the graph image as the screen would, at its device pixel ratio.
    QImage ShownGraph() { return form().ImageGraph->grab().toImage(); }
    TWindowFixture fixture;
};

void TestDesktop::screenShowsTheDevicePicture() {
    QCOMPARE(form().ImageGraph->devicePixelRatioF(), 2.0);
    const QImage shown = ShownGraph();
    QCOMPARE(Geometry.PictureDevicePixelRatio, 2.0);
    QCOMPARE(GraphDeviceBitmap.size(), 2 * QSize(Geometry.PictureWidth, Geometry.PictureHeight));
    QCOMPARE(GraphDeviceBitmap.devicePixelRatio(), 2.0);
    // What the widget shows is the device picture itself, pixel for pixel, not the logical one enlarged.
    const QImage device = GraphDeviceBitmap.convertToFormat(QImage::Format_RGB32);
    const QImage shownPart = shown.copy(QRect(QPoint(0, 0), device.size())).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shownPart.size(), device.size());
    QVERIFY(shownPart == device);
    QVERIFY(GraphDeviceBitmap != GraphBitmap.scaled(GraphDeviceBitmap.size()));

    // A resize paints both pictures at the new size.
    form().resize(1000, 700);
    QCOMPARE(GraphDeviceBitmap.size(), 2 * GraphBitmap.size());
}

void TestDesktop::onePixelLineIsTwoDevicePixelsWide() {
    // Only the exact square wave, one pixel wide: its run at +1 is one logical row, two device rows.
    form().PopupMenuItemShowFourierSeries->trigger();
    form().PopupMenuItemShowHarmonics->trigger();
    QVERIFY(!View.ShowFourierSeriesFlag && !View.ShowHarmonicsFlag);
    QCOMPARE(Settings.FunctionWidth, 1);
    const QRgb function = QColorOf(Settings.FunctionColor).rgb();
    const int x = 30 + (Geometry.PictureWidth - 70) / 8; // a quarter of the way to the jump
    QList<int> rows;
    for (int y = 0; y < GraphBitmap.height(); ++y)
        if (GraphBitmap.pixel(x, y) == function)
            rows << y;
    QCOMPARE(rows.size(), 1);
    const int row = rows.first();
    for (const int column : {2 * x, 2 * x + 1}) {
        QList<int> deviceRows;
        for (int y = 0; y < GraphDeviceBitmap.height(); ++y)
            if (GraphDeviceBitmap.pixel(column, y) == function)
                deviceRows << y;
        QCOMPARE(deviceRows, QList<int>({2 * row, 2 * row + 1}));
    }
}

void TestDesktop::copyKeepsTheLogicalPicture() {
    // The clipboard gets the logical picture (the one saving takes too): PictureWidth × PictureHeight
    // pixels at ratio 1, the same pixels as on an ordinary screen.
    ShownGraph();
    form().PopupMenuItemCopyGraphicOnClick();
    QCOMPARE(fixture.Recorder.ClipboardImages.size(), 1);
    const QImage copied = fixture.Recorder.ClipboardImages.first();
    QCOMPARE(copied.size(), QSize(Geometry.PictureWidth, Geometry.PictureHeight));
    QCOMPARE(copied.devicePixelRatio(), 1.0);
    QVERIFY(copied == GraphBitmap);

    Geometry.PictureDevicePixelRatio = 1;
    DrawGraph();
    QVERIFY(GraphDeviceBitmap.isNull());
    QVERIFY(copied == GraphBitmap);
}

// What the program's start does before its first window tells the desktop who it is.
void TestDesktop::desktopIdentity() {
    QCOMPARE(QCoreApplication::applicationName(), QString("test_desktop"));
    QVERIFY(QGuiApplication::desktopFileName().isEmpty());
    Platform::SetUserLocaleLanguageIDForTesting(Platform::EnglishUnitedStatesLanguageID);
    const bool started = StartModules();
    Platform::SetUserLocaleLanguageIDForTesting(std::nullopt);
    QVERIFY(started);
    QCOMPARE(QCoreApplication::applicationName(), QString("Sinuflex"));
    QCOMPARE(QCoreApplication::organizationName(), QString("Brindlewick"));
    QCOMPARE(QGuiApplication::desktopFileName(), QString("org.brindlewick.Sinuflex"));
    // The window icon comes with the next frame a window paints, not before: the first frame does not
    // wait for its pictures.
    QVERIFY(form().windowIcon().isNull());
    form().update();
    QTRY_VERIFY(!form().windowIcon().isNull());
    const QIcon icon = form().windowIcon();
    for (const int size : {16, 32, 48, 128})
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    QVERIFY(!icon.pixmap(QSize(48, 48)).isNull());
    // The icon's pictures are read as the PNGs they are: no image plugin (JPEG, GIF, ICO) is loaded
    // for them; those come when a picture is first saved in such a format.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY2(!mapped.contains("/imageformats/"), "an image plugin was loaded");
    // The window title stays the program's own: the desktop identity adds nothing to it.
    QCOMPARE(form().windowTitle(), QString(" Sinuflex"));
}

// The start's work ahead runs on a thread of its own, and is over when its object goes.
void TestDesktop::workAheadRunsBesideTheStart() {
    std::atomic<bool> done = false;
    std::thread::id worker;
    {
        const Platform::TWorkAhead ahead([&] {
            worker = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
        });
    }
    QVERIFY(done);
    QVERIFY(worker != std::this_thread::get_id());
}

// The whole program runs at a scale factor of 2, as on a HiDPI screen; it must be set before the
// application starts.
int main(int argc, char **argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop.moc"
