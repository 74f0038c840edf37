// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the windows' one way to save a file: the "%1" of every file message, the writer through a
// QSaveFile, and the file helper's steps (dialog prepared from the file's location, the answer kept,
// the type refused with its message, the writer called, its outcome's beeps and box in their order).
// The families themselves are tested through their buttons in test_filehandlers, test_sound and
// test_debugwindow.
#include "unitmain/engine/fileoutcome.h"
#include "platform/ui.h"
#include "unitmain/engine/programreset.h"
#include "unitmain/window/savefile.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

class TestSaveFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { Platform::SetUiRecorderForTesting(nullptr); }

    void firstMarker_data();
    void firstMarker();
    void saveFileThrough_data();
    void saveFileThrough();
    void dialogFromTheLocationAndCancel();
    void refusedTypeKeepsTheAnswerAndWritesNothing_data();
    void refusedTypeKeepsTheAnswerAndWritesNothing();
    void outcomeActedOnInItsOrder_data();
    void outcomeActedOnInItsOrder();
    void everyExtensionWithoutTypeCheck();

private:
    Platform::TUiRecorder Recorder;
    int Writes = 0;
    QString WrittenSpec;
    TFileOutcome WriteOutcome;

    // A writer that only records its call.
    std::function<TFileOutcome(const QString &)> Writer() {
        return [this](const QString &spec) {
            ++Writes;
            WrittenSpec = spec;
            return WriteOutcome;
        };
    }
};

namespace {
const QString RefusedText = QStringLiteral("Sound files of the type %1 cannot be saved.");

TFileRequest SoundRequest(TSoundFileType &type) {
    return TFileRequest{QStringLiteral("Save sound"), QStringLiteral("tone"), QStringLiteral("WAV files|*.wav"),
                        QStringLiteral(".wav"), FileTypeCheck(type, SoundFileTypeOfExtension), RefusedText};
}

TFileLocation SomeLocation() {
    TFileLocation location;
    location.Spec = QStringLiteral("/home/ann/tones/tone.wav");
    location.Path = QStringLiteral("/home/ann/tones/");
    location.Name = QStringLiteral("tone");
    location.Ext = QStringLiteral(".wav");
    location.FilterIndex = 2;
    return location;
}
} // namespace

void TestSaveFile::init() {
    ResetProgramState();
    Recorder = {};
    Platform::SetUiRecorderForTesting(&Recorder);
    Writes = 0;
    WrittenSpec.clear();
    WriteOutcome = {};
}

void TestSaveFile::firstMarker_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("an extension") << RefusedText << ".mp3" << "Sound files of the type .mp3 cannot be saved.";
    QTest::newRow("no extension") << RefusedText << "" << "Sound files of the type  cannot be saved.";
    QTest::newRow("markers in the extension stay")
        << RefusedText << ".%2%1" << "Sound files of the type .%2%1 cannot be saved.";
    QTest::newRow("only the first of two") << "%1 and %1" << "x" << "x and %1";
    QTest::newRow("a later marker stays") << "%2 before %1" << "x" << "%2 before x";
    QTest::newRow("no marker") << "nothing to fill" << "x" << "nothing to fill";
}

void TestSaveFile::firstMarker() {
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(WithFirstMarker(text, replacement), expected);
}

void TestSaveFile::saveFileThrough_data() {
    QTest::addColumn<QString>("relativeSpec");
    QTest::addColumn<bool>("writerSucceeds");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QByteArray>("content"); // what the file holds afterwards; empty: no file there
    const QByteArray before("the file that was there");
    const QByteArray written("the new content");
    QTest::newRow("replaced") << "old.txt" << true << true << written;
    QTest::newRow("new file") << "new.txt" << true << true << written;
    QTest::newRow("writer fails, old file kept") << "old.txt" << false << false << before;
    QTest::newRow("writer fails, no new file") << "new.txt" << false << false << QByteArray();
    QTest::newRow("missing folder") << "missing/new.txt" << true << false << QByteArray();
    QTest::newRow("a folder of that name") << "folder" << true << false << QByteArray();
}

