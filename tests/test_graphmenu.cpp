// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the graph's popup menu (items, captions, enabling, view switches, zoom steps, copy)
// and of the main window's texts in both languages.
#include "windowsupport.h"

#include "unithearing/window/unithearing.h"

#include "unitmain/window/buttonglyphs.h"
#include "testsupport.h"
#include "unitmain/engine/texts.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QSpinBox>
#include <QStyleHints>
#include <QToolButton>

#include <memory>

using WindowSupport::TWindowFixture;

class TestGraphMenu : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each data row, not just around each test function.
    // A row may therefore leave flags, zoom or language changed without undoing them.
    void init() { fixture.Start(); }
    void cleanup() { fixture.Stop(); }

    void itemsInOrder();
    void captions_data();
    void captions();
    void startsInGerman();
    void enabling_data();
    void enabling();
    void presetShowsElementsAgain();
    void switches_data();
    void switches();
    void zoomSteps_data();
    void zoomSteps();
    void markedZoomStepRecomputes();
    void zoomMarksEqualTheStep_data();
    void zoomMarksEqualTheStep();
    void copyPutsGraphOnClipboard();
    void copyRefusedSaysWhy();
    void rightPressIsTheMenus();
    void restingFingerOpensTheMenu();
    void windowTitle_data();
    void windowTitle();
    void hints_data();
    void hints();
    void foreFactorHintOnlyForUserSet();

private:
    // Looks the window up through the fixture on each call. A test that starts the fixture again,
    // as startsInGerman() does, gets the current window this way, whereas a reference kept from
    // before the restart could be stale.
    TFormMain &form() { return *fixture.FormMain; }
    // The seventeen items in menu order.
    QList<QAction *> items();
    // Opens the menu as a right click on the graph does (which runs the popup handler).
    void openMenu();
    // Opens the menu and clicks the item, as the user does.
    void clickItem(QAction *item);
    // The eighteen controls with hints, in the order the texts are applied.
    QList<QWidget *> hintedControls();
    // One object serves the whole run and is started and stopped around each row. Its Recorder
    // collects the images the program puts on the clipboard, which copyPutsGraphOnClipboard()
    // reads.
    TWindowFixture fixture;
};

QList<QAction *> TestGraphMenu::items() {
    TFormMain &f = form();
    QList<QAction *> list{f.PopupMenuItemCopyGraphic,
                          f.PopupMenuItemSaveGraphic,
                          f.PopupMenuItemSaveFunctionValues,
                          f.PopupMenuItemShowFunction,
                          f.PopupMenuItemShowFourierSeries,
                          f.PopupMenuItemShowHarmonics,
                          f.PopupMenuItemHighlightSelectedHarmonic,
                          f.PopupMenuItemShowApproximationError};
    for (int step = 1; step <= 7; ++step)
        list << f.PopupMenuItemXzoomFactor[step];
    list << PopupMenuItemFunctionFromFormula(f) << PopupMenuItemDrawFunction(f) << PopupMenuItemShowErrorCurve(f)
         << PopupMenuItemSpectrumAndConvergence(f) << PopupMenuItemBuildUp(f) << PopupMenuItemOpenSoundFile(f)
         << PopupMenuItemRecord(f) << f.SpeakerMenu->menuAction();
    return list;
}

void TestGraphMenu::copyRefusedSaysWhy() {
    // A browser may refuse the page its clipboard: the user hears why, in the program's language.
    TellClipboardRefused(QStringLiteral("Write permission denied."));
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text,
             QStringLiteral("The browser did not let Sinuflex copy to the clipboard: Write permission denied."));
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Caption, QStringLiteral("Error"));
}

void TestGraphMenu::rightPressIsTheMenus() {
    // The right press that opens the menu is taken by the graph: a platform that sends a press nobody
    // took on as a click beside every window (the browser's) would close the menu as it opens.
    QWidget *image = form().ImageGraph;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), image->mapToGlobal(QPointF(20, 20)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    press.ignore();
    QApplication::sendEvent(image, &press);
    QVERIFY(press.isAccepted());
}

