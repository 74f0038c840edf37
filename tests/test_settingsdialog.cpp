// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the settings dialog on the real main window: staging, the radio groups that follow the
// sample rate, the language list, the colour swatches with the colour dialog, the focus moves, the short
// delay, OK applying in order, Cancel applying nothing, and the position written on every close.
#include "windowsupport.h"

#include "unitmain/window/buttonglyphs.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/graphlayout.h"
#include "unitsettings/engine/settingstexts.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <functional>

using WindowSupport::TWindowFixture;

namespace {
QStringList ItemTexts(const QButtonGroup *group) {
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << group->button(i)->text();
    return texts;
}

// The sample rate in the header of a WAV image.
quint32 WavSampleRate(const QByteArray &image) {
    if (image.size() < 28)
        return 0;
    const auto *bytes = reinterpret_cast<const uchar *>(image.constData());
    return bytes[24] | bytes[25] << 8 | bytes[26] << 16 | quint32(bytes[27]) << 24;
}

TIniFile SettingsFile() {
    TIniFile ini;
    LoadIniFile(Files.IniFileSpec, ini);
    return ini;
}
} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT
private slots:
    // The flag pictures, as the program's start makes them.
    void initTestCase() { InitializeLanguageModule(); }
    void init() { fixture.Start(); }
    void cleanup() { fixture.Stop(); }

    void showsTheProgramState();
    void textsInBothLanguages_data();
    void textsInBothLanguages();
    void sampleRateKeepsFrequencyPosition();
    void germanPickedThenCancel();
    void okWithLanguageUnchanged();
    void okWithNewLanguage();
    void cancelAppliesNothing();
    void swatchFrameAndInnerSquare();
    void sameTitleForBothHarmonicsSwatches();
    void csvSeparatorMovesFocus();
    void okChangesGraphAndTone();
    void okAtZoomedViewKeepsOnlyAFullPeriodTone();
    void spinEditsHoldOddValuesToTheirRange();
    void shortDelayTimer();
    void languageListDrawsFlagAndName();
    void positionWrittenOnEveryClose();
    void positionClampedAtCreation();
    void graphTextSizeStagedAndApplied();
    void errorCurveLikeTheOtherCurves_data();
    void errorCurveLikeTheOtherCurves();