// The file is replaced only when the writer took everything; otherwise it stays as it was, and the
// reason is told. No temporary file is left beside it.
void TestSaveFile::saveFileThrough() {
    QFETCH(QString, relativeSpec);
    QFETCH(bool, writerSucceeds);
    QFETCH(bool, saved);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile old(dir.filePath(QStringLiteral("old.txt")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the file that was there");
    old.close();

    const QString spec = dir.filePath(relativeSpec);
    QString error;
    const bool result = SaveFileThrough(
        spec,
        [writerSucceeds](QIODevice &device) {
            return device.write("the new content") == 15 && writerSucceeds;
        },
        &error);
    QCOMPARE(result, saved);
    QCOMPARE(error.isEmpty(), saved);
    if (content.isEmpty()) {
        QVERIFY(!QFileInfo(spec).isFile());
    } else {
        QFile after(spec);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), content);
    }
    QStringList files{QStringLiteral("old.txt")};
    if (relativeSpec == QLatin1String("new.txt") && saved)
        files.prepend(QStringLiteral("new.txt"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files);
}

// The dialog starts in the location's folder with its filter index and the family's texts; a
// cancelled dialog changes nothing and writes nothing.
void TestSaveFile::dialogFromTheLocationAndCancel() {
    TSoundFileType type = SoundFileTypeWav;
    TFileLocation location = SomeLocation();
    SaveFileFromDialog(location, SoundRequest(type), Writer());

    QCOMPARE(Recorder.FileDialogs.size(), 1);
    const Platform::TFileDialogRecord &dialog = Recorder.FileDialogs[0];
    QVERIFY(dialog.Save);
    QCOMPARE(dialog.Request.Title, QStringLiteral("Save sound"));
    QCOMPARE(dialog.Request.InitialDir, QStringLiteral("/home/ann/tones/"));
    QCOMPARE(dialog.Request.FileName, QStringLiteral("tone"));
    QCOMPARE(dialog.Request.Filter, QStringLiteral("WAV files|*.wav"));
    QCOMPARE(dialog.Request.FilterIndex, 2);
    QCOMPARE(dialog.Request.DefaultExt, QStringLiteral(".wav"));
    QCOMPARE(location.Spec, SomeLocation().Spec);
    QCOMPARE(location.FilterIndex, 2);
    QCOMPARE(type, SoundFileTypeWav);
    QCOMPARE(Writes, 0);
    QVERIFY(Recorder.Beeps.isEmpty());

    // The open dialog of a desktop answers before the question returns.
    std::optional<TFileChoice> choice;
    AskForFileToOpen(location, SoundRequest(type), [&choice](TFileChoice chosen) { choice = chosen; });
    QCOMPARE(choice, std::optional(TFileChoice::Cancelled));
    QVERIFY(!Recorder.FileDialogs[1].Save);
}

void TestSaveFile::refusedTypeKeepsTheAnswerAndWritesNothing_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::newRow("English, .mp3") << English << "song.mp3" << ".mp3";
    QTest::newRow("German, no extension") << German << "song" << "";
    QTest::newRow("markers in the extension") << English << "song.%2%1" << ".%2%1";
}

