// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the main window's start-up, layout, window keys, closing, waveform and reset buttons and
// the pictures on the buttons.
#include "windowsupport.h"

#include "unitmain/window/buttonglyphs.h"
#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/sound.h"
#include "unitanalysis/window/unitanalysis.h"
#include "unitdebug/window/unitdebug.h"
#include "unitfunction/window/unitfunction.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <QTemporaryDir>

#include <functional>
#include <numbers>
#include <utility>
#include <vector>

using WindowSupport::TWindowFixture;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.Start(); }
    void cleanup() { fixture.Stop(); }

    void startsWithDefaults();
    void layoutFollowsTheGrid();
    void resizeRepaintsAtNewSize();
    void screenShowsEveryRepaint();
    void numberTextsAreVisibleWhole_data();
    void numberTextsAreVisibleWhole();
    void makeSureFormIsVisible_data();
    void makeSureFormIsVisible();
    void everyWindowPlacedOnItsScreen_data();
    void everyWindowPlacedOnItsScreen();
    void everyWindowWholeOnThePrimaryScreen();
    void deleteIsSwallowedForPresets();
    void waveformButtonsKeepUserCoefficients();
    void constantTermDecidesTheLowestHarmonic();
    void resetClearsUserSet();
    void buttonsShowTheirGlyphs();
    void closeRecordsNormalBounds();
    void firstStartFitsASmallScreen_data();
    void firstStartFitsASmallScreen();
    void savedSizeFitsTheWorkArea_data();
    void savedSizeFitsTheWorkArea();
    void everyWindowFitsASmallScaledScreen_data();
    void everyWindowFitsASmallScaledScreen();
    void analysisWindowOpensBesideTheMainWindow_data();
    void analysisWindowOpensBesideTheMainWindow();
    void numberFormatOfTheLocale_data();
    void numberFormatOfTheLocale();

private:
    // Looks the window up at each call. After the fixture has been restarted, call form() again
    // instead of using a reference taken before.
    TFormMain &form() { return *fixture.FormMain; }
    TWindowFixture fixture;
};

void TestMainWindow::startsWithDefaults() {
    QVERIFY(form().SpeedButtonSquareWave->isChecked());
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetSquareWave);
    QCOMPARE(form().SpinEditMaxHarmonic->value(), 999);
    // The highest harmonic in the calculation must agree with the number in the spin box.
    QCOMPARE(Coefficients.N, 999);
    QVERIFY(!form().SpeedButtonCoefficientFileOpen->isEnabled());
    QVERIFY(!form().SpeedButtonCoefficientFileSaveAs->isEnabled());
    QVERIFY(!form().SpeedButtonResetFourierCoefficientSetUserFunction->isEnabled());
    QVERIFY(form().SpeedButtonSound->isEnabled());
    // The fore factor of a preset waveform is fixed; the field takes input only for the user
    // function.
    QVERIFY(form().EditForeFactor->isReadOnly());
    // The square wave's factor 4/π, with ten decimals and four blanks in front, 16 characters in
    // all.
    QCOMPARE(form().EditForeFactor->text(), QString("    1.2732395447"));
    QCOMPARE(form().windowTitle(), QString(" Sinuflex"));
    QVERIFY(MainWindow.ApplicationInitialized);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 50);
    QCOMPARE(QApplication::focusWidget(), form().SpinEditMaxHarmonic);
    // The graph shows the square wave in a bitmap that fills the panel's client area exactly.
    QCOMPARE(form().ImageGraph->geometry(), form().PanelGraph->contentsRect());
    QCOMPARE(GraphBitmap.size(), form().PanelGraph->contentsRect().size());
    // The sound is already prepared at start, before anybody presses the sound button.
    QVERIFY(!MemWavFile.isEmpty());
}

void TestMainWindow::layoutFollowsTheGrid() {
    TStringGridCoefficients *grid = form().StringGridCoefficients;
    // One past the grid's last pixel. QRect::right() is the last pixel itself, which is why the
    // comparisons below add 1 to it.
    const int gridRight = grid->x() + grid->width();
    // The grid is exactly as wide as its three columns, the scroll bar and 4 more pixels, so that
    // no column is cut off and no empty strip is left.
    QCOMPARE(grid->width(), grid->ColWidths(0) + grid->ColWidths(1) + grid->ColWidths(2) + Editor.ScrollBarWidth + 4);
    QCOMPARE(form().SpeedButtonSoundFileSaveAs->geometry().right() + 1, gridRight);
    QCOMPARE(form().SpeedButtonCoefficientFileSaveAs->geometry().right() + 1, gridRight);
    // The fore factor field starts where column 1 starts: after the grid line and the width of
    // column 0.
    QCOMPARE(form().EditForeFactor->x(), grid->x() + grid->GridLineWidth() + grid->ColWidths(0));
    QCOMPARE(form().PanelGraph->x(), gridRight + 3);
    // The bottom row: each button 3 pixels left of the previous one, the waveform buttons from the left.
    QCOMPARE(form().SpeedButtonSound->geometry().right() + 4, form().SpeedButtonSoundFileSaveAs->x());
    QCOMPARE(form().SpeedButtonResetFourierCoefficientSetUserFunction->geometry().right() + 4, form().SpeedButtonHelp->x());
    const auto buttons = form().WaveformButton();
    // The buttons follow each other at a step of 28 pixels: set 0 at 0, set 1 at 28, set 6 at 168.
    for (int set = 0; set < 7; ++set)
        QCOMPARE(buttons[set]->x(), 28 * set);
    // Nothing overlaps: the waveform buttons end before the reset button starts.
    QVERIFY(buttons[6]->geometry().right() < form().SpeedButtonResetFourierCoefficientSetUserFunction->x());
    QVERIFY(!form().SpeedButtonSquareWave->icon().isNull());
}