private:
    TFormMain &form() { return *fixture.FormMain; }
    // Opens the dialog with the settings button and runs steps while it is shown; the steps end it with
    // OK or Cancel. A dialog they leave open is cancelled, so that no test can hang.
    void RunSettingsDialog(const std::function<void(TFormSettings &)> &steps) {
        QTimer::singleShot(0, form().SpeedButtonSettings, [&steps] {
            TFormSettings *dialog = FormSettings;
            QVERIFY(dialog && dialog->isVisible());
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            steps(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        form().SpeedButtonSettings->click();
    }
    TWindowFixture fixture;
};

void TestSettingsDialog::showsTheProgramState() {
    Settings.CsvSeparatorCharIndex = 2;
    Settings.InvertMouseWheelFlag = true;
    Settings.AxesWidth = 3;
    Settings.GraphFontBold = true;
    Settings.FunctionColor = 0x123456;
    Settings.SoundFilePlayTime = 4;
    RunSettingsDialog([](TFormSettings &d) {
        // The designed 360 × 526, the box for a projector right of it and the error curve's row, which
        // the analysis module attached, in the line widths and the colours.
        QCOMPARE(d.size(), QSize(360 + 176, 526 + 24));
        QCOMPARE(d.GroupBoxGeneral->geometry(), QRect(4, 2, 352, 98));
        QCOMPARE(d.GroupBoxGraphic->geometry(), QRect(4, 102, 352, 244 + 24));
        QCOMPARE(d.GroupBoxLineWidths->geometry(), QRect(8, 44, 164, 146 + 24));
        QCOMPARE(d.GroupBoxColors->geometry(), QRect(178, 44, 166, 192 + 24));
        QCOMPARE(d.GroupBoxProjector->geometry(), QRect(360, 2, 172, 98));
        QCOMPARE(d.ComboBoxCsvSeparatorChar->currentIndex(), 2);
        QVERIFY(d.CheckBoxInvertMouseWheelFlag->isChecked());
        QVERIFY(d.CheckBoxCsvFilesContainHeaderLineFlag->isChecked());
        QCOMPARE(d.SpinEditAxesWidth->value(), 3);
        QCOMPARE(d.SpinEditMaxHarmonicsGraphCount->maximum(), 10);
        QVERIFY(d.CheckBoxGraphFontBold->isChecked());
        QCOMPARE(d.PanelFunctionColorFrame->Inner->palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));
        QCOMPARE(d.SpinEditSoundFilePlayTime->value(), 4);
        // The defaults: 400 Hz at 40 kHz.
        QCOMPARE(TFormSettings::ItemIndex(d.RadioGroupSampleRateItems), 2);
        QCOMPARE(TFormSettings::ItemIndex(d.RadioGroupFrequencyItems), 1);
        QCOMPARE(ItemTexts(d.RadioGroupSampleRateItems), QStringList({"20 kHz", "22 kHz", "40 kHz", "44 kHz"}));
        QCOMPARE(ItemTexts(d.RadioGroupFrequencyItems), QStringList({"200 Hz", "  400 Hz", "800 Hz", "1600 Hz"}));
        QCOMPARE(d.ComboBoxLanguage->count(), 2);
        QCOMPARE(d.ComboBoxLanguage->itemText(1), QString("Deutsch"));
        QCOMPARE(d.ComboBoxLanguage->currentIndex(), 0);
        QCOMPARE(Staging.NewFunctionColor, TColor(0x123456));
        QCOMPARE(Staging.NewLanguage, English);
        // Every control the user edits can be told apart by name.
        for (QWidget *control : d.findChildren<QWidget *>()) {
            if (qobject_cast<QSpinBox *>(control) || qobject_cast<QComboBox *>(control) ||
                qobject_cast<TColorSwatch *>(control))
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                QVERIFY(!button->text().isEmpty());
        }
        d.BitBtnCancel->click();
    });
}

void TestSettingsDialog::textsInBothLanguages_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("general");
    QTest::addColumn<QString>("firstSeparator");
    QTest::addColumn<QString>("playTime");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("English") << English << " Sinuflex - Settings" << " General " << ";         Semicolon"
                             << "Saved sound file play time in seconds" << "Cancel";
    QTest::newRow("German") << German << " Sinuflex - Einstellungen" << " Allgemein " << ";         Semikolon"
                            << "Abspieldauer der gespeicherten Sound-Dateien in Sekunden" << "Abbrechen";
}

void TestSettingsDialog::textsInBothLanguages() {
    QFETCH(TLanguage, language);
    QFETCH(QString, title);
    QFETCH(QString, general);
    QFETCH(QString, firstSeparator);
    QFETCH(QString, playTime);
    QFETCH(QString, cancel);
    Language = language;
    RunSettingsDialog([&](TFormSettings &d) {
        QCOMPARE(d.windowTitle(), title);
        QCOMPARE(d.GroupBoxGeneral->title(), general);
        QCOMPARE(d.ComboBoxCsvSeparatorChar->itemText(0), firstSeparator);
        QCOMPARE(d.ComboBoxCsvSeparatorChar->count(), 4);
        QCOMPARE(d.LabelSoundFilePlayTime->text(), playTime);
        QCOMPARE(d.BitBtnCancel->text(), cancel);
        QCOMPARE(d.BitBtnOk->text(), QString("&Ok"));
        QCOMPARE(d.BitBtnOk->icon().pixmap(QSize(16, 16), 1.0).toImage(), OkGlyph().pixmap(QSize(16, 16), 1.0).toImage());
        QCOMPARE(d.BitBtnCancel->icon().pixmap(QSize(16, 16), 1.0).toImage(),
                 CancelGlyph().pixmap(QSize(16, 16), 1.0).toImage());
        // Nothing runs into anything else: no control overlaps another of its group, and each stays
        // inside its group.
        for (QWidget *control : d.findChildren<QWidget *>()) {
            if (!control->isVisibleTo(&d) || control->isWindow())
                continue;
            QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(control->objectName()));
            for (QObject *other : control->parentWidget()->children()) {
                auto *sibling = qobject_cast<QWidget *>(other);
                if (sibling && sibling != control && sibling->isVisibleTo(&d) && !sibling->isWindow())
                    QVERIFY2(!control->geometry().intersects(sibling->geometry()),
                             qPrintable(control->metaObject()->className() + QString(" ") +
                                        control->property("text").toString() + " / " +
                                        sibling->property("text").toString()));
            }
        }
        d.BitBtnCancel->click();
    });
}