void TestGraphMenu::restingFingerOpensTheMenu() {
    // Touches find their window by their place on the screen: the window lies on it.
    form().move(0, 0);
    QCoreApplication::processEvents();
    QWidget *image = form().ImageGraph;
    QMenu *menu = form().PopupMenuGraph;
    // A touch screen of the test's own, gone with it.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *screen = device.get();
    const QPoint point(image->width() / 2, image->height() / 3);
    const int hold = QGuiApplication::styleHints()->mousePressAndHoldInterval();

    // A tap is no long press, nor is a finger that moves on.
    QTest::touchEvent(image, screen).press(0, point, image);
    QTest::touchEvent(image, screen).release(0, point, image);
    QTest::qWait(hold + 200);
    QVERIFY(!menu->isVisible());
    QTest::touchEvent(image, screen).press(0, point, image);
    QTest::touchEvent(image, screen).move(0, point + QPoint(40, 0), image);
    QTest::qWait(hold + 200);
    QVERIFY(!menu->isVisible());
    QTest::touchEvent(image, screen).release(0, point + QPoint(40, 0), image);

    // The mouse held down opens nothing: only a finger that rests.
    QTest::mousePress(image, Qt::LeftButton, {}, point);
    QTest::qWait(hold + 200);
    QVERIFY(!menu->isVisible());
    QTest::mouseRelease(image, Qt::LeftButton, {}, point);

    QTest::touchEvent(image, screen).press(0, point, image);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), hold + 2000);
    QTest::touchEvent(image, screen).release(0, point, image);
    menu->hide();
}

// A context menu event is sent by hand because a simulated mouse click does not reliably produce
// one on every platform. sendEvent() delivers it synchronously, so the event can live on the
// stack. A failing QVERIFY here normally leaves only this helper; the calling test goes on, but is
// already marked as failed.
void TestGraphMenu::openMenu() {
    QWidget *image = form().ImageGraph;
    const QPoint position(image->width() / 2, image->height() / 2);
    // The event carries the same point twice, in widget and in screen coordinates. The two must
    // agree, since a handler may use either one to place the menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, image->mapToGlobal(position));
    QApplication::sendEvent(image, &event);
    QVERIFY(QTest::qWaitForWindowExposed(form().PopupMenuGraph));
}

// Clicks at the item's real place in the open menu instead of triggering the action, so a disabled
// or hidden item does not react, just as for the user. The item must belong to this menu;
// otherwise its geometry is empty and the validity check fails before the click.
void TestGraphMenu::clickItem(QAction *item) {
    openMenu();
    QMenu *menu = form().PopupMenuGraph;
    const QRect area = menu->actionGeometry(item);
    QVERIFY(area.isValid());
    QTest::mouseClick(menu, Qt::LeftButton, {}, area.center());
    // Waits for the menu to close, since closing may need the event loop. Without the wait a
    // following openMenu() could meet a menu that is still showing.
    QTRY_VERIFY(!menu->isVisible());
}

QList<QWidget *> TestGraphMenu::hintedControls() {
    TFormMain &f = form();
    return {f.LabelForeFactor,
            f.EditForeFactor,
            f.LabelMaxIndex,
            f.LabelMaxIndexSubscript,
            f.SpeedButtonCoefficientFileOpen,
            f.SpeedButtonCoefficientFileSaveAs,
            f.SpeedButtonCosine,
            f.SpeedButtonSine,
            f.SpeedButtonSineAbsolute,
            f.SpeedButtonTriangle,
            f.SpeedButtonSawtooth,
            f.SpeedButtonSquareWave,
            f.SpeedButtonUserFunction,
            f.SpeedButtonResetFourierCoefficientSetUserFunction,
            f.SpeedButtonHelp,
            f.SpeedButtonSettings,
            f.SpeedButtonSound,
            f.SpeedButtonSoundFileSaveAs};
}