void TestMainWindow::resizeRepaintsAtNewSize() {
    form().resize(1000, 700);
    // No dead strip at the right or the bottom: image and bitmap cover the panel's client area.
    QCOMPARE(form().ImageGraph->geometry(), form().PanelGraph->contentsRect());
    // The drawing code takes its size from Geometry, so these numbers have to follow the panel as
    // well as the widget and the bitmap do.
    QCOMPARE(QSize(Geometry.PictureWidth, Geometry.PictureHeight), form().PanelGraph->contentsRect().size());
    QCOMPARE(GraphBitmap.size(), form().ImageGraph->size());
    // The panel reaches the right edge of the window's central area, so the extra width goes to
    // the graph.
    QVERIFY(form().PanelGraph->geometry().right() + 1 == form().centralWidget()->width());
}

// A repaint shows again only the part of the graph it changed: after each change of a sequence that
// adds and takes away every kind of element, the window's frame (what the screen gets) shows the graph
// bitmap, pixel for pixel.
void TestMainWindow::screenShowsEveryRepaint() {
    TFormMain &f = form();
    auto shown = [&f] {
        QCoreApplication::processEvents();
        const QPoint at = f.ImageGraph->mapTo(&f, QPoint(0, 0));
        return f.screen()
            ->grabWindow(f.winId(), at.x(), at.y(), GraphBitmap.width(), GraphBitmap.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QSpinBox *spin = f.SpinEditMaxHarmonic;
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"N = 7, harmonics", [spin] { spin->setValue(7); }},
        {"N = 9", [spin] { spin->setValue(9); }},
        {"N = 501, no harmonics", [spin] { spin->setValue(501); }},
        {"N = 499", [spin] { spin->setValue(499); }},
        {"sawtooth", [&f] { f.SpeedButtonSawtooth->click(); }},
        {"zoom step 3", [&f] { f.PopupMenuItemXzoomFactor[3]->trigger(); }},
        {"no series", [&f] { f.PopupMenuItemShowFourierSeries->trigger(); }},
        {"cosine", [&f] { f.SpeedButtonCosine->click(); }},
        {"series again", [&f] { f.PopupMenuItemShowFourierSeries->trigger(); }},
        {"zoom step 1", [&f] { f.PopupMenuItemXzoomFactor[1]->trigger(); }},
        {"square wave, N = 3", [&f, spin] { f.SpeedButtonSquareWave->click(); spin->setValue(3); }},
        {"larger window", [&f] { f.resize(f.width() + 37, f.height() + 21); }},
        {"N = 1", [spin] { spin->setValue(1); }},
    };
    QVERIFY(shown() == GraphBitmap.convertToFormat(QImage::Format_RGB32));
    for (const auto &[name, change] : changes) {
        change();
        QVERIFY2(shown() == GraphBitmap.convertToFormat(QImage::Format_RGB32), name);
    }
}

void TestMainWindow::numberTextsAreVisibleWhole_data() {
    QTest::addColumn<QChar>("separator");
    QTest::newRow("English number format") << QChar(u'.');
    QTest::newRow("German number format") << QChar(u',');
}

