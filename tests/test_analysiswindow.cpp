// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the window "Spectrum and convergence" and of the graph menu's error curve, on the real
// main window through real events: F3 and the menu item open it, it follows the series, a click on a
// bar selects the cell, the smoothing changes the graph and the WAV bytes (and back), the pictures are
// copied and saved, every control is named in both languages, and everything survives a restart.
#include "windowsupport.h"

#include "unitanalysis/engine/analysispainter.h"
#include "unitanalysis/engine/analysisstate.h"
#include "unitanalysis/engine/analysistexts.h"
#include "unitanalysis/engine/convergence.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/graph.h"
#include "platform/soundplayer.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/texts.h"
#include "unitanalysis/window/unitanalysis.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <cmath>
#include <numbers>

using WindowSupport::TWindowFixture;

Q_DECLARE_METATYPE(TLanguage)

namespace {

struct TRecordingPlayer : Platform::TSoundPlayer {
    QList<QByteArray> Images;
    void PlayLooped(const QByteArray &wavImage) override { Images << QByteArray(wavImage.constData(), wavImage.size()); }
    void Stop() override {}
};

QByteArray ReadAll(const QString &fileSpec) {
    QFile file(fileSpec);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int CountPixels(const QImage &image, const QRect &area, QRgb rgb) {
    int count = 0;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    return count;
}

QRgb RgbOf(TColor color) { return QColorOf(color).rgb(); }

// Chooses the item of an open popup menu once it is shown: the menu's exec() runs its own event loop.
void ChooseInNextPopup(int item) {
    QTimer::singleShot(10, [item] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            ChooseInNextPopup(item);
            return;
        }
        QAction *action = menu->actions().value(item);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    });
}

} // namespace

class TestAnalysisWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void f3OpensTheWindow_data();
    void f3OpensTheWindow();
    void menuItemOpensTheWindow();
    void followsEveryChange();
    void closedWindowComputesNothing();
    void barClickSelectsTheCell();
    void smoothingChangesGraphAndWav();
    void errorCurveInItsColour();
    void itemsNeedTheFunction();
    void picturesAreCopiedAndSaved();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void settingsSurviveARestart();

private:
    TFormMain &form() { return *fixture.FormMain; }
    void openWithF3();
    void openMenu();
    void clickItem(QAction *item);
    void setN(int n);
    void saveWav(const QString &fileSpec);

    TWindowFixture fixture;
    TRecordingPlayer player;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestAnalysisWindow::init() {
    player = {};
    Platform::SetSoundPlayer(&player);
    fixture.Start();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestAnalysisWindow::cleanup() {
    fixture.Stop();
    Platform::SetSoundPlayer(nullptr);
    UserExactFunction.reset();
}

void TestAnalysisWindow::openWithF3() {
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_F3);
    QVERIFY(FormAnalysis);
    QVERIFY(QTest::qWaitForWindowExposed(FormAnalysis));
}

void TestAnalysisWindow::openMenu() {
    QWidget *image = form().ImageGraph;
    const QPoint position(image->width() / 2, image->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, image->mapToGlobal(position));
    QApplication::sendEvent(image, &event);
    QVERIFY(QTest::qWaitForWindowExposed(form().PopupMenuGraph));
}

void TestAnalysisWindow::clickItem(QAction *item) {
    openMenu();
    QMenu *menu = form().PopupMenuGraph;
    QVERIFY(item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

// The highest harmonic as the field applies it (its change handler runs), the field focused.
void TestAnalysisWindow::setN(int n) {
    QSpinBox *spin = form().SpinEditMaxHarmonic;
    spin->setFocus();
    spin->setValue(n);
    QCOMPARE(Coefficients.N, n);
}

void TestAnalysisWindow::saveWav(const QString &fileSpec) {
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{fileSpec, 1};
    QTest::mouseClick(form().SpeedButtonSoundFileSaveAs, Qt::LeftButton);
    QVERIFY(QFile::exists(fileSpec));
}

// ----- opening ---------------------------------------------------------------------------------------

void TestAnalysisWindow::f3OpensTheWindow_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << English << QStringLiteral(" Sinuflex - Spectrum and convergence");
    QTest::newRow("German") << German << QStringLiteral(" Sinuflex - Spektrum und Konvergenz");
}

void TestAnalysisWindow::f3OpensTheWindow() {
    QFETCH(TLanguage, language);
    QFETCH(QString, title);
    fixture.Start(u'.', language);
    // Not created before it is asked for.
    QCOMPARE(FormAnalysis, nullptr);
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(FormAnalysis, nullptr);
    openWithF3();
    QCOMPARE(FormAnalysis->windowTitle(), title);
    QVERIFY(FormAnalysis->isVisible());
    // The main window keeps its value: F3 is not a key of the field.
    QCOMPARE(form().SpinEditMaxHarmonic->value(), 999);
    // Again from the main window: the same window, brought forward.
    TFormAnalysis *first = FormAnalysis;
    QApplication::setActiveWindow(&form());
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_F3);
    QCOMPARE(FormAnalysis, first);
    // Esc closes it; it stays for the next time.
    QTest::keyClick(FormAnalysis, Qt::Key_Escape);
    QVERIFY(!FormAnalysis->isVisible());
    QCOMPARE(FormAnalysis, first);
}