void TestGraphMenu::itemsInOrder() {
    // The designed items first, as designed; after a third separator a function from a formula or a
    // drawing, the error curve, the analysis window, the build-up and a sound as f; after a fourth the
    // speaker button's menu.
    const QList<QAction *> actions = form().PopupMenuGraph->actions();
    QCOMPARE(actions.size(), 27);
    QVERIFY(actions[3]->isSeparator());
    QVERIFY(actions[9]->isSeparator());
    QVERIFY(actions[17]->isSeparator());
    QVERIFY(actions[25]->isSeparator());
    QList<QAction *> withoutSeparators = actions;
    withoutSeparators.removeAt(25);
    withoutSeparators.removeAt(17);
    withoutSeparators.removeAt(9);
    withoutSeparators.removeAt(3);
    QCOMPARE(withoutSeparators, items());
    QCOMPARE(actions.mid(20, 5), (QList<QAction *>{PopupMenuItemShowErrorCurve(form()),
                                                   PopupMenuItemSpectrumAndConvergence(form()), PopupMenuItemBuildUp(form()),
                                                   PopupMenuItemOpenSoundFile(form()), PopupMenuItemRecord(form())}));
    QCOMPARE(actions[26]->menu(), form().SpeakerMenu);

    // The commands show the program's own pictures, drawn when the menu first opens.
    const QIcon glyphs[] = {CopyGraphicGlyph(), SaveGraphicGlyph(), SaveFunctionValuesGlyph()};
    for (int k = 0; k < 3; ++k) {
        QVERIFY(!items()[k]->isCheckable());
        QCOMPARE(items()[k]->icon().pixmap(QSize(16, 16), 1.0).toImage(), glyphs[k].pixmap(QSize(16, 16), 1.0).toImage());
    }
    // The view switches: tags 1..5, each its own group, checked from the flags.
    for (int tag = 1; tag <= 5; ++tag) {
        QAction *item = items()[2 + tag];
        QVERIFY(item->isCheckable());
        QCOMPARE(item->data().toInt(), tag);
        QCOMPARE(item->actionGroup(), nullptr);
        QVERIFY(item->isChecked());
    }
    // The zoom steps: tags 1..7 in one exclusive group, step 1 marked at start.
    for (int step = 1; step <= 7; ++step) {
        QAction *item = items()[7 + step];
        QVERIFY(item->isCheckable());
        QCOMPARE(item->data().toInt(), step);
        QCOMPARE(item->actionGroup(), form().PopupMenuXzoomFactorGroup);
        QCOMPARE(item->isChecked(), step == 1);
    }
    QVERIFY(form().PopupMenuXzoomFactorGroup->isExclusive());
    // A function from a formula or a drawing: two commands after the third separator.
    for (int k = 15; k <= 16; ++k) {
        QVERIFY(!items()[k]->isCheckable());
        QCOMPARE(items()[k]->actionGroup(), nullptr);
    }
}

// The first column is the position in items(). The number in a zoom caption is padded with spaces
// as part of the text: six before one digit, four before two, two before three. Comparison is
// exact, so changing the padding in the program's texts breaks these rows.
void TestGraphMenu::captions_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("copy") << 0 << "Copy graphic" << "Grafik kopieren";
    QTest::newRow("save graphic") << 1 << "Save graphic" << "Grafik speichern";
    QTest::newRow("save values") << 2 << "Save function values" << "Funktionswerte speichern";
    QTest::newRow("f(x)") << 3 << "Show exact function f(x)" << "Exakte Funktion f(x) anzeigen";
    QTest::newRow("s(x)") << 4 << "Show Fourier series s(x)" << "Fourier-Reihe s(x) anzeigen";
    QTest::newRow("harmonics") << 5 << "Show harmonics" << "Harmonische anzeigen";
    QTest::newRow("highlight") << 6 << "Highlight selected harmonic" << "Ausgewählte Harmonische markieren";
    QTest::newRow("error") << 7 << "Show approximation error" << "Approximations-Fehler anzeigen";
    QTest::newRow("zoom 1") << 8 << "x axis zoom factor      1" << "x-Achsen-Zoomfaktor      1";
    QTest::newRow("zoom 2") << 9 << "x axis zoom factor      2" << "x-Achsen-Zoomfaktor      2";
    QTest::newRow("zoom 5") << 10 << "x axis zoom factor      5" << "x-Achsen-Zoomfaktor      5";
    QTest::newRow("zoom 10") << 11 << "x axis zoom factor    10" << "x-Achsen-Zoomfaktor    10";
    QTest::newRow("zoom 20") << 12 << "x axis zoom factor    20" << "x-Achsen-Zoomfaktor    20";
    QTest::newRow("zoom 50") << 13 << "x axis zoom factor    50" << "x-Achsen-Zoomfaktor    50";
    QTest::newRow("zoom 100") << 14 << "x axis zoom factor  100" << "x-Achsen-Zoomfaktor  100";
    QTest::newRow("formula") << 15 << "Function from formula ..." << "Funktion aus Formel ...";
    QTest::newRow("draw") << 16 << "Draw function with the mouse" << "Funktion mit der Maus zeichnen";
}