// Every fixed-format number text fits the room its control gives the text (Qt scrolls a text that needs
// more, hiding its sign or its leading digits), and the controls of the row below the grid do not overlap.
void TestMainWindow::numberTextsAreVisibleWhole() {
    QFETCH(QChar, separator);
    // The start in init() does not know the row's separator, so the window is started again with
    // it.
    fixture.Start(separator);
    // Works out the text width the way the line edit itself does: the style's contents rectangle,
    // less the text margins, less the 2 pixels Qt keeps at each side. The widget's own width would
    // be too generous.
    auto room = [](const QLineEdit *edit) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->contentsRect();
        // A line edit without a frame loses no space to one, so its line width counts as 0.
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        return contents.marginsRemoved(edit->textMargins()).width() - 4; // Qt keeps 2 pixels on either side
    };
    // QVERIFY2 returns from this lambda only, so after one text that does not fit the test goes on
    // and reports the others too.
    auto verifyFits = [&room](const QLineEdit *edit, const QString &text, const char *where) {
        const int need = QFontMetrics(edit->font()).horizontalAdvance(text) + 1; // and the caret
        QVERIFY2(need <= room(edit), qPrintable(QString("%1: \"%2\" needs %3 pixels, has %4")
                                                     .arg(where, text).arg(need).arg(room(edit))));
    };
    // Signs, three and four digits before the point and a padded short number, so that both the
    // leading and the trailing end of the 16 characters are tried.
    const QStringList fixedFormat{FormattedFloatStr(-999.9999999999), FormattedFloatStr(-12.5), FormattedFloatStr(1000),
                                  FormattedFloatStr(-1000), FormattedFloatStr(4 / std::numbers::pi)};
    for (const QString &text : fixedFormat) {
        QCOMPARE(text.size(), 16);
        verifyFits(form().EditForeFactor, text, "fore factor");
        verifyFits(form().StringGridCoefficients->Editor(), text, "grid cell");
    }
    // The spin box keeps its text in a line edit of its own, which is reached here as a child
    // widget.
    QLineEdit *spinText = form().SpinEditMaxHarmonic->findChild<QLineEdit *>();
    for (const QString &text : {QString("-1"), QString("999")})
        verifyFits(spinText, text, "highest harmonic");

    // The row below the grid from left to right, and the grid as wide as the row.
    TFormMain &f = form();
    // right() is the last pixel of a control, so a strict "less than" the next control's x means
    // that the two share no pixel.
    QVERIFY(f.LabelForeFactor->geometry().right() < f.EditForeFactor->x());
    QVERIFY(f.EditForeFactor->geometry().right() < f.LabelMaxIndex->x());
    QVERIFY(f.LabelMaxIndex->geometry().right() < f.LabelMaxIndexSubscript->x());
    QVERIFY(f.LabelMaxIndexSubscript->geometry().right() < f.SpinEditMaxHarmonic->x());
    QVERIFY(f.SpinEditMaxHarmonic->geometry().right() < f.SpeedButtonCoefficientFileOpen->x());
    QCOMPARE(f.SpeedButtonCoefficientFileSaveAs->geometry().right() + 1,
             f.StringGridCoefficients->x() + f.StringGridCoefficients->width());

    // What the user types stays visible: -12.5 with its sign, 1000 with its leading digit.
    QTest::mouseClick(f.SpeedButtonUserFunction, Qt::LeftButton);
    for (const char *typed : {"-12.5", "1000"}) {
        f.EditForeFactor->setFocus();
        f.EditForeFactor->clear();
        // The number is typed with the separator of the row: -12.5 becomes -12,5 in the German
        // format.
        QTest::keyClicks(f.EditForeFactor, QString(typed).replace(u'.', separator));
        QTest::keyClick(f.EditForeFactor, Qt::Key_Return);
        verifyFits(f.EditForeFactor, f.EditForeFactor->text(), "typed fore factor");
    }
    // The value typed last has reached the calculation, so Return really took over what was shown.
    QCOMPARE(Coefficients.ForeFactor, 1000.0);
}

// Saved and expected places are those of the window's outer corner including the frame, while the
// size is that of the window without it. The frame therefore has to be added to the size before
// the far edges are compared.
void TestMainWindow::makeSureFormIsVisible_data() {
    QTest::addColumn<QList<QRect>>("workAreas"); // the primary screen's first
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<QPoint>("expected");
    const QRect fullHd(0, 0, 1920, 1080);
    const QRect besideIt(1920, 0, 1920, 1080);
    const QRect leftOfIt(-1280, 56, 1280, 968); // lower, with a panel on top
    const QSize window(766, 456);
    const QMargins none;
    const QMargins frame(1, 30, 1, 1);

    QTest::newRow("inside") << QList{fullHd} << none << window << QPoint(1147, 569) << QPoint(1147, 569);
    QTest::newRow("off to the top left") << QList{fullHd} << none << window << QPoint(-200, -50) << QPoint(0, 0);
    // A window that fits comes whole onto the work area; one that does not keeps its top-left 48 pixels on it.
    QTest::newRow("off to the right") << QList{fullHd} << none << window << QPoint(5000, 100) << QPoint(1154, 100);
    // 2500 pixels do not fit into 1920, so the window starts at 1920 - 48 = 1872.
    QTest::newRow("off to the right, wider than the screen")
        << QList{fullHd} << none << QSize(2500, 456) << QPoint(5000, 100) << QPoint(1872, 100);
    // The same from below: 1080 - 456 = 624.
    QTest::newRow("below") << QList{fullHd} << none << window << QPoint(10, 2000) << QPoint(10, 624);
    // 1500 pixels are more than 1080, which leaves the top 48: 1080 - 48 = 1032.
    QTest::newRow("below, taller than the screen")
        << QList{fullHd} << none << QSize(766, 1500) << QPoint(10, 2000) << QPoint(10, 1032);
    // The frame and title bar around the window count.
    QTest::newRow("below, with its frame") << QList{fullHd} << frame << window << QPoint(10, 2000) << QPoint(10, 593);
    // The outer width is 766 + 1 + 1 = 768, and 1920 - 768 = 1152.
    QTest::newRow("right, with its frame") << QList{fullHd} << frame << window << QPoint(1500, 10) << QPoint(1152, 10);
    // Work areas that do not start at the desktop's origin.
    const QRect leftPanel(64, 0, 1856, 1080);
    const QRect topPanel(0, 32, 1920, 1048);
    QTest::newRow("left panel, under it") << QList{leftPanel} << none << window << QPoint(10, 100) << QPoint(64, 100);
    QTest::newRow("left panel, off to the right")
        << QList{leftPanel} << none << QSize(2500, 456) << QPoint(5000, 100) << QPoint(1872, 100);
    QTest::newRow("top panel, under it") << QList{topPanel} << none << window << QPoint(100, 0) << QPoint(100, 32);
    // The work area ends at 32 + 1048 = 1080, and the framed window needs 487 of that, which gives
    // 593.
    QTest::newRow("top panel, below") << QList{topPanel} << frame << window << QPoint(100, 5000) << QPoint(100, 593);
    QTest::newRow("top panel, taller than the screen")
        << QList{topPanel} << none << QSize(766, 1500) << QPoint(100, 5000) << QPoint(100, 1032);
    // Several screens: a window stays on the screen it was saved on; one saved off every screen comes
    // onto the primary one.
    QTest::newRow("second screen") << QList{fullHd, besideIt} << none << window << QPoint(2500, 300)
                                   << QPoint(2500, 300);
    // The second screen ends at 1920 + 1920 = 3840; 3840 - 768 = 3072 keeps the window on it
    // instead of taking it to the primary screen.
    QTest::newRow("second screen, its right edge")
        << QList{fullHd, besideIt} << frame << window << QPoint(3500, 300) << QPoint(3072, 300);
    QTest::newRow("screen left of the primary")
        << QList{fullHd, leftOfIt} << none << window << QPoint(-1200, 100) << QPoint(-1200, 100);
    // This screen ends at 56 + 968 = 1024, not at 1080, so the window goes up to 1024 - 456 = 568.
    // Negative x values are ordinary places here.
    QTest::newRow("screen left of the primary, its bottom")
        << QList{fullHd, leftOfIt} << none << window << QPoint(-1200, 1000) << QPoint(-1200, 568);
    QTest::newRow("off every screen, right") << QList{fullHd, besideIt} << none << window << QPoint(9000, 300)
                                             << QPoint(1154, 300);
    // From -3000 the window reaches only to -2234, short of the left screen's edge at -1280. It
    // touches no screen and goes to the primary one.
    QTest::newRow("off every screen, left") << QList{fullHd, leftOfIt} << none << window << QPoint(-3000, 300)
                                            << QPoint(0, 300);
}