void TestAnalysisWindow::menuItemOpensTheWindow() {
    QCOMPARE(PopupMenuItemSpectrumAndConvergence(form())->shortcut(), QKeySequence(Qt::Key_F3));
    clickItem(PopupMenuItemSpectrumAndConvergence(form()));
    QVERIFY(FormAnalysis);
    QTRY_VERIFY(FormAnalysis->isVisible());
}

// The square wave at N = 999: the true RMS error 0.020132 both as E(N) and as the graph's approximation
// error (Simpson's rule on the graph's samples read 0.037517), the same quantity at zoom factor 1; the
// graph's part of the period only at zoom factor 5. Then each change shows at once, small errors with
// three significant digits.
void TestAnalysisWindow::followsEveryChange() {
    openWithF3();
    TFormAnalysis &a = *FormAnalysis;
    QVERIFY2(a.LabelError->text().startsWith(QStringLiteral("E(999) = 0.020132")), qPrintable(a.LabelError->text()));
    QCOMPARE(a.LabelGraphError->text(), LabelGraphErrorWholePeriodText[English].arg("0.020132", QStringLiteral(u"π/2")));
    QVERIFY(a.LabelSlope->text().startsWith(QStringLiteral("error ~ n^-0.50 (fitted over n = 500..999)")));
    QVERIFY2(a.LabelOvershoot->text().startsWith(QStringLiteral("Overshoot: 8.9")), qPrintable(a.LabelOvershoot->text()));
    View.XZoomFactorIndex = 3;
    ChangeXZoomFactorIndex();
    QCOMPARE(a.LabelGraphError->text(),
             LabelGraphErrorVisiblePartText[English].arg(SignificantNumber(Samples.ApproximationError, 6), QStringLiteral(u"0.4·π")));
    QVERIFY(a.LabelError->text().startsWith(QStringLiteral("E(999) = 0.020132")));
    View.XZoomFactorIndex = 1;
    ChangeXZoomFactorIndex();

    // N typed and stepped down in the main window.
    QApplication::setActiveWindow(&form());
    setN(501);
    QCOMPARE(AnalysisResults.N, 501);
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_Down);
    QCOMPARE(AnalysisResults.N, 499);
    QVERIFY(a.LabelError->text().startsWith(QStringLiteral("E(499) = ")));
    // Another set.
    QTest::mouseClick(form().SpeedButtonTriangle, Qt::LeftButton);
    QVERIFY(a.LabelSlope->text().startsWith(QStringLiteral("error ~ n^-1.50")));
    QVERIFY(a.LabelOvershoot->text().startsWith(QStringLiteral("Overshoot: none")));
    setN(999);
    QVERIFY2(a.LabelError->text().startsWith(QStringLiteral(u"E(999) = 7.40·10⁻⁶: ")), qPrintable(a.LabelError->text()));
    // The user-defined set of typed coefficients has no f.
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    QCOMPARE(a.LabelError->text(), FunctionUnknownText[English]);
    QVERIFY(!AnalysisResults.FunctionKnown);
}

// Hidden, the window is not brought up to date: nothing of it runs on a keystroke.
void TestAnalysisWindow::closedWindowComputesNothing() {
    setN(501);
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_Down);
    QCOMPARE(Coefficients.N, 499);
    QVERIFY(!AnalysisResults.Valid);
    openWithF3();
    QCOMPARE(AnalysisResults.N, 499);
    FormAnalysis->close();
    QApplication::setActiveWindow(&form());
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_Down);
    QCOMPARE(Coefficients.N, 497);
    QCOMPARE(AnalysisResults.N, 499);
}