// German is applied twice to show that repeating a language changes nothing, for example that no
// text is appended to an earlier one. Returning to English shows that the change works in both
// directions.
void TestGraphMenu::captions() {
    QFETCH(int, item);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QAction *action = items()[item];
    QCOMPARE(action->text(), english);
    form().ChangeLanguage(German);
    QCOMPARE(action->text(), german);
    form().ChangeLanguage(German);
    QCOMPARE(action->text(), german);
    form().ChangeLanguage(English);
    QCOMPARE(action->text(), english);
}

// init() has already started the fixture in English; this second start replaces it with a German
// one. Texts are then checked without calling ChangeLanguage(), so the language has to be applied
// during start-up itself.
void TestGraphMenu::startsInGerman() {
    fixture.Start(u'.', German);
    QCOMPARE(form().PopupMenuItemCopyGraphic->text(), QString("Grafik kopieren"));
    QCOMPARE(form().SpeedButtonSettings->toolTip(), QString("Einstellungen"));
    QCOMPARE(form().windowTitle(), QString(" Sinuflex"));
}

// Rows: the set shown, whether "Show harmonics" is cleared first, and the items expected enabled.
void TestGraphMenu::enabling_data() {
    QTest::addColumn<bool>("userDefined");
    QTest::addColumn<bool>("clearHarmonics");
    QTest::addColumn<bool>("functionEnabled");
    QTest::addColumn<bool>("highlightEnabled");
    QTest::newRow("preset") << false << false << true << true;
    QTest::newRow("user-defined") << true << false << false << true;
    QTest::newRow("preset, no harmonics") << false << true << true << false;
    QTest::newRow("user-defined, no harmonics") << true << true << false << false;
}

void TestGraphMenu::enabling() {
    QFETCH(bool, userDefined);
    QFETCH(bool, clearHarmonics);
    QFETCH(bool, functionEnabled);
    QFETCH(bool, highlightEnabled);
    if (userDefined)
        QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    if (clearHarmonics)
        clickItem(form().PopupMenuItemShowHarmonics);
    openMenu();
    form().PopupMenuGraph->hide();

    QCOMPARE(form().PopupMenuItemShowFunction->isEnabled(), functionEnabled);
    QCOMPARE(form().PopupMenuItemShowApproximationError->isEnabled(), functionEnabled);
    QCOMPARE(form().PopupMenuItemHighlightSelectedHarmonic->isEnabled(), highlightEnabled);
    // The error curve needs f as well.
    QCOMPARE(PopupMenuItemShowErrorCurve(form())->isEnabled(), functionEnabled);
    const QList<QAction *> all = items();
    for (QAction *item : all)
        if (item != form().PopupMenuItemShowFunction && item != form().PopupMenuItemShowApproximationError &&
            item != form().PopupMenuItemHighlightSelectedHarmonic && item != PopupMenuItemShowErrorCurve(form()))
            QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    // Greyed items keep their check marks and flags.
    QVERIFY(form().PopupMenuItemShowFunction->isChecked());
    QVERIFY(form().PopupMenuItemShowApproximationError->isChecked());
    QVERIFY(form().PopupMenuItemHighlightSelectedHarmonic->isChecked());
    QVERIFY(View.ShowFunctionFlag && View.ShowApproximationErrorFlag && View.HighlightSelectedHarmonicFlag);
    QCOMPARE(View.ShowHarmonicsFlag, !clearHarmonics);
    QCOMPARE(form().PopupMenuItemShowHarmonics->isChecked(), !clearHarmonics);
}

void TestGraphMenu::presetShowsElementsAgain() {
    // Keeps the start picture, which is the square wave preset. QImage shares its pixels and
    // copies them on write, so later drawing into GraphBitmap does not alter this copy.
    const QImage squareWave = GraphBitmap;
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    // The menu is opened while the user-defined set is shown so that the items really become
    // disabled. Only then does returning to the preset show that the disabled state did not stay
    // behind in the drawing.
    openMenu();
    form().PopupMenuGraph->hide();
    QVERIFY(!form().PopupMenuItemShowFunction->isEnabled());
    QTest::mouseClick(form().SpeedButtonSquareWave, Qt::LeftButton);
    // The picture of the preset comes back with f(x) and the error, without touching the menu.
    QCOMPARE(GraphBitmap, squareWave);
    // Enabling is refreshed when the menu opens, so it has to be opened again before the items are
    // read.
    openMenu();
    form().PopupMenuGraph->hide();
    QVERIFY(form().PopupMenuItemShowFunction->isEnabled());
    QVERIFY(form().PopupMenuItemShowApproximationError->isEnabled());
}