void TestMainWindow::makeSureFormIsVisible() {
    QFETCH(QList<QRect>, workAreas);
    QFETCH(QMargins, frame);
    QFETCH(QSize, size);
    QFETCH(QPoint, saved);
    QFETCH(QPoint, expected);
    // The recorder supplies the screens and the frame, so the result does not depend on the
    // machine running the test.
    fixture.Recorder.WorkAreas = workAreas;
    fixture.Recorder.FrameMargins = frame;
    int left = saved.x();
    int top = saved.y();
    // left and top are passed by reference: they carry the saved place in and the corrected place
    // out.
    MakeSureFormIsVisible(size.width(), size.height(), left, top);
    QCOMPARE(QPoint(left, top), expected);
}

// The three windows differ in size but share one expected place. The rows therefore use places
// where only the left or top edge needs correcting, never the right or bottom one.
void TestMainWindow::everyWindowPlacedOnItsScreen_data() {
    QTest::addColumn<QList<QRect>>("workAreas");
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<QPoint>("expected");
    const QRect fullHd(0, 0, 1920, 1080);
    QTest::newRow("left panel") << QList{QRect(64, 0, 1856, 1080)} << QPoint(0, 100) << QPoint(64, 100);
    QTest::newRow("top panel") << QList{QRect(0, 32, 1920, 1048)} << QPoint(200, 0) << QPoint(200, 32);
    QTest::newRow("second screen") << QList{fullHd, QRect(1920, 0, 1920, 1080)} << QPoint(2300, 200)
                                   << QPoint(2300, 200);
    // At -2300 a window of less than 2300 pixels ends before the primary screen begins, so it
    // counts as off every screen.
    QTest::newRow("off every screen") << QList{fullHd, QRect(1920, 0, 1920, 1080)} << QPoint(-2300, 200)
                                      << QPoint(0, 200);
}

// The main window, the settings dialog and the debug window come back where they were saved when that
// place is on a screen, held to the work area of that screen.
void TestMainWindow::everyWindowPlacedOnItsScreen() {
    QFETCH(QList<QRect>, workAreas);
    QFETCH(QPoint, saved);
    QFETCH(QPoint, expected);
    const QByteArray left = QByteArray::number(saved.x());
    const QByteArray top = QByteArray::number(saved.y());
    // init() has already started a window; it has to go first, because the places are read while a
    // window is being set up.
    fixture.Stop();
    // The lambda puts the work areas and the settings file in place for this start; set
    // afterwards, they would come too late for the windows already placed.
    fixture.Start(u'.', English, [&] {
        fixture.Recorder.WorkAreas = workAreas;
        TWindowFixture::WriteSettingsFile("[FormMain]\nFormMainLeft=" + left + "\nFormMainTop=" + top +
                                          "\n[FormSettings]\nFormSettingsLeft=" + left + "\nFormSettingsTop=" + top +
                                          "\n[FormDebug]\nFormDebugLeft=" + left + "\nFormDebugTop=" + top + "\n");
    });
    // The test creates the debug window itself, after the start, so that it finds the same
    // settings and work areas as the other two.
    const TFormDebug formDebug(form().windowTitle());
    QCOMPARE(form().pos(), expected);
    QVERIFY(FormSettings);
    QCOMPARE(FormSettings->pos(), expected);
    QCOMPARE(formDebug.pos(), expected);
}