// 20 kHz with "200 Hz", then 44 kHz: the frequency keeps its place and now means 440 Hz.
void TestSettingsDialog::sampleRateKeepsFrequencyPosition() {
    RunSettingsDialog([](TFormSettings &d) {
        d.RadioGroupSampleRateItems->button(0)->click();
        QCOMPARE(ItemTexts(d.RadioGroupFrequencyItems), QStringList({"100 Hz", "200 Hz", "400 Hz", "800 Hz"}));
        d.RadioGroupFrequencyItems->button(1)->click();
        QCOMPARE(d.RadioGroupFrequencyItems->button(1)->text(), QString("200 Hz"));
        d.RadioGroupSampleRateItems->button(3)->click();
        QCOMPARE(ItemTexts(d.RadioGroupFrequencyItems), QStringList({"220 Hz", "  440 Hz", "880 Hz", "1760 Hz"}));
        QCOMPARE(TFormSettings::ItemIndex(d.RadioGroupFrequencyItems), 1);
        QCOMPARE(Staging.NewSampleRateIndex, 3);
        QCOMPARE(Staging.NewFrequencyIndex, 1);
        // Nothing is applied yet.
        QCOMPARE(Settings.SampleRate, 40000u);
        d.BitBtnOk->click();
    });
    QCOMPARE(Settings.SoundFrequency, 440u);
    QCOMPARE(Settings.SampleRate, 44000u);
    QCOMPARE(WavSampleRate(MemWavFile), 44000u);
}

// Picking German shows the dialog in German at once; Cancel leaves the main window English, and the
// next opening is English again.
void TestSettingsDialog::germanPickedThenCancel() {
    RunSettingsDialog([](TFormSettings &d) {
        d.ComboBoxLanguage->setFocus();
        QTest::keyClick(d.ComboBoxLanguage, Qt::Key_Down);
        QCOMPARE(d.ComboBoxLanguage->currentIndex(), 1);
        QCOMPARE(Staging.NewLanguage, German);
        QCOMPARE(d.windowTitle(), QString(" Sinuflex - Einstellungen"));
        QCOMPARE(d.RadioGroupSampleRate->title(), QString(" Abtastrate "));
        QCOMPARE(d.ComboBoxCsvSeparatorChar->itemText(3), QString("TAB  Tabulatorzeichen"));
        QCOMPARE(QApplication::focusWidget(), d.BitBtnOk);
        QVERIFY(d.TimerShortDelay->isActive());
        d.BitBtnCancel->click();
    });
    QCOMPARE(Language, English);
    QCOMPARE(form().SpeedButtonSettings->toolTip(), QString("Settings"));
    RunSettingsDialog([](TFormSettings &d) {
        QCOMPARE(d.windowTitle(), QString(" Sinuflex - Settings"));
        QCOMPARE(d.ComboBoxLanguage->currentIndex(), 0);
        d.BitBtnCancel->click();
    });
}

// OK with the language unchanged: the main window's texts are not set again, but the harmonics, the
// tone and the graph are recomputed and repainted.
void TestSettingsDialog::okWithLanguageUnchanged() {
    form().SpeedButtonHelp->setToolTip("untouched");
    MemWavFile.clear();
    GraphBitmap.fill(Qt::magenta);
    RunSettingsDialog([](TFormSettings &d) { d.BitBtnOk->click(); });
    QCOMPARE(form().SpeedButtonHelp->toolTip(), QString("untouched"));
    QVERIFY(!MemWavFile.isEmpty());
    QVERIFY(GraphBitmap.pixelColor(0, 0) != QColor(Qt::magenta));
    QCOMPARE(Language, English);
}

void TestSettingsDialog::okWithNewLanguage() {
    RunSettingsDialog([](TFormSettings &d) {
        d.ComboBoxLanguage->setFocus();
        QTest::keyClick(d.ComboBoxLanguage, Qt::Key_Down);
        d.BitBtnOk->click();
    });
    QCOMPARE(Language, German);
    QCOMPARE(form().SpeedButtonSettings->toolTip(), QString("Einstellungen"));
    QCOMPARE(form().PopupMenuItemShowHarmonics->text(), QString("Harmonische anzeigen"));
}