void TestAnalysisWindow::barClickSelectsTheCell() {
    setN(9);
    openWithF3();
    TAnalysisPicture *spectrum = FormAnalysis->ImageSpectrum;
    const int column = SpectrumColumnOf(3);
    QVERIFY(column > 0);
    QCOMPARE(SpectrumHarmonicAt(column), 3);
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(column, spectrum->height() / 2));
    // b[3] (the square wave has sine terms only): column 2, row 4, in the grid and for the graph.
    QCOMPARE(form().StringGridCoefficients->Col(), 2);
    QCOMPARE(form().StringGridCoefficients->Row(), 4);
    QVERIFY(Editor.HarmonicsColRowValid);
    QCOMPARE(Editor.HarmonicsCol, 2);
    QCOMPARE(Editor.HarmonicsRow, 4);
    // Both pictures show it in the highlight colour.
    const QRgb highlight = RgbOf(Settings.HighlightedHarmonicColor);
    QVERIFY(CountPixels(GraphBitmap, GraphBitmap.rect(), highlight) > 100);
    QVERIFY(CountPixels(SpectrumBitmap, QRect(column - 2, 0, 5, SpectrumBitmap.height()), highlight) > 10);

    // The constant term's bar selects a[0].
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(SpectrumColumnOf(0), spectrum->height() / 2));
    QCOMPARE(form().StringGridCoefficients->Col(), 1);
    QCOMPARE(form().StringGridCoefficients->Row(), 1);

    // Leaving the grid ends the highlight; a click on the current cell's bar brings it back.
    QApplication::setActiveWindow(&form());
    form().StringGridCoefficients->setFocus();
    form().SpinEditMaxHarmonic->setFocus();
    QVERIFY(!Editor.HarmonicsColRowValid);
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(SpectrumColumnOf(0), spectrum->height() / 2));
    QVERIFY(Editor.HarmonicsColRowValid);
    // Left of the bars nothing is selected.
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(2, spectrum->height() / 2));
    QCOMPARE(form().StringGridCoefficients->Row(), 1);
}

// Fejér chosen in the window's list by key: the graph changes and names it, the WAV bytes change; back
// to none, both are the design's again, byte for byte.
void TestAnalysisWindow::smoothingChangesGraphAndWav() {
    setN(9);
    const QImage plainGraph = GraphBitmap.copy();
    saveWav(dir->filePath(QStringLiteral("plain.wav")));
    const QByteArray plainWav = ReadAll(dir->filePath(QStringLiteral("plain.wav")));

    openWithF3();
    QComboBox *list = FormAnalysis->ComboBoxSmoothing;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), 1);
    QCOMPARE(Analysis.Smoothing, SmoothingFejer);
    QVERIFY(GraphBitmap != plainGraph);
    // The note on the error's row, left of the error text.
    const QRect noteRow(0, GraphBitmap.height() - 26, GraphBitmap.width() / 2, 18);
    const QRgb text = RgbOf(Settings.AxesColor);
    QVERIFY(CountPixels(GraphBitmap, noteRow, text) > CountPixels(plainGraph, noteRow, text) + 20);
    QVERIFY(FormAnalysis->LabelError->text().contains(QStringLiteral(u"with Fejér smoothing")));

    FormAnalysis->close();
    QApplication::setActiveWindow(&form());
    saveWav(dir->filePath(QStringLiteral("fejer.wav")));
    const QByteArray fejerWav = ReadAll(dir->filePath(QStringLiteral("fejer.wav")));
    QCOMPARE(fejerWav.size(), plainWav.size());
    QVERIFY(fejerWav != plainWav);

    openWithF3();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(Analysis.Smoothing, SmoothingNone);
    QCOMPARE(GraphBitmap, plainGraph);
    FormAnalysis->close();
    QApplication::setActiveWindow(&form());
    saveWav(dir->filePath(QStringLiteral("again.wav")));
    QCOMPARE(ReadAll(dir->filePath(QStringLiteral("again.wav"))), plainWav);
}

