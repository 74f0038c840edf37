// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the hearing module on the real main window through real events: the speaker button's
// menu (its choices, greyed while they cannot play, the residual's tone, Ctrl+B's comparison, the
// volume dialog), the build-up (F4, its steps, Space, Esc), a sound file through the open dialog and a
// recording through a stand-in recorder into the sound dialog and the user-defined set, every bad sound
// told, every control named in both languages, and the choices kept over a restart.
#include "windowsupport.h"
#include "testsupport.h"

#include "unithearing/engine/hearingextension.h"
#include "unithearing/engine/hearingtexts.h"
#include "unithearing/window/unithearing.h"
#include "platform/soundinput.h"
#include "platform/soundplayer.h"
#include "unitmain/engine/sound.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <cmath>
#include <numbers>

using WindowSupport::TWindowFixture;

Q_DECLARE_METATYPE(TLanguage)

namespace {

// A recorder that answers as it is told: a tone of the given frequency, or a failure.
struct TStandInRecorder final : Platform::TSoundRecorder {
    double Frequency = 220;
    QString Failure;
    bool Recording = false;
    int Started = 0;
    void Start(int milliseconds) override {
        ++Started;
        Recording = true;
        QTimer::singleShot(0, [this, milliseconds] {
            if (!Recording)
                return;
            Recording = false;
            if (!Failure.isEmpty()) {
                OnFailed(Failure);
                return;
            }
            Platform::TMonoSound sound;
            sound.SampleRate = 48000;
            sound.Channels = 1;
            const int count = 48 * milliseconds;
            for (int i = 0; i < count; ++i)
                sound.Samples.push_back(float(0.4 * std::sin(2 * std::numbers::pi * Frequency * i / 48000.0) +
                                              0.2 * std::sin(4 * std::numbers::pi * Frequency * i / 48000.0)));
            if (OnLevel)
                OnLevel(0.6);
            OnFinished(sound);
        });
    }
    void Stop() override {}
    void Cancel() override { Recording = false; }
    bool IsRecording() const override { return Recording; }
};

// A WAV file of a tone, 16-bit mono, through the program's own WAV writer.
QString WriteTone(const QString &spec, double frequency, int rate, double seconds) {
    TWavFileSamples samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = {std::sin(2 * std::numbers::pi * frequency * double(i) / rate) +
                          0.3 * std::sin(6 * std::numbers::pi * frequency * double(i) / rate),
                      0, 0, 0};
    QByteArray image;
    SamplesToMemWavFile(samples, std::uint32_t(samples.size()), Mono, std::uint32_t(rate), 16, image);
    QFile file(spec);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return {};
    return spec;
}

} // namespace

class TestHearingWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void speakerMenu_data();
    void speakerMenu();
    void residualFromTheSpeakerMenu();
    void comparisonWithCtrlB();
    void volumeDialogAndRestart();
    void buildUp();
    void soundFileBecomesTheSet();
    void badSoundFilesAreTold_data();
    void badSoundFilesAreTold();
    void recording_data();
    void recording();

private:
    TFormMain &form() { return *fixture.FormMain; }
    void clickSpeakerItem(QAction *item);
    TWindowFixture fixture;
    TestSupport::TRecordingPlayer player;
    TStandInRecorder recorder;
    Platform::TWavFileDecoder decoder;
    QTemporaryDir folder;
};

void TestHearingWindow::init() {
    player = {};
    recorder.Failure.clear();
    recorder.Started = 0;
    Platform::SetSoundPlayer(&player);
    Platform::SetSoundRecorder(&recorder);
    Platform::SetSoundFileDecoder(&decoder);
    fixture.Start();
}

void TestHearingWindow::cleanup() {
    delete FormSound;
    fixture.Stop();
    Platform::SetSoundPlayer(nullptr);
    Platform::SetSoundRecorder(nullptr);
    Platform::SetSoundFileDecoder(nullptr);
}

// Opens the speaker button's menu with a right click on the button, and chooses the item.
void TestHearingWindow::clickSpeakerItem(QAction *item) {
    QApplication::setActiveWindow(&form());
    QToolButton *button = form().SpeedButtonSound;
    const QPoint centre = button->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, button->mapToGlobal(centre));
    QApplication::sendEvent(button, &event);
    QMenu *menu = form().SpeakerMenu;
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

void TestHearingWindow::speakerMenu_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::newRow("English") << English;
    QTest::newRow("German") << German;
}