void TestGraphMenu::switches_data() {
    QTest::addColumn<int>("tag");
    QTest::newRow("f(x)") << 1;
    QTest::newRow("s(x)") << 2;
    QTest::newRow("harmonics") << 3;
    QTest::newRow("highlight") << 4;
    QTest::newRow("error") << 5;
}

// Each switch stores its check mark in its flag and repaints; switching back gives the first picture.
void TestGraphMenu::switches() {
    QFETCH(int, tag);
    // The square wave up to harmonic 5 draws its three harmonics; b[1] is the selected cell.
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 5);
    // Selects a cell that belongs to a drawn harmonic, since the highlight switch can only change
    // the picture if there is something to highlight. The redraw must come afterwards, or the
    // reference image would lack the highlight and the final comparison would fail.
    Editor.HarmonicsCol = 2;
    Editor.HarmonicsRow = 2;
    Editor.HarmonicsColRowValid = true;
    DrawGraph();
    const QImage before = GraphBitmap;
    const auto yBefore = Samples.YFlt;

    // The empty first entry lets the tag serve directly as the index, so the loop over the flags
    // starts at 1 and never dereferences it.
    bool *const flags[] = {nullptr,
                           &View.ShowFunctionFlag,
                           &View.ShowFourierSeriesFlag,
                           &View.ShowHarmonicsFlag,
                           &View.HighlightSelectedHarmonicFlag,
                           &View.ShowApproximationErrorFlag};
    QAction *item = items()[2 + tag];
    clickItem(item);
    QVERIFY(!item->isChecked());
    // Exactly one flag may change. For tag 3 the harmonics flag must be false while 1, 2, 4 and 5
    // remain true, which also catches an item wired to the wrong flag.
    for (int other = 1; other <= 5; ++other)
        QCOMPARE(*flags[other], other != tag);
    QVERIFY(GraphBitmap != before);
    QVERIFY(Samples.YFlt == yBefore); // nothing recomputed

    clickItem(item);
    QVERIFY(item->isChecked());
    QVERIFY(*flags[tag]);
    QCOMPARE(GraphBitmap, before);
}

void TestGraphMenu::zoomSteps_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1 << 1.0;
    QTest::newRow("2") << 2 << 2.0;
    QTest::newRow("5") << 3 << 5.0;
    QTest::newRow("10") << 4 << 10.0;
    QTest::newRow("20") << 5 << 20.0;
    QTest::newRow("50") << 6 << 50.0;
    QTest::newRow("100") << 7 << 100.0;
}

void TestGraphMenu::zoomSteps() {
    QFETCH(int, step);
    QFETCH(double, factor);
    // Start from the other end so that every row changes the step.
    const int from = step == 7 ? 1 : 7;
    clickItem(form().PopupMenuItemXzoomFactor[from]);
    const QImage before = GraphBitmap;

    clickItem(form().PopupMenuItemXzoomFactor[step]);
    QCOMPARE(View.XZoomFactorIndex, step);
    QCOMPARE(Samples.XZoomFactor, factor);
    for (int other = 1; other <= 7; ++other)
        QCOMPARE(form().PopupMenuItemXzoomFactor[other]->isChecked(), other == step);
    // Sound plays only over the full period.
    QCOMPARE(form().SpeedButtonSound->isEnabled(), step == 1);
    QVERIFY(GraphBitmap != before);
}

// Clicking the checked item of an exclusive group leaves it checked and emits no toggled signal,
// only triggered. The factor and an axis label are spoiled in between, so the second click passes
// only if it recomputes them although the mark does not change.
void TestGraphMenu::markedZoomStepRecomputes() {
    clickItem(form().PopupMenuItemXzoomFactor[3]);
    Samples.XZoomFactor = 0;
    Geometry.XAxisLabel[1].clear();
    clickItem(form().PopupMenuItemXzoomFactor[3]);
    QVERIFY(form().PopupMenuItemXzoomFactor[3]->isChecked());
    QCOMPARE(Samples.XZoomFactor, 5.0);
    QCOMPARE(Geometry.XAxisLabel[1], QString("0.1·π"));
}

void TestGraphMenu::zoomMarksEqualTheStep_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("applied");
    QTest::newRow("0 becomes 1") << 0 << 1;
    QTest::newRow("8 becomes 1") << 8 << 1;
    QTest::newRow("-3 becomes 1") << -3 << 1;
    QTest::newRow("100 becomes 1") << 100 << 1;
    QTest::newRow("2 stays") << 2 << 2;
    QTest::newRow("7 stays") << 7 << 7;
}