void TestAnalysisWindow::errorCurveInItsColour() {
    setN(5);
    const QRgb color = RgbOf(Analysis.ErrorCurveColor);
    QCOMPARE(CountPixels(GraphBitmap, GraphBitmap.rect(), color), 0);
    clickItem(PopupMenuItemShowErrorCurve(form()));
    QVERIFY(Analysis.ShowErrorCurveFlag);
    QVERIFY(CountPixels(GraphBitmap, GraphBitmap.rect(), color) > 200);
    clickItem(PopupMenuItemShowErrorCurve(form()));
    QCOMPARE(CountPixels(GraphBitmap, GraphBitmap.rect(), color), 0);
}

// The error curve needs f: greyed for the typed user-defined set, keeping their marks, as the designed items do.
void TestAnalysisWindow::itemsNeedTheFunction() {
    clickItem(PopupMenuItemShowErrorCurve(form()));
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    openMenu();
    QVERIFY(!PopupMenuItemShowErrorCurve(form())->isEnabled());
    QVERIFY(PopupMenuItemShowErrorCurve(form())->isChecked());
    QVERIFY(PopupMenuItemSpectrumAndConvergence(form())->isEnabled());
    form().PopupMenuGraph->close();
    QCOMPARE(CountPixels(GraphBitmap, GraphBitmap.rect(), RgbOf(Analysis.ErrorCurveColor)), 0);
    QTest::mouseClick(form().SpeedButtonSawtooth, Qt::LeftButton);
    openMenu();
    QVERIFY(PopupMenuItemShowErrorCurve(form())->isEnabled());
    form().PopupMenuGraph->close();
    QVERIFY(CountPixels(GraphBitmap, GraphBitmap.rect(), RgbOf(Analysis.ErrorCurveColor)) > 200);
}

// Each picture's menu, opened by the context-menu key: copy, and save as the main graph is saved.
void TestAnalysisWindow::picturesAreCopiedAndSaved() {
    openWithF3();
    const QList<std::pair<TAnalysisPicture *, const QImage *>> pictures{
        {FormAnalysis->ImageSpectrum, &SpectrumBitmap},
        {FormAnalysis->ImageConvergence, &ConvergenceBitmap},
        {FormAnalysis->ImageOvershoot, &OvershootBitmap}};
    int index = 0;
    for (const auto &[picture, image] : pictures) {
        QVERIFY(!image->isNull());
        QCOMPARE(image->size(), picture->size());
        const QPoint centre = picture->rect().center();
        ChooseInNextPopup(0);
        QContextMenuEvent copy(QContextMenuEvent::Keyboard, centre, picture->mapToGlobal(centre));
        QApplication::sendEvent(picture, &copy);
        QCOMPARE(fixture.Recorder.ClipboardImages.size(), index + 1);
        QCOMPARE(fixture.Recorder.ClipboardImages.last(), *image);

        const QString spec = dir->filePath(QStringLiteral("picture%1.png").arg(index));
        fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 2};
        ChooseInNextPopup(1);
        QContextMenuEvent save(QContextMenuEvent::Keyboard, centre, picture->mapToGlobal(centre));
        QApplication::sendEvent(picture, &save);
        QCOMPARE(QImage(spec).convertToFormat(QImage::Format_RGB32), image->convertToFormat(QImage::Format_RGB32));
        ++index;
    }
    // The dialog of the graphic, and the next save starts where the last one went.
    const Platform::TFileDialogRequest &last = fixture.Recorder.FileDialogs.last().Request;
    QCOMPARE(last.Title, SaveDialogTitleImgFile[English]);
    QCOMPARE(last.Filter, SaveDialogFilterImgFile[English]);
    QCOMPARE(last.FileName, dir->filePath(QStringLiteral("picture1.png")));
    QCOMPARE(last.FilterIndex, 2);
    // A type the graph cannot be saved as is refused with its message.
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{dir->filePath(QStringLiteral("p.tif")), 1};
    ChooseInNextPopup(1);
    const QPoint centre = FormAnalysis->ImageSpectrum->rect().center();
    QContextMenuEvent save(QContextMenuEvent::Keyboard, centre, FormAnalysis->ImageSpectrum->mapToGlobal(centre));
    QApplication::sendEvent(FormAnalysis->ImageSpectrum, &save);
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("p.tif"))));
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.last().Text, QStringLiteral("Graphics files of the type .tif cannot be saved."));
}