// The speaker button carries the menu; its choices are radio items in their order, the partial sum
// marked as designed, those that cannot play greyed; everything named in the window's language.
void TestHearingWindow::speakerMenu() {
    QFETCH(TLanguage, language);
    fixture.Start(language == German ? u',' : u'.', language);
    TFormMain &f = form();
    QCOMPARE(f.SpeedButtonSound->menu(), f.SpeakerMenu);
    QCOMPARE(f.SpeakerMenu->title(), SpeakerMenuName[language]);
    QCOMPARE(f.SpeakerMenu->accessibleName(), SpeakerMenuName[language]);
    QVERIFY(!f.SpeakerMenu->accessibleDescription().isEmpty());
    for (int k = 0; k < SpeakerPlaysCount; ++k) {
        QAction *item = SpeakerMenuItemPlays(f, TSpeakerPlays(k));
        QCOMPARE(item->text(), SpeakerPlaysCaption[k][language]);
        QVERIFY(item->isCheckable());
    }
    QCOMPARE(SpeakerMenuItemCompare(f)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    QCOMPARE(SpeakerMenuItemVolume(f)->text(), MenuItemVolumeCaption[language]);
    QCOMPARE(PopupMenuItemBuildUp(f)->text(), PopupMenuItemBuildUpCaption[language]);
    QCOMPARE(PopupMenuItemBuildUp(f)->shortcut(), QKeySequence(Qt::Key_F4));
    QCOMPARE(PopupMenuItemOpenSoundFile(f)->text(), PopupMenuItemOpenSoundFileCaption[language]);
    QCOMPARE(PopupMenuItemRecord(f)->text(), PopupMenuItemRecordCaption[language]);

    // The square wave, no cell selected yet: the harmonic choices and the recorded sound are greyed.
    emit f.SpeakerMenu->aboutToShow();
    QVERIFY(SpeakerMenuItemPlays(f, SpeakerPlaysPartialSum)->isChecked());
    QVERIFY(SpeakerMenuItemPlays(f, SpeakerPlaysFunction)->isEnabled());
    QVERIFY(SpeakerMenuItemPlays(f, SpeakerPlaysResidual)->isEnabled());
    QVERIFY(!SpeakerMenuItemPlays(f, SpeakerPlaysRecording)->isEnabled());
    f.SelectHarmonicCell(2, 4);
    emit f.SpeakerMenu->aboutToShow();
    QVERIFY(SpeakerMenuItemPlays(f, SpeakerPlaysSelectedHarmonic)->isEnabled());
    // The typed user-defined set has no f.
    QTest::mouseClick(f.SpeedButtonUserFunction, Qt::LeftButton);
    emit f.SpeakerMenu->aboutToShow();
    QVERIFY(!SpeakerMenuItemPlays(f, SpeakerPlaysFunction)->isEnabled());
    QVERIFY(!SpeakerMenuItemPlays(f, SpeakerPlaysResidual)->isEnabled());
}

// Chosen in the speaker menu, the residual plays: the square wave at N = 1, f − (4/π) sin x, each sample
// the sum of its ten grid values, the loudest at ±32767. The save button still writes the sum.
void TestHearingWindow::residualFromTheSpeakerMenu() {
    form().SpinEditMaxHarmonic->setValue(1);
    clickSpeakerItem(SpeakerMenuItemPlays(form(), SpeakerPlaysResidual));
    QCOMPARE(Hearing.SpeakerPlays, SpeakerPlaysResidual);
    QVERIFY(SpeakerMenuItemPlays(form(), SpeakerPlaysResidual)->isChecked());
    QVERIFY(!SpeakerMenuItemPlays(form(), SpeakerPlaysPartialSum)->isChecked());
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(View.SoundOn);
    const QByteArray image = player.Played.last();
    const int numSamples = int(Settings.SampleRate / Settings.SoundFrequency);
    const int perSample = NumFunctionValues / numSamples;
    std::vector<double> sums(static_cast<std::size_t>(numSamples));
    double loudest = 0;
    for (int s = 0; s < numSamples; ++s) {
        for (int i = s * perSample; i < (s + 1) * perSample; ++i) {
            const double x = i * 2 * std::numbers::pi / NumFunctionValues;
            sums[std::size_t(s)] += (x <= std::numbers::pi ? 1 : -1) - 4 / std::numbers::pi * std::sin(x);
        }
        loudest = std::max(loudest, std::abs(sums[std::size_t(s)]));
    }
    for (int s = 0; s < numSamples; ++s) {
        const int sample = qFromLittleEndian<qint16>(image.constData() + WavFileHeaderSize + 2 * s);
        QVERIFY2(std::abs(sample - 32767 * sums[std::size_t(s)] / loudest) <= 1.0, qPrintable(QString::number(s)));
    }
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    const QString wav = folder.filePath(QStringLiteral("saved.wav"));
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{wav, 1};
    QTest::mouseClick(form().SpeedButtonSoundFileSaveAs, Qt::LeftButton);
    QFile file(wav);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().mid(WavFileHeaderSize).startsWith(MemWavFile.mid(WavFileHeaderSize)));
    QVERIFY(MemWavFile != image);
}