// A window saved off every screen, far right and low, comes onto the primary screen whole, with its frame.
void TestMainWindow::everyWindowWholeOnThePrimaryScreen() {
    const QRect primary(0, 0, 1920, 1080);
    const QMargins frame(2, 28, 2, 2);
    fixture.Stop();
    fixture.Start(u'.', English, [&] {
        // The second screen lies to the left, so a window saved far to the right must choose the
        // primary screen and not merely the last in the list.
        fixture.Recorder.WorkAreas = {primary, QRect(-1920, 0, 1920, 1080)};
        fixture.Recorder.FrameMargins = frame;
        TWindowFixture::WriteSettingsFile("[FormMain]\nFormMainLeft=9000\nFormMainTop=5000\n"
                                          "[FormSettings]\nFormSettingsLeft=9000\nFormSettingsTop=5000\n"
                                          "[FormDebug]\nFormDebugLeft=9000\nFormDebugTop=5000\n");
    });
    const TFormDebug formDebug(form().windowTitle());
    QVERIFY(FormSettings);
    // The element type is written out because the three pointers have different types and no
    // common one could be deduced from the braces.
    for (const QWidget *window : std::initializer_list<const QWidget *>{&form(), FormSettings, &formDebug}) {
        // The place is the frame's, the size the window's own.
        const QRect framed(window->pos(), window->size().grownBy(frame));
        QCOMPARE(framed.right(), primary.right());
        QCOMPARE(framed.bottom(), primary.bottom());
    }
}

void TestMainWindow::deleteIsSwallowedForPresets() {
    form().EditForeFactor->setFocus();
    QTest::keyClick(form().EditForeFactor, Qt::Key_Delete);
    // The read-only field of a preset refuses the Delete key and answers with one default beep.
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Default), 1);

    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    form().EditForeFactor->setFocus();
    // Setting the cursor also drops a selection, so Delete removes just the first character and
    // the rest is before.mid(1).
    form().EditForeFactor->setCursorPosition(0);
    const QString before = form().EditForeFactor->text();
    QTest::keyClick(form().EditForeFactor, Qt::Key_Delete);
    // The count is still the 1 from above: the user function accepts the key without a second
    // beep.
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Default), 1);
    QCOMPARE(form().EditForeFactor->text(), before.mid(1));
}

void TestMainWindow::waveformButtonsKeepUserCoefficients() {
    // Writes straight into the stored user set. Nothing changes in the working arrays A and B
    // until the click on the user function takes the values over.
    Coefficients.AUser[3] = 0.5;
    Coefficients.BUser[2] = -2;
    Coefficients.ForeFactorUser = 3;
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    QVERIFY(!form().EditForeFactor->isReadOnly());
    QVERIFY(form().SpeedButtonResetFourierCoefficientSetUserFunction->isEnabled());
    QCOMPARE(Coefficients.A[3], 0.5);
    // s(0) = 3 · a[3] with N = 999.
    QVERIFY(std::abs(Samples.YFlt[0] - 1.5) < 1e-12);

    QTest::mouseClick(form().SpeedButtonTriangle, Qt::LeftButton);
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetTriangle);
    QVERIFY(form().EditForeFactor->isReadOnly());
    // The working array now holds the triangle's coefficients; the user's 0.5 must be gone from it
    // but not from AUser.
    QCOMPARE(Coefficients.A[3], 0.0);
    QVERIFY(std::abs(Coefficients.ForeFactor - 8 / (std::numbers::pi * std::numbers::pi)) < 1e-15);
    // The grid shows the new set up to the highest harmonic.
    QCOMPARE(form().StringGridCoefficients->Cells(2, 1000), FormattedFloatStr(Coefficients.B[999]));
    QCOMPARE(form().StringGridCoefficients->Cells(2, 2), QString("    1.0000000000"));

    // Back to the user function: all three values return, so the visit to a preset has not
    // overwritten the stored set.
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    QCOMPARE(Coefficients.A[3], 0.5);
    QCOMPARE(Coefficients.B[2], -2.0);
    QCOMPARE(Coefficients.ForeFactor, 3.0);
}

void TestMainWindow::constantTermDecidesTheLowestHarmonic() {
    // The constant term has to be there before the click, because the lower limit of the spin box
    // is set when the waveform is chosen.
    Coefficients.AUser[0] = 1;
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    QCOMPARE(form().SpinEditMaxHarmonic->minimum(), -1);
    form().SpinEditMaxHarmonic->setValue(-1);
    QCOMPARE(form().SpinEditMaxHarmonic->value(), -1);

    QTest::mouseClick(form().SpeedButtonTriangle, Qt::LeftButton);
    // The triangle raises the lower limit to 0. The -1 still in the spin box is then out of range
    // and moves up to 0.
    QCOMPARE(form().SpinEditMaxHarmonic->minimum(), 0);
    QCOMPARE(form().SpinEditMaxHarmonic->value(), 0);
}