void TestAnalysisWindow::everyControlIsNamed_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::newRow("English") << English;
    QTest::newRow("German") << German;
}

void TestAnalysisWindow::everyControlIsNamed() {
    QFETCH(TLanguage, language);
    fixture.Start(u',', language);
    openWithF3();
    TFormAnalysis &a = *FormAnalysis;
    for (QWidget *control : QList<QWidget *>{a.ComboBoxSmoothing, a.ComboBoxSpectrumView, a.CheckBoxSpectrumDecibel,
                                             a.ImageSpectrum, a.ImageConvergence, a.ImageOvershoot}) {
        QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
        QVERIFY(!control->toolTip().isEmpty());
    }
    QCOMPARE(a.ImageSpectrum->accessibleName(), ImageSpectrumName[language]);
    // The lines of numbers are read out as they stand.
    for (TAnalysisText *line : {a.LabelError, a.LabelGraphError, a.LabelSlope, a.LabelOvershoot}) {
        QVERIFY(!line->text().isEmpty());
        QCOMPARE(line->accessibleName(), line->text());
    }
    QCOMPARE(a.ComboBoxSmoothing->itemText(0), SmoothingName[SmoothingNone][language]);
    QCOMPARE(a.LabelSmoothing->buddy(), a.ComboBoxSmoothing);
    QCOMPARE(PopupMenuItemShowErrorCurve(form())->text(), PopupMenuItemShowErrorCurveCaption[language]);
    QCOMPARE(PopupMenuItemSpectrumAndConvergence(form())->text(), PopupMenuItemSpectrumAndConvergenceCaption[language]);
    // The numbers in the user's decimal format.
    QVERIFY2(a.LabelError->text().startsWith(QStringLiteral("E(999) = 0,020132")), qPrintable(a.LabelError->text()));
    if (language == German)
        QVERIFY(a.LabelError->text().contains(QStringLiteral("nach Parseval")));

    // A language chosen later reaches the window with the next picture.
    const TLanguage other = language == English ? German : English;
    form().ChangeLanguage(other);
    Language = other;
    DrawGraph();
    QCOMPARE(a.ImageSpectrum->accessibleName(), ImageSpectrumName[other]);
    QVERIFY(a.windowTitle().endsWith(FormAnalysisCaption[other]));
}

// Smoothing, spectrum view, error curve and the window's place and size after a restart;
// the module's sections stand after the designed ones.
void TestAnalysisWindow::settingsSurviveARestart() {
    openWithF3();
    TFormAnalysis *a = FormAnalysis;
    a->ComboBoxSmoothing->setCurrentIndex(SmoothingLanczos);
    a->ComboBoxSpectrumView->setCurrentIndex(SpectrumViewPhase);
    a->move(140, 90);
    a->resize(700, 560);
    QApplication::setActiveWindow(&form());
    clickItem(PopupMenuItemShowErrorCurve(form()));
    QCOMPARE(Analysis.Smoothing, SmoothingLanczos);

    fixture.Restart();
    QCOMPARE(Analysis.Smoothing, SmoothingLanczos);
    QCOMPARE(Analysis.SpectrumView, SpectrumViewPhase);
    QVERIFY(Analysis.ShowErrorCurveFlag);
    QVERIFY(PopupMenuItemShowErrorCurve(form())->isChecked());
    // The first picture already smoothed and named so.
    QVERIFY(CountPixels(GraphBitmap, GraphBitmap.rect(), RgbOf(Analysis.ErrorCurveColor)) > 200);
    openWithF3();
    QCOMPARE(FormAnalysis->ComboBoxSmoothing->currentIndex(), int(SmoothingLanczos));
    QCOMPARE(FormAnalysis->ComboBoxSpectrumView->currentIndex(), int(SpectrumViewPhase));
    QCOMPARE(FormAnalysis->pos(), QPoint(140, 90));
    QCOMPARE(FormAnalysis->size(), QSize(700, 560));

    const QByteArray ini = ReadAll(fixture.IniFileSpec());
    QVERIFY(ini.indexOf("[SoundFile]") >= 0);
    QVERIFY(ini.indexOf("[Analysis]") > ini.indexOf("[SoundFile]"));
    QVERIFY(ini.indexOf("[FormAnalysis]") > ini.indexOf("[Analysis]"));
}

QTEST_MAIN(TestAnalysisWindow)
#include "test_analysiswindow.moc"