// Ctrl+B switches between the choice and the partial sum on the running output, marked in the menu;
// selecting another harmonic changes the tone of "Selected harmonic alone" at once.
void TestHearingWindow::comparisonWithCtrlB() {
    form().SpinEditMaxHarmonic->setValue(9);
    form().SelectHarmonicCell(2, 4);
    clickSpeakerItem(SpeakerMenuItemPlays(form(), SpeakerPlaysSelectedHarmonic));
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    const QByteArray harmonic = player.Played.last();
    QVERIFY(harmonic != MemWavFile);
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(ComparingWithPartialSum);
    QCOMPARE(player.Replaced.last(), MemWavFile);
    emit form().SpeakerMenu->aboutToShow();
    QVERIFY(SpeakerMenuItemCompare(form())->isChecked());
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!ComparingWithPartialSum);
    QCOMPARE(player.Replaced.last(), harmonic);
    QCOMPARE(player.Played.size(), 1); // never restarted
    const int glides = int(player.Replaced.size());
    form().SelectHarmonicCell(2, 6);
    QCOMPARE(int(player.Replaced.size()), glides + 1);
    QVERIFY(player.Replaced.last() != harmonic);
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
}

// The volume dialog: the slider and the field go together, the player hears the factor at once; the
// choice and the volume come back after a restart.
void TestHearingWindow::volumeDialogAndRestart() {
    clickSpeakerItem(SpeakerMenuItemPlays(form(), SpeakerPlaysFunction));
    clickSpeakerItem(SpeakerMenuItemVolume(form()));
    auto *dialog = form().findChild<TFormVolume *>();
    QVERIFY(dialog);
    QVERIFY(dialog->windowTitle().endsWith(FormVolumeCaption[English]));
    for (QWidget *control : {static_cast<QWidget *>(dialog->SliderVolume), static_cast<QWidget *>(dialog->SpinVolume),
                             static_cast<QWidget *>(dialog->SpinBuildUpRate)}) {
        QVERIFY(!control->accessibleName().isEmpty());
        QVERIFY(!control->accessibleDescription().isEmpty());
        QVERIFY(control->focusPolicy() & Qt::TabFocus);
    }
    QCOMPARE(dialog->SliderVolume->value(), 100);
    dialog->SliderVolume->setFocus();
    QTest::keyClick(dialog->SliderVolume, Qt::Key_PageDown);
    QCOMPARE(dialog->SpinVolume->value(), 90);
    QCOMPARE(Hearing.Volume, 90);
    QCOMPARE(player.Volume, 0.9 * 0.9 * 0.9);
    dialog->SpinBuildUpRate->setValue(9);
    QCOMPARE(Hearing.BuildUpRate, 9);
    dialog->close();

    fixture.Restart();
    QCOMPARE(Hearing.SpeakerPlays, SpeakerPlaysFunction);
    QCOMPARE(Hearing.Volume, 90);
    QCOMPARE(Hearing.BuildUpRate, 9);
    emit form().SpeakerMenu->aboutToShow();
    QVERIFY(SpeakerMenuItemPlays(form(), SpeakerPlaysFunction)->isChecked());
}

