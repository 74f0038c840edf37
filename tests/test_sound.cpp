// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the sound buttons and the WAV file: what the play button asks of the sound player on the real
// window (a recording player stands in for the speakers), the bytes WriteSoundFile writes, and the save
// button's dialog, type check, messages, beeps and failures on real files.
#include "windowsupport.h"

#include "platform/soundplayer.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

#include <csignal>

using WindowSupport::TWindowFixture;

Q_DECLARE_METATYPE(TLanguage)

namespace {

// Remembers every request of the program, and a copy of each image it was asked to play.
struct TRecordingPlayer : Platform::TSoundPlayer {
    QStringList Calls;
    QList<QByteArray> Images;
    void PlayLooped(const QByteArray &wavImage) override {
        Calls << QStringLiteral("play");
        Images << QByteArray(wavImage.constData(), wavImage.size());
    }
    void Stop() override { Calls << QStringLiteral("stop"); }
};

// A device that counts what is written to it and keeps only the first bytes.
class TCountingDevice : public QIODevice {
public:
    qint64 Written = 0;
    QByteArray Head;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override {
        if (Head.size() < 64)
            Head.append(data, qsizetype(std::min<qint64>(size, 64)));
        Written += size;
        return size;
    }
};

QByteArray ReadAll(const QString &fileSpec) {
    QFile file(fileSpec);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteText(const QString &fileSpec, const QByteArray &bytes) {
    QFile file(fileSpec);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

quint32 U32(const QByteArray &bytes, int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); }
quint16 U16(const QByteArray &bytes, int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); }

void SetSoundSettings(int sampleRateIndex, int frequencyIndex) {
    Settings.SampleRateIndex = sampleRateIndex;
    Settings.FrequencyIndex = frequencyIndex;
    Settings.SampleRate = SampleRates[sampleRateIndex];
    Settings.SoundFrequency = SoundFrequencies[sampleRateIndex][frequencyIndex];
    CalculateSoundData();
}

// The file a save of the current image must write: its header with the sizes of the whole file, then
// the data block of the image playTime × frequency times.
QByteArray ExpectedFile(int playTime) {
    const QByteArray block = MemWavFile.mid(WavFileHeaderSize);
    const QByteArray data = block.repeated(qsizetype(playTime) * Settings.SoundFrequency);
    QByteArray header = MemWavFile.left(WavFileHeaderSize);
    qToLittleEndian<quint32>(quint32(data.size() + 36), header.data() + 4);
    qToLittleEndian<quint32>(quint32(data.size()), header.data() + 40);
    return header + data;
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // The play button and what restarts and stops the tone.
    void playButtonLoopsTheImage();
    void editsRestartTheLoop();
    void zoomAndCloseStop();

    // WriteSoundFile.
    void fileBytes_data();
    void fileBytes();
    void defaultOneSecondFile();
    void largestPlayTimeThatFits();

    // The save button.
    void saveDialogAndFile_data();
    void saveDialogAndFile();
    void cancelChangesNothing();
    void refusedType_data();
    void refusedType();
    void tooLargeIsRefused_data();
    void tooLargeIsRefused();
    void noImageSaysWhy_data();
    void noImageSaysWhy();
    void missingFolderBeeps();
    void failedWriteKeepsTheOldFile();

private:
    TFormMain &form() { return *fixture.FormMain; }
    // Scripts the dialog's answer and presses the save button.
    void saveAs(const QString &fileSpec, int filterIndex = 1);
    int errorBeeps() const { return fixture.Recorder.BeepCount(Platform::TBeepKind::Error); }

    TWindowFixture fixture;
    TRecordingPlayer player;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestSound::init() {
    player = {};
    Platform::SetSoundPlayer(&player);
    fixture.Start();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestSound::cleanup() {
    fixture.Stop();
    Platform::SetSoundPlayer(nullptr);
    dir.reset();
}

void TestSound::saveAs(const QString &fileSpec, int filterIndex) {
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{fileSpec, filterIndex};
    QTest::mouseClick(form().SpeedButtonSoundFileSaveAs, Qt::LeftButton);
}

// ----- the play button ----------------------------------------------------------------------------

void TestSound::playButtonLoopsTheImage() {
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(View.SoundOn);
    QCOMPARE(player.Calls, QStringList{"play"});
    QCOMPARE(player.Images.last(), MemWavFile);
    QCOMPARE(MemWavFile.size(), 244); // 400 Hz at 40000 per second: 100 samples

    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(!View.SoundOn);
    QCOMPARE(player.Calls, (QStringList{"play", "stop"}));
}

// Every edit while the tone plays stops it, rebuilds the image and plays the new one; without the tone,
// edits only rebuild the image.
void TestSound::editsRestartTheLoop() {
    const QByteArray squareWave = MemWavFile;
    form().SpeedButtonTriangle->click();
    QVERIFY(player.Calls.isEmpty());
    QVERIFY(MemWavFile != squareWave);

    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    form().SpeedButtonSawtooth->click();
    QCOMPARE(player.Calls, (QStringList{"play", "stop", "play"}));
    QCOMPARE(player.Images.last(), MemWavFile);
    const QByteArray sawtooth = MemWavFile;

    QSpinBox *spin = form().SpinEditMaxHarmonic;
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(Coefficients.N, 998);
    QCOMPARE(player.Calls.mid(3), (QStringList{"stop", "play"}));
    QCOMPARE(player.Images.last(), MemWavFile);
    QVERIFY(MemWavFile != sawtooth);
    QCOMPARE(player.Images.size(), 3);
}

void TestSound::zoomAndCloseStop() {
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    form().PopupMenuItemXzoomFactor[2]->trigger();
    QVERIFY(!View.SoundOn);
    QVERIFY(!form().SpeedButtonSound->isChecked());
    QVERIFY(!form().SpeedButtonSound->isEnabled());
    QCOMPARE(player.Calls, (QStringList{"play", "stop"}));

    // Back at the full period the button is allowed again, but neither pressed nor playing.
    form().PopupMenuItemXzoomFactor[1]->trigger();
    QVERIFY(form().SpeedButtonSound->isEnabled());
    QVERIFY(!form().SpeedButtonSound->isChecked());
    QCOMPARE(player.Calls.size(), 2);

    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    form().close();
    QCOMPARE(player.Calls, (QStringList{"play", "stop", "play", "stop"}));
    QVERIFY(!View.SoundOn);
}

// ----- WriteSoundFile -----------------------------------------------------------------------------

void TestSound::fileBytes_data() {
    QTest::addColumn<int>("sampleRateIndex");
    QTest::addColumn<int>("frequencyIndex");
    QTest::addColumn<int>("playTime");
    for (int rate = 0; rate < 4; ++rate)
        for (int playTime : {0, 1, 10}) {
            // The frequency index varies with the rate, so that every period length is written once.
            const int frequencyIndex = rate;
            QTest::addRow("%d Hz, %d Hz tone, %d s", SampleRates[rate], SoundFrequencies[rate][frequencyIndex], playTime)
                << rate << frequencyIndex << playTime;
        }
}

// Header fields, block count and every data byte, for every sample rate and the play times 0, 1 and 10.
void TestSound::fileBytes() {
    QFETCH(int, sampleRateIndex);
    QFETCH(int, frequencyIndex);
    QFETCH(int, playTime);
    SetSoundSettings(sampleRateIndex, frequencyIndex);
    Settings.SoundFilePlayTime = quint16(playTime);
    const QByteArray image = MemWavFile;
    const QString fileSpec = dir->filePath("tone.wav");

    QCOMPARE(WriteSoundFile(fileSpec, MemWavFile), TSoundFileResult::Written);
    const QByteArray file = ReadAll(fileSpec);
    const int rate = SampleRates[sampleRateIndex];
    const quint32 dataSize = quint32(playTime) * quint32(rate) * 2; // whole periods of 16-bit samples
    QCOMPARE(file.size(), qsizetype(44 + dataSize));
    QCOMPARE(file.left(4), QByteArray("RIFF"));
    QCOMPARE(U32(file, 4), 36 + dataSize);
    QCOMPARE(file.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(U32(file, 16), 16u);
    QCOMPARE(U16(file, 20), quint16(1));
    QCOMPARE(U16(file, 22), quint16(1));
    QCOMPARE(U32(file, 24), quint32(rate));
    QCOMPARE(U32(file, 28), quint32(2 * rate));
    QCOMPARE(U16(file, 32), quint16(2));
    QCOMPARE(U16(file, 34), quint16(16));
    QCOMPARE(file.mid(36, 4), QByteArray("data"));
    QCOMPARE(U32(file, 40), dataSize);
    QCOMPARE(file, ExpectedFile(playTime));
    QCOMPARE(MemWavFile, image);

    // The same bytes into memory.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QCOMPARE(WriteSoundFile(buffer, MemWavFile), TSoundFileResult::Written);
    QCOMPARE(buffer.data(), file);
}

// The default tone for one second: 400 blocks of 200 bytes.
void TestSound::defaultOneSecondFile() {
    const QString fileSpec = dir->filePath("default.wav");
    QCOMPARE(WriteSoundFile(fileSpec, MemWavFile), TSoundFileResult::Written);
    const QByteArray file = ReadAll(fileSpec);
    QCOMPARE(file.size(), 80044);
    QCOMPARE(U32(file, 4), 80036u);
    QCOMPARE(U32(file, 40), 80000u);
    for (int block = 0; block < 400; block += 57)
        QCOMPARE(file.mid(44 + 200 * block, 200), MemWavFile.mid(44));
}

// At 80000 bytes a second, 53687 s is the longest file whose sizes fit 32 bits; one second more is
// refused before anything is written.
void TestSound::largestPlayTimeThatFits() {
    QCOMPARE(MaxSoundFilePlayTime(MemWavFile), 53687u);
    Settings.SoundFilePlayTime = 53687;
    TCountingDevice largest;
    largest.open(QIODevice::WriteOnly);
    QCOMPARE(WriteSoundFile(largest, MemWavFile), TSoundFileResult::Written);
    QCOMPARE(largest.Written, 44 + qint64(53687) * 80000);
    QCOMPARE(U32(largest.Head, 4), quint32(qint64(53687) * 80000 + 36));
    QCOMPARE(U32(largest.Head, 40), quint32(qint64(53687) * 80000));

    Settings.SoundFilePlayTime = 53688;
    TCountingDevice tooLarge;
    tooLarge.open(QIODevice::WriteOnly);
    QCOMPARE(WriteSoundFile(tooLarge, MemWavFile), TSoundFileResult::TooLarge);
    QCOMPARE(tooLarge.Written, 0);
}

// ----- the save button ----------------------------------------------------------------------------

void TestSound::saveDialogAndFile_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("filterIndex");
    QTest::newRow("English, .wav") << English << "tone.wav" << 1;
    QTest::newRow("German, .WAV under the all-files filter") << German << "TONE.WAV" << 2;
#if defined(Q_OS_WIN)
    // Windows allows no double quotes in file names.
    QTest::newRow("blanks, quotes and umlauts") << English << "Töne 'eins' «zwei».Wav" << 1;
#else
    QTest::newRow("blanks, quotes and umlauts") << English << "Töne 'eins' \"zwei\".Wav" << 1;
#endif
}

// The dialog as prepared (title, folder and name of the last save, filter, filter index, default
// extension), the answer stored with its five parts, and the file written from the unchanged image.
void TestSound::saveDialogAndFile() {
    QFETCH(TLanguage, language);
    QFETCH(QString, fileName);
    QFETCH(int, filterIndex);
    fixture.Stop();
    fixture.Start(u'.', language);
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    const QByteArray image = MemWavFile;

    const QString first = dir->filePath("first.wav");
    saveAs(first);
    const QString fileSpec = dir->filePath(fileName);
    saveAs(fileSpec, filterIndex);

    QCOMPARE(fixture.Recorder.FileDialogs.size(), 2);
    const Platform::TFileDialogRecord &opening = fixture.Recorder.FileDialogs[0];
    QVERIFY(opening.Save);
    QCOMPARE(opening.Request.Title, language == English ? QString("Save sound to WAV file")
                                                        : QString("Sound als WAV-Datei speichern"));
    QCOMPARE(opening.Request.Filter, language == English
                                         ? QString("WAV files (*.wav)|*.wav|all file types (*.*)|*.*")
                                         : QString("WAV-Dateien (*.wav)|*.wav|alle Dateien (*.*)|*.*"));
    QCOMPARE(opening.Request.InitialDir, QString());
    QCOMPARE(opening.Request.FileName, QString());
    QCOMPARE(opening.Request.FilterIndex, 1);
    QCOMPARE(opening.Request.DefaultExt, QString(".wav"));
    // The second dialog opens in the folder and with the name of the first save.
    const Platform::TFileDialogRequest &second = fixture.Recorder.FileDialogs[1].Request;
    QCOMPARE(second.InitialDir, dir->path() + "/");
    QCOMPARE(second.FileName, QString("first"));

    QCOMPARE(Files.SoundFile.Spec, fileSpec);
    QCOMPARE(Files.SoundFile.Path, dir->path() + "/");
    QCOMPARE(Files.SoundFile.Drive + Files.SoundFile.Dir, dir->path());
    QCOMPARE(Files.SoundFile.Name, fileName.left(fileName.lastIndexOf('.')));
    QCOMPARE(Files.SoundFile.Ext, fileName.mid(fileName.lastIndexOf('.')));
    QCOMPARE(Files.SoundFile.FilterIndex, filterIndex);
    QCOMPARE(Files.SoundFileType, SoundFileTypeWav);

    QCOMPARE(ReadAll(fileSpec), ExpectedFile(1));
    QCOMPARE(ReadAll(first), ExpectedFile(1));
    QCOMPARE(fixture.Beeps(), 0);
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
    // The playing image is the one the tone started with.
    QCOMPARE(MemWavFile, image);
    QCOMPARE(player.Images.last(), image);
    QCOMPARE(player.Calls, QStringList{"play"});
    // Only the two files are in the folder: no temporary file stays behind.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files).size(), 2);
}

void TestSound::cancelChangesNothing() {
    Files.SoundFile.Spec = dir->filePath("kept.wav");
    Files.SoundFile.FilterIndex = 2;
    QTest::mouseClick(form().SpeedButtonSoundFileSaveAs, Qt::LeftButton);
    QCOMPARE(fixture.Recorder.FileDialogs.size(), 1);
    QCOMPARE(fixture.Recorder.FileDialogs[0].Request.FilterIndex, 2);
    QCOMPARE(Files.SoundFile.Spec, dir->filePath("kept.wav"));
    QCOMPARE(Files.SoundFile.FilterIndex, 2);
    QCOMPARE(fixture.Beeps(), 0);
    QVERIFY(QDir(dir->path()).isEmpty());
}

void TestSound::refusedType_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::newRow("English .wave") << English << "tone.wave" << "Sound files of the type .wave cannot be saved."
                                   << "Error";
    QTest::newRow("German .wave") << German << "tone.wave"
                                  << "Sound-Dateien des Typs .wave können nicht gespeichert werden." << "Fehler";
    QTest::newRow("English, no extension") << English << "tone" << "Sound files of the type  cannot be saved."
                                           << "Error";
    QTest::newRow("German, no extension") << German << "tone"
                                          << "Sound-Dateien des Typs  können nicht gespeichert werden." << "Fehler";
    QTest::newRow("extension holding a marker") << English << "tone.%1" << "Sound files of the type .%1 cannot be saved."
                                                << "Error";
}

// A refused type beeps, says so in the user's language and writes nothing; the chosen spec and filter
// index are kept for the next dialog.
void TestSound::refusedType() {
    QFETCH(TLanguage, language);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    fixture.Stop();
    fixture.Start(u'.', language);

    saveAs(dir->filePath(fileName), 1);
    QCOMPARE(errorBeeps(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, message);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Caption, caption);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(Files.SoundFileType, InvalidSoundFileType);
    QCOMPARE(Files.SoundFile.Spec, dir->filePath(fileName));
    QCOMPARE(Files.SoundFile.Name, QString("tone"));
    QVERIFY(QDir(dir->path()).isEmpty());
}

void TestSound::tooLargeIsRefused_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << English
                             << "A sound file of 65535 seconds would be larger than the 4 GB a WAV file can hold, so "
                                "nothing was saved. Choose a play time of at most 53687 seconds.";
    QTest::newRow("German") << German
                            << "Eine Sound-Datei von 65535 Sekunden wäre größer als die 4 GB, die eine WAV-Datei "
                               "fassen kann, daher wurde nichts gespeichert. Wählen Sie eine Spieldauer von höchstens "
                               "53687 Sekunden.";
}

// A play time from a hand-edited settings file whose file would overflow the RIFF sizes: error beep and
// a clear message; an old file of that name stays as it was.
void TestSound::tooLargeIsRefused() {
    QFETCH(TLanguage, language);
    QFETCH(QString, message);
    fixture.Stop();
    fixture.Start(u'.', language);
    Settings.SoundFilePlayTime = 65535;
    const QString fileSpec = dir->filePath("long.wav");
    WriteText(fileSpec, "old contents");

    saveAs(fileSpec);
    QCOMPARE(errorBeeps(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, message);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Caption, language == English ? QString("Error") : QString("Fehler"));
    QCOMPARE(ReadAll(fileSpec), QByteArray("old contents"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files).size(), 1);
}

void TestSound::noImageSaysWhy_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << English << MessageBoxTextSoundFileNeedsZoomFactor1[English];
    QTest::newRow("German") << German << MessageBoxTextSoundFileNeedsZoomFactor1[German];
}