// A step outside 1..7 (a hand-edited settings file) is replaced by step 1 when it is applied; the menu
// marks the step in force, exactly one item, at start and after every change.
void TestGraphMenu::zoomMarksEqualTheStep() {
    QFETCH(int, step);
    QFETCH(int, applied);
    // Reads each item's own mark instead of asking the group for its checked action, so no mark or
    // several marks would show up as a list of the wrong length.
    auto marked = [this] {
        QList<int> steps;
        for (int s = 1; s <= 7; ++s)
            if (form().PopupMenuItemXzoomFactor[s]->isChecked())
                steps << s;
        return steps;
    };
    QCOMPARE(marked(), QList<int>{View.XZoomFactorIndex});
    // Step 3 is not the applied value of any row. The mark therefore has to move each time, and a
    // menu that ignored the direct change below would be noticed.
    clickItem(form().PopupMenuItemXzoomFactor[3]);
    QCOMPARE(marked(), QList<int>{3});

    // Writes the index past the menu, which could only offer 1 to 7, and then applies it. With 8,
    // the index must read 1 afterwards, item 1 alone must be marked and sound must be enabled;
    // with 7, the value stays and sound is disabled.
    View.XZoomFactorIndex = step;
    ChangeXZoomFactorIndex();
    QCOMPARE(View.XZoomFactorIndex, applied);
    QCOMPARE(marked(), QList<int>{applied});
    QCOMPARE(form().SpeedButtonSound->isEnabled(), applied == 1);
}

// Exactly one image must arrive, at full picture size and equal to the graph. Hiding the Fourier
// series then forces a different picture; the last comparison confirms that it did change, without
// which the unchanged copy would prove nothing.
void TestGraphMenu::copyPutsGraphOnClipboard() {
    clickItem(form().PopupMenuItemCopyGraphic);
    QCOMPARE(fixture.Recorder.ClipboardImages.size(), 1);
    const QImage copied = fixture.Recorder.ClipboardImages.front();
    QCOMPARE(copied.size(), QSize(Geometry.PictureWidth, Geometry.PictureHeight));
    QCOMPARE(copied, GraphBitmap);
    // A later repaint leaves the copy as it was.
    clickItem(form().PopupMenuItemShowFourierSeries);
    QCOMPARE(fixture.Recorder.ClipboardImages.front(), copied);
    QVERIFY(copied != GraphBitmap);
}

// Rows: the set shown, whether a coefficient file is loaded, the language applied, the title.
void TestGraphMenu::windowTitle_data() {
    QTest::addColumn<bool>("userDefined");
    QTest::addColumn<bool>("fileLoaded");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("userSetName");
    QTest::newRow("preset, no file, English") << false << false << int(English) << " Sinuflex" << "";
    QTest::newRow("preset, no file, German") << false << false << int(German) << " Sinuflex" << "";
    QTest::newRow("user, no file, German") << true << false << int(German) << " Sinuflex" << "";
    QTest::newRow("user, file, German") << true << true << int(German) << " Sinuflex - Wellen.csv" << "Wellen.csv";
    QTest::newRow("preset, file, German") << false << true << int(German) << " Sinuflex - Rechteck" << "Wellen.csv";
    QTest::newRow("preset, file, English") << false << true << int(English) << " Sinuflex - Square Wave"
                                           << "Wellen.csv";
}

void TestGraphMenu::windowTitle() {
    QFETCH(bool, userDefined);
    QFETCH(bool, fileLoaded);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, userSetName);
    if (userDefined)
        QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    // The file state is set directly, so no real file is needed. Name and extension are kept apart
    // and must be joined without an extra dot, as the extension already brings one: Wellen and
    // .csv become Wellen.csv.
    Coefficients.FourierCoefficientSetFileLoaded = fileLoaded;
    Files.FourierCoefficientSetFile.Name = "Wellen";
    Files.FourierCoefficientSetFile.Ext = ".csv";
    // A marker goes into the language that is not applied. If ChangeLanguage() wrote both names,
    // the marker would be overwritten and the later comparison would fail.
    const TLanguage other = language == English ? German : English;
    FourierCoefficientSetName[FourierCoefficientSetUserFunction][other] = "old.csv";

    // The call takes its language as an argument and must not store it in the global Language. In
    // the German rows the window is therefore German while Language still reads English.
    form().ChangeLanguage(TLanguage(language));
    QCOMPARE(form().windowTitle(), title);
    QCOMPARE(FourierCoefficientSetName[FourierCoefficientSetUserFunction][TLanguage(language)], userSetName);
    // The other language's name and the current language stay as they were.
    QCOMPARE(FourierCoefficientSetName[FourierCoefficientSetUserFunction][other], QString("old.csv"));
    QCOMPARE(Language, English);
    // No display name, which Qt would append to the title (the title as an X server shows it is
    // checked in test_windowtitle).
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
}