// The answer is kept at once (filter index, spec and its parts, the type), then the type is refused:
// the error beep and one error box whose "%1" is the extension; nothing is written.
void TestSaveFile::refusedTypeKeepsTheAnswerAndWritesNothing() {
    QFETCH(TLanguage, language);
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    Language = language;
    TSoundFileType type = SoundFileTypeWav;
    TFileLocation location = SomeLocation();
    const QString spec = QStringLiteral("/home/bob/") + fileName;
    Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1};
    SaveFileFromDialog(location, SoundRequest(type), Writer());

    QCOMPARE(location.Spec, spec);
    QCOMPARE(location.Path, QStringLiteral("/home/bob/"));
    QCOMPARE(location.Name + location.Ext, fileName);
    QCOMPARE(location.Ext, extension);
    QCOMPARE(location.FilterIndex, 1);
    QCOMPARE(type, InvalidSoundFileType);
    QCOMPARE(Writes, 0);
    QCOMPARE(Recorder.Beeps, QList<Platform::TBeepKind>{Platform::TBeepKind::Error});
    QCOMPARE(Recorder.MessageBoxes.size(), 1);
    QCOMPARE(Recorder.MessageBoxes[0].Text, "Sound files of the type " + extension + " cannot be saved.");
    QCOMPARE(Recorder.MessageBoxes[0].Caption, MessageBoxCaptionError[language]);
    QCOMPARE(Recorder.MessageBoxes[0].Icon, QMessageBox::Critical);
}

void TestSaveFile::outcomeActedOnInItsOrder_data() {
    QTest::addColumn<bool>("errorBeep");
    QTest::addColumn<QString>("messageText");
    QTest::addColumn<int>("defaultBeeps");
    QTest::addColumn<QString>("beeps"); // E for the error beep, D for the default beep
    QTest::addColumn<bool>("box");
    QTest::newRow("written") << false << "" << 0 << "" << false;
    QTest::newRow("error beep alone") << true << "" << 0 << "E" << false;
    QTest::newRow("error beep and box") << true << "could not" << 0 << "E" << true;
    QTest::newRow("default beeps") << false << "" << 2 << "DD" << false;
    QTest::newRow("error first, then default") << true << "could not" << 1 << "ED" << true;
}

// An accepted type is written with the chosen spec, and the outcome's beeps and box follow.
void TestSaveFile::outcomeActedOnInItsOrder() {
    QFETCH(bool, errorBeep);
    QFETCH(QString, messageText);
    QFETCH(int, defaultBeeps);
    QFETCH(QString, beeps);
    QFETCH(bool, box);
    WriteOutcome.ErrorBeep = errorBeep;
    WriteOutcome.MessageText = messageText;
    WriteOutcome.MessageCaption = QStringLiteral("Fehler");
    WriteOutcome.DefaultBeeps = defaultBeeps;
    TSoundFileType type = InvalidSoundFileType;
    TFileLocation location;
    Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{QStringLiteral("/home/bob/Tone.WAV"), 2};
    SaveFileFromDialog(location, SoundRequest(type), Writer());

    QCOMPARE(type, SoundFileTypeWav);
    QCOMPARE(Writes, 1);
    QCOMPARE(WrittenSpec, QStringLiteral("/home/bob/Tone.WAV"));
    QString heard;
    for (const Platform::TBeepKind kind : Recorder.Beeps)
        heard += kind == Platform::TBeepKind::Error ? u'E' : u'D';
    QCOMPARE(heard, beeps);
    QCOMPARE(Recorder.MessageBoxes.size(), box ? 1 : 0);
    if (box) {
        QCOMPARE(Recorder.MessageBoxes[0].Text, messageText);
        QCOMPARE(Recorder.MessageBoxes[0].Caption, QStringLiteral("Fehler"));
        QCOMPARE(Recorder.MessageBoxes[0].Icon, QMessageBox::Critical);
    }
}

// A family without a type check (the debug log) takes every extension.
void TestSaveFile::everyExtensionWithoutTypeCheck() {
    TFileLocation location;
    Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{QStringLiteral("/home/bob/log.anything"), 1};
    SaveFileFromDialog(location, TFileRequest{QStringLiteral("Save log"), {}, QStringLiteral("all|*.*"), {}, {}, {}},
                       Writer());
    QCOMPARE(Writes, 1);
    QCOMPARE(location.Ext, QStringLiteral(".anything"));
    QVERIFY(Recorder.Beeps.isEmpty());
}

QTEST_MAIN(TestSaveFile)
#include "test_savefile.moc"