// Zoomed in, a change of the sound settings drops the tone (the grid holds no full period to make a
// new one); the save button then says why nothing is saved and how to get a tone again.
void TestSound::noImageSaysWhy() {
    QFETCH(TLanguage, language);
    QFETCH(QString, message);
    form().ChangeLanguage(language);
    Language = language;
    form().PopupMenuItemXzoomFactor[3]->trigger();
    MemWavFile.clear(); // what the settings dialog's OK does here for a new sample rate
    saveAs(dir->filePath("none.wav"));
    QCOMPARE(errorBeeps(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, message);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Caption, MessageBoxCaptionError[language]);
    QVERIFY(message.contains(language == English ? "zoom factor 1" : "Zoomfaktor 1"));
    QVERIFY(QDir(dir->path()).isEmpty());

    // Back at zoom factor 1 the tone is there again and is saved.
    form().PopupMenuItemXzoomFactor[1]->trigger();
    saveAs(dir->filePath("tone.wav"));
    QCOMPARE(errorBeeps(), 1);
    QCOMPARE(ReadAll(dir->filePath("tone.wav")), ExpectedFile(1));
}

// A folder that is not there: the error beep and a message naming the file.
void TestSound::missingFolderBeeps() {
    const QString fileSpec = dir->filePath("missing folder/tone.wav");
    saveAs(fileSpec);
    QCOMPARE(errorBeeps(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QVERIFY(fixture.Recorder.MessageBoxes[0].Text.startsWith("The file could not be saved:\r\n" +
                                                             QDir::toNativeSeparators(fileSpec) + "\r\n("));
    QVERIFY(QDir(dir->path()).isEmpty());
}

// A write that fails half-way (here: the process may not write files larger than 4 KiB, a limit that
// holds for root as well) beeps, says so naming the file, keeps the old file as it was and leaves no
// temporary file behind.
void TestSound::failedWriteKeepsTheOldFile() {
#if !defined(Q_OS_UNIX)
    QSKIP("a limit on the size of the files a process writes exists on Linux only (setrlimit)");
#else
    const QString fileSpec = dir->filePath("tone.wav");
    WriteText(fileSpec, "old contents");
    const QByteArray image = MemWavFile;

    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    saveAs(fileSpec);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(errorBeeps(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QVERIFY(fixture.Recorder.MessageBoxes[0].Text.startsWith("The file could not be saved:\r\n" + QDir::toNativeSeparators(fileSpec)));
    QCOMPARE(ReadAll(fileSpec), QByteArray("old contents"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tone.wav"});
    QCOMPARE(MemWavFile, image);
#endif
}

QTEST_MAIN(TestSound)
#include "test_sound.moc"