// The first column is the position in hintedControls(), 0 to 17. Inserting a control there means
// renumbering the rows that follow.
void TestGraphMenu::hints_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("LabelForeFactor") << 0 << "Forefactor" << "Vorfaktor";
    QTest::newRow("EditForeFactor") << 1 << "User-defined forefactor" << "Benutzerdefinierter Vorfaktor";
    QTest::newRow("LabelMaxIndex") << 2 << "highest harmonic" << "höchste Harmonische";
    QTest::newRow("LabelMaxIndexSubscript") << 3 << "highest harmonic" << "höchste Harmonische";
    QTest::newRow("CoefficientFileOpen") << 4 << "Load Fourier coefficient file" << "Fourierkoeffizenten-Datei laden";
    QTest::newRow("CoefficientFileSaveAs") << 5 << "Save Fourier coefficients to file"
                                           << "Fourierkoeffizenten-Datei speichern";
    QTest::newRow("Cosine") << 6 << "Cosine" << "Kosinus";
    QTest::newRow("Sine") << 7 << "Sine" << "Sinus";
    QTest::newRow("SineAbsolute") << 8 << "Sine absolute" << "Sinus Betrag";
    QTest::newRow("Triangle") << 9 << "Triangle" << "Dreieck";
    QTest::newRow("Sawtooth") << 10 << "Sawtooth" << "Sägezahn";
    QTest::newRow("SquareWave") << 11 << "Square wave" << "Rechteck";
    QTest::newRow("UserFunction") << 12 << "User-defined" << "Benutzerderfiniert";
    QTest::newRow("Reset") << 13 << "Reset all user-defined Fourier coefficients to 0.00"
                           << "Alle benutzerdefinierten Fourier-Koeffizienten auf 0.00 zurücksetzen";
    QTest::newRow("Help") << 14 << "Help (F1)" << "Hilfe (F1)";
    QTest::newRow("Settings") << 15 << "Settings" << "Einstellungen";
    QTest::newRow("Sound") << 16 << "Play the Fourier series function as sound"
                           << "Die Fourierreihen-Funktion als Sound abspielen";
    QTest::newRow("SoundFileSaveAs") << 17 << "Save sound file" << "Sound-Datei speichern";
}

// With the user-defined set shown, where the fore-factor field shows its hint too.
void TestGraphMenu::hints() {
    QFETCH(int, control);
    QFETCH(QString, english);
    QFETCH(QString, german);
    // Needed for row 1: the fore-factor field has a hint only while the user-defined set is shown,
    // and the window starts with a preset.
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    QWidget *widget = hintedControls()[control];
    QCOMPARE(widget->toolTip(), english);
    form().ChangeLanguage(German);
    QCOMPARE(widget->toolTip(), german);
    form().ChangeLanguage(German);
    QCOMPARE(widget->toolTip(), german);
    form().ChangeLanguage(English);
    QCOMPARE(widget->toolTip(), english);
    // Neither the spin edit nor the grid gets a hint.
    QVERIFY(form().SpinEditMaxHarmonic->toolTip().isEmpty());
    QVERIFY(form().StringGridCoefficients->toolTip().isEmpty());
}

// A preset's fore factor is fixed and has no hint, in either language.
void TestGraphMenu::foreFactorHintOnlyForUserSet() {
    QVERIFY(form().EditForeFactor->toolTip().isEmpty());
    form().ChangeLanguage(German);
    QVERIFY(form().EditForeFactor->toolTip().isEmpty());
}

// Supplies main() with an application object and runs the private slots in the order they are
// declared. The include that follows is needed because a class with Q_OBJECT is defined in this
// source file, so its generated code has to be compiled here.
QTEST_MAIN(TestGraphMenu)
#include "test_graphmenu.moc"