// F4 runs N from 1 up to where it was, the grid and the graph following each step and the tone gliding;
// Space pauses, Esc ends it at the start's N; a finished build-up stands at that N.
void TestHearingWindow::buildUp() {
    Hearing.BuildUpRate = 10;
    QSpinBox *spin = form().SpinEditMaxHarmonic;
    spin->setFocus();
    spin->setValue(15);
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QTest::keyClick(spin, Qt::Key_F4);
    QVERIFY(BuildUp.Running);
    QCOMPARE(Coefficients.N, 1);
    QTRY_VERIFY(Coefficients.N >= 5);
    QVERIFY(!player.Replaced.isEmpty()); // the tone glides from step to step
    QTest::keyClick(spin, Qt::Key_Space);
    QVERIFY(BuildUp.Paused);
    const int paused = Coefficients.N;
    QTest::qWait(350);
    QCOMPARE(Coefficients.N, paused);
    QTest::keyClick(spin, Qt::Key_Space);
    QTest::keyClick(spin, Qt::Key_Escape);
    QVERIFY(!BuildUp.Running);
    QCOMPARE(Coefficients.N, 15);
    QCOMPARE(spin->value(), 15);
    // Space is the field's own again.
    QTest::keyClick(spin, Qt::Key_Space);
    QVERIFY(!BuildUp.Running);
    // To the end: the square wave passes only its odd harmonics.
    QList<int> seen;
    QTest::keyClick(spin, Qt::Key_F4);
    QTRY_VERIFY_WITH_TIMEOUT((seen << Coefficients.N, !BuildUp.Running), 5000);
    QCOMPARE(Coefficients.N, 15);
    for (int n : seen)
        QVERIFY2(n % 2 == 1, qPrintable(QString::number(n)));
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
}

// A sound file through the open dialog: the sound dialog shows what it found, OK makes the set named
// after the file, f drawn with the series; the speaker plays at the file's pitch; the set saves as a
// coefficient file.
void TestHearingWindow::soundFileBecomesTheSet() {
    const QString spec = WriteTone(folder.filePath(QStringLiteral("flute.wav")), 440, 44100, 1);
    QVERIFY(!spec.isEmpty());
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1};
    PopupMenuItemOpenSoundFile(form())->trigger();
    QCOMPARE(fixture.Recorder.FileDialogs.size(), 1);
    QVERIFY(fixture.Recorder.FileDialogs[0].Request.Filter.contains(Platform::SoundFileFormatNames()));
    QVERIFY(FormSound);
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
    QVERIFY(FormSound->LabelDescription->text().startsWith(QStringLiteral("flute.wav: WAV, 1.00 s at 44100 Hz")));
    QCOMPARE(FormSound->EditFrequency->text(), QStringLiteral("440.00"));
    QVERIFY(FormSound->SpinPeriods->value() > 100);
    for (QWidget *control : {static_cast<QWidget *>(FormSound->EditFrequency), static_cast<QWidget *>(FormSound->SpinPeriods)})
        QVERIFY(!control->accessibleName().isEmpty() && !control->accessibleDescription().isEmpty());
    // A frequency an octave lower, typed: its periods are counted anew.
    const int periods = FormSound->SpinPeriods->maximum();
    FormSound->EditFrequency->setText(QStringLiteral("220"));
    QVERIFY(FormSound->EditFrequencyOnAccept());
    QVERIFY(std::abs(FormSound->SpinPeriods->maximum() - periods / 2) <= 1);
    // Lower than one period in the sound's one second, or above half its sample rate: refused.
    FormSound->EditFrequency->setText(QStringLiteral("0.5"));
    QVERIFY(!FormSound->EditFrequencyOnAccept());
    FormSound->EditFrequency->setText(QStringLiteral("30000"));
    QVERIFY(!FormSound->EditFrequencyOnAccept());
    QCOMPARE(FormSound->EditFrequency->text(), QStringLiteral("220.00"));
    FormSound->EditFrequency->setText(QStringLiteral("440"));
    FormSound->Buttons->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!FormSound->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FormSound);
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetUserFunction);
    QVERIFY(form().SpeedButtonUserFunction->isChecked());
    QCOMPARE(form().windowTitle(), QStringLiteral(" Sinuflex - flute.wav"));
    // The writer put the loudest sample at full scale: the third harmonic stands at 0.3 of the first.
    const double first = std::hypot(Coefficients.A[1], Coefficients.B[1]);
    QVERIFY(first > 0.5);
    QVERIFY(std::abs(std::hypot(Coefficients.A[3], Coefficients.B[3]) / first - 0.3) < 1e-3);
    QVERIFY(std::hypot(Coefficients.A[2], Coefficients.B[2]) < 1e-3);
    emit form().SpeakerMenu->aboutToShow();
    QVERIFY(SpeakerMenuItemPlays(form(), SpeakerPlaysRecording)->isEnabled());
    SpeakerMenuItemPlays(form(), SpeakerPlaysRecording)->trigger();
    QCOMPARE(Hearing.SpeakerPlays, SpeakerPlaysRecording);
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QCOMPARE(qFromLittleEndian<quint32>(player.Played.last().constData() + 24), 44100u);
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    const QString csv = folder.filePath(QStringLiteral("flute.csv"));
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{csv, 1};
    QTest::mouseClick(form().SpeedButtonCoefficientFileSaveAs, Qt::LeftButton);
    QVERIFY(QFile::exists(csv));
}