void TestMainWindow::resetClearsUserSet() {
    Coefficients.AUser[5] = 4;
    Coefficients.ForeFactorUser = 2;
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    QTest::mouseClick(form().SpeedButtonResetFourierCoefficientSetUserFunction, Qt::LeftButton);
    // The reset clears the stored set and the working set alike; if only A were cleared, the next
    // click on the user function would bring the 4 back.
    QCOMPARE(Coefficients.AUser[5], 0.0);
    QCOMPARE(Coefficients.A[5], 0.0);
    // The fore factor goes back to 1 and not to 0, so coefficients typed afterwards show up in the
    // graph without a change to the factor.
    QCOMPARE(Coefficients.ForeFactor, 1.0);
    QCOMPARE(form().EditForeFactor->text(), QString("    1.0000000000"));
    // An exact comparison is right here: sums and products of zeros have no rounding error.
    for (double y : Samples.YFlt)
        QCOMPARE(y, 0.0);
    QCOMPARE(form().windowTitle(), QString(" Sinuflex"));
}

// Each button shows its own picture at 20 × 20, drawn by the program rather than looked up in the icon
// theme at start.
void TestMainWindow::buttonsShowTheirGlyphs() {
    const auto waveformButtons = form().WaveformButton();
    std::vector<std::pair<QToolButton *, QIcon>> buttons = {
        {form().SpeedButtonResetFourierCoefficientSetUserFunction, ResetGlyph()},
        {form().SpeedButtonHelp, HelpGlyph()},
        {form().SpeedButtonSettings, SettingsGlyph()},
        {form().SpeedButtonSound, SoundGlyph()},
        {form().SpeedButtonSoundFileSaveAs, SoundFileGlyph()},
        {form().SpeedButtonCoefficientFileOpen, OpenFileGlyph()},
        {form().SpeedButtonCoefficientFileSaveAs, SaveFileGlyph()}};
    // The position in the button array is also the number of the coefficient set, so one index
    // serves for both the button and its glyph.
    for (int set = 0; set < FourierCoefficientSetCount; ++set)
        buttons.emplace_back(waveformButtons[set], WaveformGlyph(TFourierCoefficientSet(set)));
    // QIcon has no comparison operator, so both icons are drawn at the same size and a device
    // pixel ratio of 1, and the images are compared pixel by pixel.
    for (const auto &[button, glyph] : buttons) {
        QCOMPARE(button->iconSize(), QSize(20, 20));
        QCOMPARE(button->icon().pixmap(QSize(20, 20), 1.0).toImage(), glyph.pixmap(QSize(20, 20), 1.0).toImage());
    }
}

void TestMainWindow::closeRecordsNormalBounds() {
    // setGeometry() places the area inside the frame, so with a frame around it pos() is not 100,
    // 120. The expected values are therefore read back from the window, and before it is
    // maximized.
    form().setGeometry(100, 120, 800, 500);
    // Left and top are the frame's, as the start places the window with move(); the size is the
    // window's own.
    const QRect normal(form().pos(), form().size());
    form().showMaximized();
    // Lets the window take in its new state before it is closed; otherwise the close might still
    // find it in the normal state.
    QCoreApplication::processEvents();
    form().close();
    // 2 is the number recorded for a maximized window. The bounds next to it must be those from
    // before, so that a later start can restore the normal size.
    QCOMPARE(MainWindow.FormMainWindowState, 2);
    QCOMPARE(QRect(MainWindow.FormMainLeft, MainWindow.FormMainTop, MainWindow.FormMainWidth, MainWindow.FormMainHeight),
             normal);
}

void TestMainWindow::firstStartFitsASmallScreen_data() {
    QTest::addColumn<QRect>("workArea");
    QTest::newRow("1280 × 800") << QRect(0, 0, 1280, 800);
    QTest::newRow("1024 × 768") << QRect(0, 0, 1024, 768);
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080);
}

// Without a settings file the window starts at its designed place far right and low; on a screen too
// small for that it moves left and up until it lies whole on the work area.
void TestMainWindow::firstStartFitsASmallScreen() {
    QFETCH(QRect, workArea);
    fixture.Stop();
    // Only the work area is prepared here and no settings file is written, so the window has to
    // use its designed place.
    fixture.Start(u'.', English, [&] { fixture.Recorder.WorkAreas = {workArea}; });
    QVERIFY(form().x() >= 0 && form().y() >= 0);
    // The work areas start at 0, 0, so their width and height are also their right and bottom
    // limits.
    QVERIFY2(form().x() + form().width() <= workArea.width(), qPrintable(QString::number(form().x())));
    QVERIFY2(form().y() + form().height() <= workArea.height(), qPrintable(QString::number(form().y())));
    // On the large screen the correction must leave the place alone. Without this check, a window
    // pushed to the left each time would pass too.
    if (workArea.width() == 1920)
        QCOMPARE(form().x(), 1147); // the designed place where it fits
}