// Esc and the close button drop every staged change, as Cancel does.
void TestSettingsDialog::cancelAppliesNothing() {
    const TSettings before = Settings;
    for (const bool escape : {true, false}) {
        Platform::TUiRecorder &recorder = fixture.Recorder;
        recorder.ColorDialogAnswers << QColor(Qt::red);
        RunSettingsDialog([escape](TFormSettings &d) {
            d.SpinEditAxesWidth->setValue(1);
            d.CheckBoxGridLinesDotted->setChecked(false);
            d.RadioGroupSampleRateItems->button(0)->click();
            QTest::mouseClick(d.PanelAxesColorFrame, Qt::LeftButton);
            QCOMPARE(Staging.NewAxesColor, TColor(0x0000FF));
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(Settings.AxesWidth, before.AxesWidth);
        QCOMPARE(Settings.GridLineDotted, before.GridLineDotted);
        QCOMPARE(Settings.SampleRate, before.SampleRate);
        QCOMPARE(Settings.AxesColor, before.AxesColor);
    }
}

// A press on the black frame and one on the coloured square do the same; a cancelled choice leaves the
// swatch as it was, a confirmed one colours it.
void TestSettingsDialog::swatchFrameAndInnerSquare() {
    Platform::TUiRecorder &recorder = fixture.Recorder;
    recorder.ColorDialogAnswers << std::nullopt << QColor(0x11, 0x22, 0x33);
    RunSettingsDialog([&recorder](TFormSettings &d) {
        TColorSwatch *swatch = d.PanelBackgroundColorFrame;
        QCOMPARE(swatch->size(), QSize(21, 21));
        QCOMPARE(swatch->Inner->geometry(), QRect(2, 2, 17, 17));
        QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(swatch->Inner->palette().color(QPalette::Window), QColor(Qt::white));
        QTest::mouseClick(swatch->Inner, Qt::RightButton, {}, QPoint(8, 8));
        QCOMPARE(recorder.ColorDialogs.size(), 2);
        for (const Platform::TColorDialogRequest &request : recorder.ColorDialogs) {
            QCOMPARE(request.Title, QString("Hintergrund-Farbe"));
            QCOMPARE(request.Color, QColor(Qt::white));
            QCOMPARE(request.CustomColors.size(), 20);
        }
        // ColorB=000080 in $00BBGGRR is dark red; ColorR=F0CAA6 a light blue.
        QCOMPARE(recorder.ColorDialogs[0].CustomColors[1], QColor(0x80, 0, 0));
        QCOMPARE(recorder.ColorDialogs[0].CustomColors[17], QColor(0xA6, 0xCA, 0xF0));
        QCOMPARE(swatch->Inner->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
        QCOMPARE(Staging.NewBackgroundColor, TColor(0x332211));
        // The keyboard reaches the swatch as well.
        swatch->setFocus();
        QTest::keyClick(swatch, Qt::Key_Space);
        QCOMPARE(recorder.ColorDialogs.size(), 3);
        QCOMPARE(recorder.ColorDialogs[2].Color, QColor(0x11, 0x22, 0x33));
        d.BitBtnCancel->click();
    });
}

void TestSettingsDialog::sameTitleForBothHarmonicsSwatches() {
    Platform::TUiRecorder &recorder = fixture.Recorder;
    RunSettingsDialog([](TFormSettings &d) {
        for (TColorSwatch *swatch : {d.PanelAxesColorFrame, d.PanelFunctionColorFrame, d.PanelFourierSeriesColorFrame,
                                     d.PanelHarmonicsColorFrame, d.PanelHighlightedHarmonicColorFrame,
                                     d.PanelGridLineColorFrame, d.PanelBackgroundColorFrame})
            QTest::mouseClick(swatch, Qt::LeftButton);
        d.BitBtnCancel->click();
    });
    QStringList titles;
    for (const Platform::TColorDialogRequest &request : recorder.ColorDialogs)
        titles << request.Title;
    QCOMPARE(titles, QStringList({"Achsen-Farbe", "Funktions-Farbe", "Kurven-Farbe", "Harmonischen-Farbe",
                                  "Harmonischen-Farbe", "Gitterlinien-Farbe", "Hintergrund-Farbe"}));
    // The current colour of each is its staged colour: the highlighted harmonic's red.
    QCOMPARE(recorder.ColorDialogs[4].Color, QColor(Qt::red));
}

void TestSettingsDialog::csvSeparatorMovesFocus() {
    RunSettingsDialog([](TFormSettings &d) {
        d.ComboBoxCsvSeparatorChar->setFocus();
        QTest::keyClick(d.ComboBoxCsvSeparatorChar, Qt::Key_Down);
        QCOMPARE(Staging.NewCsvSeparatorCharIndex, 1);
        QCOMPARE(QApplication::focusWidget(), d.CheckBoxGraphFontBold);
        d.BitBtnOk->click();
    });
    QCOMPARE(Settings.CsvSeparatorCharIndex, 1);
    QCOMPARE(Settings.CsvSeparatorChar, ',');
}

// OK repaints the graph with the new settings and rebuilds the tone at the new sample rate.
void TestSettingsDialog::okChangesGraphAndTone() {
    fixture.Recorder.ColorDialogAnswers << QColor(0x20, 0x40, 0x60);
    const QByteArray toneBefore = MemWavFile;
    RunSettingsDialog([](TFormSettings &d) {
        QTest::mouseClick(d.PanelBackgroundColorFrame, Qt::LeftButton);
        d.RadioGroupSampleRateItems->button(0)->click();
        d.SpinEditMaxHarmonicsGraphCount->setValue(3);
        d.CheckBoxInvertMouseWheelFlag->setChecked(true);
        d.SpinEditSoundFilePlayTime->setValue(9);
        d.BitBtnOk->click();
    });
    QCOMPARE(Settings.BackgroundColor, TColor(0x604020));
    QCOMPARE(GraphBitmap.pixelColor(1, 1), QColor(0x20, 0x40, 0x60));
    QCOMPARE(form().PanelGraph->palette().color(QPalette::Window), QColor(0x20, 0x40, 0x60));
    QCOMPARE(Settings.SampleRate, 20000u);
    QCOMPARE(Settings.SoundFrequency, 200u);
    QCOMPARE(WavSampleRate(MemWavFile), 20000u);
    QVERIFY(MemWavFile != toneBefore);
    QCOMPARE(Settings.MaxHarmonicsGraphCount, 3);
    QCOMPARE(Settings.InvertMouseWheelFlag, true);
    QCOMPARE(Settings.SoundFilePlayTime, std::uint16_t(9));
    QCOMPARE(Samples.HarmonicsGraphCount, GetHarmonicsGraphCount());
}

// At a zoomed view the sample grid holds part of a period: the tone stays the last full-period one while
// the sound parameters stay, and is dropped when they change.
void TestSettingsDialog::okAtZoomedViewKeepsOnlyAFullPeriodTone() {
    form().PopupMenuItemXzoomFactor[2]->trigger();
    QCOMPARE(View.XZoomFactorIndex, 2);
    const QByteArray fullPeriod = MemWavFile;
    QVERIFY(!fullPeriod.isEmpty());
    RunSettingsDialog([](TFormSettings &d) { d.BitBtnOk->click(); });
    QCOMPARE(MemWavFile, fullPeriod);
    RunSettingsDialog([](TFormSettings &d) {
        d.RadioGroupSampleRateItems->button(3)->click();
        d.BitBtnOk->click();
    });
    QVERIFY(MemWavFile.isEmpty());
    form().PopupMenuItemXzoomFactor[1]->trigger();
    QCOMPARE(WavSampleRate(MemWavFile), 44000u);
}

// Values from a hand-edited file that the spin edits cannot show are held to their ranges, and OK
// applies what the dialog showed.
void TestSettingsDialog::spinEditsHoldOddValuesToTheirRange() {
    Settings.AxesWidth = 40;
    Settings.SoundFilePlayTime = 0;
    Settings.MaxHarmonicsGraphCount = 0;
    RunSettingsDialog([](TFormSettings &d) {
        QCOMPARE(d.SpinEditAxesWidth->value(), 3);
        QCOMPARE(Staging.NewAxesWidth, 3);
        QCOMPARE(Staging.NewSoundFilePlayTime, std::uint16_t(1));
        QCOMPARE(Staging.NewMaxHarmonicsGraphCount, 1);
        d.BitBtnOk->click();
    });
    QCOMPARE(Settings.AxesWidth, 3);
    QCOMPARE(Settings.SoundFilePlayTime, std::uint16_t(1));
}

// The short delay fires once, 100 ms after the dialog appears; starting it again while it runs does not
// restart it; the language list losing the focus starts it.
void TestSettingsDialog::shortDelayTimer() {
    RunSettingsDialog([](TFormSettings &d) {
        QTimer *timer = d.TimerShortDelay;
        QCOMPARE(timer->interval(), 100);
        QVERIFY(timer->isSingleShot());
        QVERIFY(timer->isActive());
        QTest::qWait(60);
        const int remaining = timer->remainingTime();
        d.ComboBoxLanguage->setFocus();
        d.BitBtnCancel->setFocus(); // the list loses the focus while the timer runs
        QVERIFY(timer->remainingTime() <= remaining);
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 1000);
        d.ComboBoxLanguage->setFocus();
        d.BitBtnOk->setFocus();
        QVERIFY(timer->isActive());
        d.BitBtnCancel->click();
    });
}

// Each entry: the flag 2 pixels from the left, vertically centred, its silver bottom row left out; the
// language's own name 8 pixels after it.
void TestSettingsDialog::languageListDrawsFlagAndName() {
    QComboBox list;
    for (TLanguage language : {English, German})
        list.addItem(NativeLanguageName[language], LanguageGlyph[language]);
    QImage image(120, 17, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::black);
        ComboBoxLanguageOnDrawItem(painter, list, 1, QRect(0, 0, 120, 17));
    }
    // (0 + 17 + 1 − 16) / 2 = 1: the flag's rows 0 to 15 at y 1 to 16.
    QCOMPARE(image.pixelColor(0, 1), QColor(Qt::white));
    QCOMPARE(image.pixelColor(2, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(2, 1), QColor(Qt::black));
    QCOMPARE(image.pixelColor(17, 7), QColor(Qt::red));
    QCOMPARE(image.pixelColor(2, 12), QColor(0xFF, 0xE0, 0x00));
    QCOMPARE(image.pixelColor(2, 16), QColor(Qt::white)); // the transparent bottom row
    int gapPixels = 0;
    int textPixels = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 18; x < 120; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ++(x < 24 ? gapPixels : textPixels);
    QCOMPARE(gapPixels, 0);
    QVERIFY(textPixels > 20);

    // The dialog's own list draws the same in its edit field.
    RunSettingsDialog([](TFormSettings &d) {
        QCOMPARE(d.ComboBoxLanguage->itemData(0).value<QImage>(), LanguageGlyph[English]);
        const QImage field = d.ComboBoxLanguage->grab().toImage();
        QVERIFY(!field.isNull());
        d.BitBtnCancel->click();
    });
}

// The position goes into the settings file whenever the dialog closes, also after Cancel.
void TestSettingsDialog::positionWrittenOnEveryClose() {
    QPoint position;
    RunSettingsDialog([&position](TFormSettings &d) {
        d.move(345, 234);
        position = d.pos();
        d.BitBtnCancel->click();
    });
    TIniFile ini = SettingsFile();
    QCOMPARE(ini.ReadInteger(u"FormSettings", u"FormSettingsLeft", -1), position.x());
    QCOMPARE(ini.ReadInteger(u"FormSettings", u"FormSettingsTop", -1), position.y());
    QCOMPARE(SettingsDialog.FormSettingsLeft, position.x());
    // The main window's keys are written only when it closes.
    QVERIFY(!ini.SectionExists(u"General"));

    RunSettingsDialog([&position](TFormSettings &d) {
        QCOMPARE(d.pos(), position); // opens where it was left
        d.move(50, 60);
        d.BitBtnOk->click();
    });
    QCOMPARE(SettingsFile().ReadInteger(u"FormSettings", u"FormSettingsLeft", -1), FormSettings->x());
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
}

// A saved position off the work area comes back on it, the whole 536 pixels wide dialog; the dialog
// opens there.
void TestSettingsDialog::positionClampedAtCreation() {
    TIniFile ini;
    ini.WriteInteger(u"FormSettings", u"FormSettingsLeft", 5000);
    ini.WriteInteger(u"FormSettings", u"FormSettingsTop", -40);
    QVERIFY(SaveIniFile(ini, Files.IniFileSpec).Written);
    fixture.Restart(false);
    QCOMPARE(SettingsDialog.FormSettingsLeft, 1920 - 536);
    QCOMPARE(SettingsDialog.FormSettingsTop, 0);
    RunSettingsDialog([](TFormSettings &d) {
        QCOMPARE(d.pos(), QPoint(1920 - 536, 0));
        d.BitBtnCancel->click();
    });
}

// The graph text size: shown from the settings, staged while the dialog is open, applied with OK (the
// graph's labels grow at once), dropped with Cancel; 100 % to 300 %.
void TestSettingsDialog::graphTextSizeStagedAndApplied() {
    const int designedHeight = LastGraphLayout().Texts[GraphTextApproximationError].Height;
    RunSettingsDialog([](TFormSettings &d) {
        QCOMPARE(d.SpinEditGraphTextSize->value(), 100);
        QCOMPARE(d.SpinEditGraphTextSize->minimum(), 100);
        QCOMPARE(d.SpinEditGraphTextSize->maximum(), 300);
        QCOMPARE(d.LabelGraphTextSize->text(), QString("Graph text size"));
        QCOMPARE(d.SpinEditGraphTextSize->accessibleName(), QString("Projector: Graph text size"));
        d.SpinEditGraphTextSize->stepUp();
        QCOMPARE(Staging.NewGraphTextSize, 125);
        d.BitBtnCancel->click();
    });
    QCOMPARE(Settings.GraphTextSize, 100);
    RunSettingsDialog([](TFormSettings &d) {
        d.SpinEditGraphTextSize->setValue(1000);
        QCOMPARE(d.SpinEditGraphTextSize->value(), 300);
        d.SpinEditGraphTextSize->setValue(200);
        d.BitBtnOk->click();
    });
    QCOMPARE(Settings.GraphTextSize, 200);
    QVERIFY(LastGraphLayout().Texts[GraphTextApproximationError].Height >= 2 * designedHeight - 2);
    Language = German;
    RunSettingsDialog([](TFormSettings &d) {
        QCOMPARE(d.LabelGraphTextSize->text(), QString::fromUtf8("Schriftgröße der Grafik"));
        QCOMPARE(d.GroupBoxProjector->title(), QString(" Beamer "));
        QCOMPARE(d.SpinEditGraphTextSize->value(), 200);
        d.BitBtnCancel->click();
    });
}

void TestSettingsDialog::errorCurveLikeTheOtherCurves_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The analysis module's error curve has its width after the designed widths and its colour after the
// designed colours, staged like theirs; OK gives them back to the module, Cancel does not.
void TestSettingsDialog::errorCurveLikeTheOtherCurves() {
    QFETCH(bool, ok);
    Analysis.ErrorCurveWidth = 2;
    fixture.Recorder.ColorDialogAnswers << QColor(0x10, 0x20, 0x30);
    RunSettingsDialog([ok](TFormSettings &d) {
        QCOMPARE(d.AttachedCurveRows.size(), std::size_t(1));
        const TFormSettings::TAttachedCurveRow &row = d.AttachedCurveRows[0];
        QCOMPARE(row.LabelWidth->text(), QString("Error curve"));
        QCOMPARE(row.LabelColor->text(), QString("Error curve"));
        QCOMPARE(row.SpinEditWidth->accessibleName(), QString("Line widths: Error curve"));
        QCOMPARE(row.PanelColorFrame->accessibleName(), QString("Colors: Error curve"));
        // In the rows after the designed ones.
        QCOMPARE(row.SpinEditWidth->y(), d.SpinEditHighlightedHarmonicWidth->y() + 24);
        QCOMPARE(row.PanelColorFrame->y(), d.PanelBackgroundColorFrame->y() + 24);
        QCOMPARE(row.SpinEditWidth->value(), 2);
        QCOMPARE(row.SpinEditWidth->maximum(), MaxCurveWidth);
        QCOMPARE(row.PanelColorFrame->Inner->palette().color(QPalette::Window), QColorOf(DefaultErrorCurveColor));
        row.SpinEditWidth->setValue(4);
        QTest::mouseClick(row.PanelColorFrame, Qt::LeftButton);
        QCOMPARE(row.PanelColorFrame->Inner->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
        (ok ? d.BitBtnOk : d.BitBtnCancel)->click();
    });
    QCOMPARE(fixture.Recorder.ColorDialogs.size(), 1);
    QCOMPARE(fixture.Recorder.ColorDialogs[0].Title, QString("Fehlerkurven-Farbe"));
    QCOMPARE(fixture.Recorder.ColorDialogs[0].Color, QColorOf(DefaultErrorCurveColor));
    QCOMPARE(Analysis.ErrorCurveWidth, ok ? 4 : 2);
    QCOMPARE(Analysis.ErrorCurveColor, ok ? TColor(0x302010) : DefaultErrorCurveColor);
}

QTEST_MAIN(TestSettingsDialog)
#include "test_settingsdialog.moc"