void TestHearingWindow::badSoundFilesAreTold_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::newRow("not a sound file") << QByteArray("no sound")
                                      << QStringLiteral("bad.wav is no sound file that Sinuflex opens (it opens %1): no RIFF/WAVE file");
    QTest::newRow("silent") << QByteArray("silent") << QStringLiteral("No period found: bad.wav is silent.");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("The sound file bad.wav cannot be read: ");
}

// A bad sound: the error beep and a message that says what is wrong; no dialog, the set as it was.
void TestHearingWindow::badSoundFilesAreTold() {
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    const QString spec = folder.filePath(QStringLiteral("bad.wav"));
    QFile::remove(spec);
    if (content == "silent") {
        TWavFileSamples silence(8000, TWavFileSample{0, 0, 0, 0});
        QByteArray image;
        SamplesToMemWavFile(silence, 8000, Mono, 8000, 16, image);
        QFile file(spec);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
    } else if (!content.isEmpty()) {
        QFile file(spec);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const TCoefficientModel before = Coefficients;
    const QString title = form().windowTitle();
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1};
    PopupMenuItemOpenSoundFile(form())->trigger();
    QVERIFY(!FormSound);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    const QString expected = text.contains(QStringLiteral("%1")) ? text.arg(Platform::SoundFileFormatNames()) : text;
    QVERIFY2(fixture.Recorder.MessageBoxes[0].Text.startsWith(expected),
             qPrintable(fixture.Recorder.MessageBoxes[0].Text));
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Caption, MessageBoxCaptionSound[English]);
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), 1);
    QCOMPARE(Coefficients.FourierCoefficientSet, before.FourierCoefficientSet);
    QCOMPARE(Coefficients.AUser, before.AUser);
    QCOMPARE(form().windowTitle(), title);
}

void TestHearingWindow::recording_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<TLanguage>("language");
    QTest::newRow("a tone") << QString() << English;
    QTest::newRow("a tone, German") << QString() << German;
    QTest::newRow("no microphone") << QStringLiteral("no audio input") << English;
    QTest::newRow("access refused, German") << QStringLiteral("access refused") << German;
}

// "Record from the microphone ...": the dialog records for the seconds given (the level meter moving),
// shows the frequency found and makes the set "recording"; no microphone or a refused one is told.
void TestHearingWindow::recording() {
    QFETCH(QString, failure);
    QFETCH(TLanguage, language);
    fixture.Start(language == German ? u',' : u'.', language);
    recorder.Failure = failure;
    PopupMenuItemRecord(form())->trigger();
    QVERIFY(FormSound);
    TFormSound &dialog = *FormSound;
    QVERIFY(dialog.windowTitle().endsWith(FormSoundCaption[language]));
    QVERIFY(!dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    for (QWidget *control : {static_cast<QWidget *>(dialog.SpinRecordSeconds), static_cast<QWidget *>(dialog.ButtonRecord),
                             static_cast<QWidget *>(dialog.LevelMeter)})
        QVERIFY(!control->accessibleName().isEmpty() && !control->accessibleDescription().isEmpty());
    QCOMPARE(dialog.ButtonRecord->text(), ButtonRecordCaption[language]);
    dialog.SpinRecordSeconds->setValue(2);
    QTest::mouseClick(dialog.ButtonRecord, Qt::LeftButton);
    QCOMPARE(recorder.Started, 1);
    QCOMPARE(Hearing.RecordSeconds, 2);
    if (!failure.isEmpty()) {
        QTRY_COMPARE(fixture.Recorder.MessageBoxes.size(), 1);
        QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, MessageBoxTextNoRecording[language].arg(failure));
        QVERIFY(!dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        dialog.reject();
        QVERIFY(!UserExactFunction);
        return;
    }
    QTRY_VERIFY(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
    QCOMPARE(dialog.EditFrequency->text(), QLocale().toString(220.0, 'f', 2));
    dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetUserFunction);
    QCOMPARE(form().windowTitle(), QStringLiteral(" Sinuflex - ") + RecordingName[language]);
    QVERIFY(std::abs(std::hypot(Coefficients.A[2], Coefficients.B[2]) - 0.2) < 1e-3);
}

QTEST_MAIN(TestHearingWindow)
#include "test_hearingwindow.moc"