// Each row gives the two characters of the locale and then the three the program should work with.
// otherDecimal is whichever of point and comma is not the decimal separator.
void TestMainWindow::numberFormatOfTheLocale_data() {
    QTest::addColumn<QChar>("localeDecimal");
    QTest::addColumn<QChar>("localeThousands");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("otherDecimal");
    QTest::addColumn<QChar>("thousands");
    QTest::newRow("en_US") << QChar(u'.') << QChar(u',') << QChar(u'.') << QChar(u',') << QChar(u',');
    QTest::newRow("de_DE") << QChar(u',') << QChar(u'.') << QChar(u',') << QChar(u'.') << QChar(u'.');
    // The thousands separator may be something other than point or comma; as long as it does not
    // clash with the decimal separator, it is kept.
    QTest::newRow("de_CH") << QChar(u'.') << QChar(u'\u2019') << QChar(u'.') << QChar(u',') << QChar(u'\u2019');
    // The Arabic decimal mark: no number field takes it, so the program works with the point.
    QTest::newRow("ar_SD") << QChar(u'\u066B') << QChar(u'\u066C') << QChar(u'.') << QChar(u',') << QChar(u'\u066C');
    // The decimal mark is replaced by a point, which the locale already uses for thousands. To
    // keep the two apart, the thousands separator changes to a comma.
    QTest::newRow("Arabic mark, point for thousands")
        << QChar(u'\u066B') << QChar(u'.') << QChar(u'.') << QChar(u',') << QChar(u',');
    // The decimal separator wins the clash: it stays a comma, and the thousands separator becomes
    // a point.
    QTest::newRow("comma for both") << QChar(u',') << QChar(u',') << QChar(u',') << QChar(u'.') << QChar(u'.');
}

// Whatever decimal mark the locale has, typed numbers are taken, and a coefficient file the program
// wrote loads again with every value.
void TestMainWindow::numberFormatOfTheLocale() {
    QFETCH(QChar, localeDecimal);
    QFETCH(QChar, localeThousands);
    QFETCH(QChar, decimal);
    QFETCH(QChar, otherDecimal);
    QFETCH(QChar, thousands);
    fixture.Stop();
    fixture.Start(u'.', English, [&] {
        // This format, and not the point passed to Start(), decides what the program works with,
        // as the comparisons after the start show.
        Platform::SetUserNumberFormatForTesting(Platform::TNumberFormat{localeDecimal, localeThousands});
    });
    QCOMPARE(MainWindow.MyFormatSettings.DecimalSeparator, decimal);
    QCOMPARE(QChar(Editor.OtherDecimalSeparator), otherDecimal);
    QCOMPARE(MainWindow.MyFormatSettings.ThousandSeparator, thousands);

    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    TStringGridCoefficients *grid = form().StringGridCoefficients;
    // col and row count as in Cells(), with the headings at 0. The model leaves the headings out,
    // so 1 is taken off both: cell (1, 2) is index (1, 0).
    const auto type = [&](int col, int row, const QString &text) {
        const QModelIndex index = grid->model()->index(row - 1, col - 1);
        // The click goes to a place in the viewport, so the cell has to be scrolled into view
        // before its rectangle is asked for.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QTest::keyClicks(grid->Editor(), text);
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
    };
    // One number with a comma and one with a point: both are accepted in each row, whichever of
    // the two is the decimal separator. Grid row 2 is harmonic 1.
    type(1, 2, "0,5");
    type(2, 2, "0.25");
    QCOMPARE(Coefficients.AUser[1], 0.5);
    QCOMPARE(Coefficients.BUser[1], 0.25);
    QCOMPARE(grid->Cells(1, 2), FormattedFloatStr(0.5));
    // The cell is shown with the program's own separator, even where the other one was typed.
    QVERIFY(grid->Cells(1, 2).contains(decimal));
    form().EditForeFactor->setFocus();
    form().EditForeFactor->clear();
    QTest::keyClicks(form().EditForeFactor, "2,5");
    QTest::keyClick(form().EditForeFactor, Qt::Key_Return);
    QCOMPARE(Coefficients.ForeFactorUser, 2.5);
    // A refused character would have caused a beep, so 0 means that each key was taken.
    QCOMPARE(fixture.Beeps(), 0);

    QTemporaryDir dir;
    const QString spec = dir.filePath("set.csv");
    // The answer is queued before the click, because the click asks for the file name at once.
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1};
    QTest::mouseClick(form().SpeedButtonCoefficientFileSaveAs, Qt::LeftButton);
    QVERIFY(QFile::exists(spec));
    // Clears the user set, so that the values found after loading can only come from the file.
    QTest::mouseClick(form().SpeedButtonResetFourierCoefficientSetUserFunction, Qt::LeftButton);
    QCOMPARE(Coefficients.AUser[1], 0.0);
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1};
    QTest::mouseClick(form().SpeedButtonCoefficientFileOpen, Qt::LeftButton);
    // The values survive the way through the text file, so writing and reading agree on the
    // separator. Both coefficients and the fore factor are exact in binary, which allows a plain
    // comparison.
    QCOMPARE(Coefficients.AUser[1], 0.5);
    QCOMPARE(Coefficients.BUser[1], 0.25);
    QCOMPARE(Coefficients.ForeFactorUser, 2.5);
    QCOMPARE(fixture.Beeps(), 0);
    // Neither saving nor loading had anything to report to the user.
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
}

namespace {
// A 1366 × 768 screen at scale 1.25, in the logical pixels the program works in, less a panel of 32
// pixels at the bottom; and a window manager's frame around each window.
const QRect SmallScaledWorkArea(0, 0, 1093, 614 - 26);
const QMargins Frame(2, 28, 2, 2);

bool LiesWholeOn(const QWidget &window, const QRect &workArea) {
    return workArea.contains(QRect(window.pos(), window.size().grownBy(Frame)));
}
} // namespace

void TestMainWindow::savedSizeFitsTheWorkArea_data() {
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("saved at 1920 × 1050") << QByteArray("FormMainLeft=0\nFormMainTop=0\nFormMainWidth=1920\nFormMainHeight=1050")
                                          << QSize(1093 - 4, 588 - 30);
    QTest::newRow("largest numbers") << QByteArray("FormMainWidth=2147483647\nFormMainHeight=2147483647")
                                     << QSize(1093 - 4, 588 - 30);
    QTest::newRow("fits as saved") << QByteArray("FormMainLeft=10\nFormMainTop=20\nFormMainWidth=900\nFormMainHeight=520")
                                   << QSize(900, 520);
}

// A size saved on a larger screen, or edited by hand, is reduced to the work area with the frame; the
// window then lies on it whole.
void TestMainWindow::savedSizeFitsTheWorkArea() {
    QFETCH(QByteArray, saved);
    QFETCH(QSize, expected);
    fixture.Stop();
    fixture.Start(u'.', English, [&] {
        fixture.Recorder.WorkAreas = {SmallScaledWorkArea};
        fixture.Recorder.FrameMargins = Frame;
        TWindowFixture::WriteSettingsFile("[FormMain]\n" + saved + "\n");
    });
    QCOMPARE(form().size(), expected);
    QVERIFY2(LiesWholeOn(form(), SmallScaledWorkArea),
             qPrintable(QStringLiteral("%1,%2").arg(form().x()).arg(form().y())));
    QVERIFY(form().PanelGraph->width() > 100);
}

void TestMainWindow::everyWindowFitsASmallScaledScreen_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::newRow("English") << English;
    QTest::newRow("German") << German;
}

// On a first start (no settings file) every window of the program lies whole on a small scaled screen,
// and none needs more room than it has: the main window, the settings dialog, the debug window, the
// analysis window and the function dialog.
void TestMainWindow::everyWindowFitsASmallScaledScreen() {
    QFETCH(TLanguage, language);
    fixture.Stop();
    fixture.Start(u'.', language, [&] {
        fixture.Recorder.WorkAreas = {SmallScaledWorkArea};
        fixture.Recorder.FrameMargins = Frame;
    });
    const TFormDebug formDebug(form().windowTitle());
    ShowFormAnalysis(&form());
    TFormFunction formFunction(form());
    const QList<const QWidget *> windows{&form(), FormSettings, &formDebug, FormAnalysis, &formFunction};
    for (const QWidget *window : windows) {
        const QSize needed = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(Frame);
        QVERIFY2(needed.width() <= SmallScaledWorkArea.width() && needed.height() <= SmallScaledWorkArea.height(),
                 qPrintable(window->windowTitle() + QStringLiteral(": %1 × %2").arg(needed.width()).arg(needed.height())));
    }
    for (const QWidget *window : {static_cast<const QWidget *>(&form()), static_cast<const QWidget *>(FormSettings),
                                  static_cast<const QWidget *>(&formDebug), static_cast<const QWidget *>(FormAnalysis)})
        QVERIFY2(LiesWholeOn(*window, SmallScaledWorkArea), qPrintable(window->windowTitle()));
}

void TestMainWindow::analysisWindowOpensBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QPoint>("mainPlace");
    QTest::addColumn<QString>("side");
    QTest::newRow("full HD, main window right") << QRect(0, 0, 1920, 1080) << QPoint(1100, 100) << "left";
    QTest::newRow("full HD, main window left") << QRect(0, 0, 1920, 1080) << QPoint(0, 100) << "right";
    QTest::newRow("small screen: over the graph") << SmallScaledWorkArea << QPoint(0, 0) << "graph";
}

// Without a saved place the analysis window opens beside the main window where there is room, and
// otherwise over its graph: never over the grid.
void TestMainWindow::analysisWindowOpensBesideTheMainWindow() {
    QFETCH(QRect, workArea);
    QFETCH(QPoint, mainPlace);
    QFETCH(QString, side);
    fixture.Stop();
    fixture.Start(u'.', English, [&] {
        fixture.Recorder.WorkAreas = {workArea};
        fixture.Recorder.FrameMargins = Frame;
        TWindowFixture::WriteSettingsFile("[FormMain]\nFormMainLeft=" + QByteArray::number(mainPlace.x()) +
                                          "\nFormMainTop=" + QByteArray::number(mainPlace.y()) + "\n");
    });
    ShowFormAnalysis(&form());
    const QRect analysis(FormAnalysis->pos(), FormAnalysis->size().grownBy(Frame));
    const QRect main(form().pos(), form().size().grownBy(Frame));
    QVERIFY(workArea.contains(analysis));
    const QRect grid(form().StringGridCoefficients->mapToGlobal(QPoint(0, 0)), form().StringGridCoefficients->size());
    QVERIFY2(!analysis.intersects(grid), "over the grid");
    if (side == "left")
        QCOMPARE(analysis.right(), main.left() - 1);
    else if (side == "right")
        QCOMPARE(analysis.left(), main.right() + 1);
    else
        QVERIFY(analysis.intersects(main));
    // Once it was shown, its own place is kept.
    FormAnalysis->move(analysis.topLeft() + QPoint(0, 5));
    FormAnalysis->close();
    fixture.Restart();
    ShowFormAnalysis(&form());
    QCOMPARE(FormAnalysis->pos(), analysis.topLeft() + QPoint(0, 5));
}

// The tests create widgets, so this main provides a full QApplication, unlike the language tests.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
