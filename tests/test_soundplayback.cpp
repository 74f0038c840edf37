// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the tone through a real sound server: the real main window with the program's
// own player, which loads the sound plugin built beside the program on first use, its sound button
// pressed, and the server's output recorded from the default sink's monitor with parec, or through
// libpulse where the time a sound is heard counts (support/monitorrecording.h). scripts/test.sh starts a
// private PulseAudio server with a null sink for them; without a reachable server they are skipped. The
// test noDevice runs with an unreachable server on purpose. Like the program, this test does not link
// Qt Multimedia: only the plugin brings it.
#include "monitorrecording.h"
#include "windowsupport.h"

#include "platform/pluginsoundplayer.h"
#include "platform/wavimageformat.h"
#include "unitmain/engine/sound.h"
#include "unitdebug/window/unitdebug.h"
#include "unithearing/engine/hearingextension.h"
#include "unithearing/engine/recordedsound.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QAction>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

using SoundSupport::SineImage;
using SoundSupport::TMonitorRecording;
using WindowSupport::TWindowFixture;

namespace {

QString RunPactl(const QStringList &arguments, bool *ok = nullptr) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    const bool finished = pactl.waitForFinished(5000);
    if (ok)
        *ok = finished && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
}

// The sound plugin the build puts beside the program.
QString PluginBesideProgram() { return Platform::SoundPluginFileSpec(QStringLiteral(SINUFLEX_PROGRAM_DIR)); }

// Whether Qt Multimedia is loaded into this process.
bool MultimediaLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libQt6Multimedia.so");
}

// Why the recording tests cannot run here, or an empty text when they can. Loads the player's plugin
// first, which every test then requires.
QString SoundServerMissing(Platform::TPluginSoundPlayer &player) {
    player.Load();
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        return QStringLiteral("pactl and parec (pulseaudio-utils) are not installed");
    bool ok = false;
    RunPactl({QStringLiteral("info")}, &ok);
    if (!ok)
        return QStringLiteral("no PulseAudio server is reachable (PULSE_SERVER=%1); scripts/test.sh starts one")
            .arg(qEnvironmentVariable("PULSE_SERVER", QStringLiteral("unset")));
    if (player.Plugin() && !player.Plugin()->HasAudioOutput())
        return QStringLiteral("the sound server offers Qt Multimedia no audio output");
    return {};
}

// Records the default sink's monitor as 16-bit mono at the given rate for the given time, while the
// event loop keeps running (the sink pulls its data on the GUI thread).
std::vector<double> Record(int sampleRate, int milliseconds) {
    const QString monitor = RunPactl({QStringLiteral("get-default-sink")}) + QStringLiteral(".monitor");
    QProcess parec;
    parec.start(QStringLiteral("parec"), {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                          QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(sampleRate),
                                          QStringLiteral("--latency-msec=10"), QStringLiteral("--device=") + monitor});
    if (!parec.waitForStarted(5000))
        return {};
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    // The recording counts from its first bytes, so that the start-up of parec is not part of it.
    while (clock.elapsed() < 10000 && bytes.size() < qsizetype(sampleRate) * 2 * milliseconds / 1000) {
        QTest::qWait(10);
        bytes += parec.readAllStandardOutput();
    }
    parec.terminate();
    parec.waitForFinished(5000);
    std::vector<double> samples(size_t(bytes.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
    return samples;
}

double Rms(const std::vector<double> &x) {
    double sum = 0;
    for (double v : x)
        sum += v * v;
    return x.empty() ? 0 : std::sqrt(sum / double(x.size()));
}

// The magnitude of the signal at frequency f (Goertzel).
double Magnitude(const std::vector<double> &x, double f, double sampleRate) {
    const double w = 2 * std::numbers::pi * f / sampleRate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (double v : x) {
        const double s0 = v + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - coefficient * s1 * s2);
}

// The strongest frequency between 50 Hz and 4 kHz of the Hann-windowed signal: a coarse scan, then a
// fine one around its peak.
double Fundamental(std::vector<double> x, double sampleRate) {
    const double n = double(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        x[i] *= 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / n);
    auto strongest = [&](double from, double to, double step) {
        double best = from, bestMagnitude = -1;
        for (double f = from; f <= to; f += step)
            if (const double m = Magnitude(x, f, sampleRate); m > bestMagnitude) {
                bestMagnitude = m;
                best = f;
            }
        return best;
    };
    const double coarse = strongest(50, 4000, 5);
    return strongest(coarse - 6, coarse + 6, 0.25);
}

// One period of the recording, averaged over all its periods.
std::vector<double> FoldedPeriod(const std::vector<double> &x, int period) {
    std::vector<double> folded(size_t(period), 0);
    const size_t whole = x.size() / size_t(period) * size_t(period);
    for (size_t i = 0; i < whole; ++i)
        folded[i % size_t(period)] += x[i];
    return folded;
}

// The best normalised correlation of a and b over all circular shifts of b (1 for the same shape at any
// level and phase).
double BestCorrelation(const std::vector<double> &a, const std::vector<double> &b) {
    auto centred = [](std::vector<double> v) {
        double mean = 0;
        for (double x : v)
            mean += x;
        mean /= double(v.size());
        for (double &x : v)
            x -= mean;
        return v;
    };
    const std::vector<double> ca = centred(a), cb = centred(b);
    const double norm = Rms(ca) * Rms(cb) * double(ca.size());
    double best = -1;
    for (size_t shift = 0; shift < cb.size(); ++shift) {
        double sum = 0;
        for (size_t i = 0; i < ca.size(); ++i)
            sum += ca[i] * cb[(i + shift) % cb.size()];
        best = std::max(best, norm > 0 ? sum / norm : 0);
    }
    return best;
}

std::vector<double> ImagePeriod(const QByteArray &image) {
    std::vector<double> period(size_t((image.size() - WavFileHeaderSize) / 2));
    for (size_t i = 0; i < period.size(); ++i)
        period[i] = qFromLittleEndian<qint16>(image.constData() + WavFileHeaderSize + 2 * i);
    return period;
}

// The magnitude of frequency f in the Hann-windowed signal, relative to the signal's own strongest of
// the frequencies given.
std::vector<double> RelativeMagnitudes(std::vector<double> x, const std::vector<double> &frequencies, double sampleRate) {
    const double n = double(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        x[i] *= 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / n);
    std::vector<double> magnitudes;
    double strongest = 0;
    for (double f : frequencies) {
        magnitudes.push_back(Magnitude(x, f, sampleRate));
        strongest = std::max(strongest, magnitudes.back());
    }
    for (double &m : magnitudes)
        m = strongest > 0 ? m / strongest : 0;
    return magnitudes;
}

// The largest step between two neighbouring samples: a click stands out as a step far beyond the
// tone's own.
double LargestStep(const std::vector<double> &x) {
    double largest = 0;
    for (size_t i = 1; i < x.size(); ++i)
        largest = std::max(largest, std::abs(x[i] - x[i - 1]));
    return largest;
}

} // namespace

class TestSoundPlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsOnFirstUse();
    void missingOrBrokenPlugin_data();
    void missingOrBrokenPlugin();
    void playsTheTone_data();
    void playsTheTone();
    void zoomAndCloseStopTheTone();
    void noDevice();
    void serverKilledAndRestarted();
    void serverKilledAndRestartedChild();
    void imageFormat_data();
    void imageFormat();
    void choicesPlayTheirSpectrum_data();
    void choicesPlayTheirSpectrum();
    void glideAndVolume();
    void busyWindowKeepsTheTone();
    void recordsFromTheMicrophone();

private:
    TFormMain &form() { return *fixture.FormMain; }
    // The plugin's player: whether its sink runs, and how many it started.
    bool Playing() const { return player.Player() && player.Player()->IsPlaying(); }
    int Starts() const { return player.Player() ? player.Player()->StartCount() : 0; }
    TWindowFixture fixture;
    Platform::TPluginSoundPlayer player{PluginBesideProgram()};
};

// Nothing this program links brings Qt Multimedia: the program's libraries leave it to the plugin.
void TestSoundPlayback::initTestCase() { QVERIFY(!MultimediaLoaded()); }

void TestSoundPlayback::init() {
    Platform::SetSoundPlayer(&player);
    fixture.Start();
}

void TestSoundPlayback::cleanup() {
    if (fixture.FormMain && form().SpeedButtonSound->isChecked())
        form().SpeedButtonSound->click();
    fixture.Stop();
    player.Stop();
    Platform::SetSoundPlayer(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// Installs another player for one test and puts the fixture's back, however the test ends.
struct TPlayerSwap {
    explicit TPlayerSwap(Platform::TSoundPlayer *player, Platform::TSoundPlayer *back) : Back(back) {
        Platform::SetSoundPlayer(player);
    }
    ~TPlayerSwap() { Platform::SetSoundPlayer(Back); }
    Platform::TSoundPlayer *Back;
};
} // namespace

// The window starts and is used without the plugin; the first press of the sound button loads it from
// the program's folder, and with it Qt Multimedia.
void TestSoundPlayback::loadsOnFirstUse() {
    Platform::TPluginSoundPlayer firstUse(PluginBesideProgram());
    TPlayerSwap swap(&firstUse, &player);
    fixture.Restart(false);
    form().SpeedButtonSawtooth->click();
    form().PopupMenuItemXzoomFactor[2]->trigger();
    form().PopupMenuItemXzoomFactor[1]->trigger();
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_Down);
    QVERIFY(!firstUse.LoadTried());

    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(View.SoundOn);
    QVERIFY(firstUse.LoadTried());
    QVERIFY2(firstUse.Player(), qPrintable(firstUse.LoadError()));
    QVERIFY(MultimediaLoaded());
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(!View.SoundOn);
    QVERIFY(!firstUse.Player()->IsPlaying());
}

void TestSoundPlayback::missingOrBrokenPlugin_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("no such file") << QStringLiteral("missing");
    QTest::newRow("a text file") << QStringLiteral("text");
    QTest::newRow("the plugin cut short") << QStringLiteral("cut");
    QTest::newRow("a plugin of an older interface") << QStringLiteral("older");
}

// A plugin that is missing, broken or of another version: pressing the sound button breaks nothing and
// plays nothing, and it does not look as if it played: the button comes up again and the debug log
// says why, once for each press; no beep, no message box.
void TestSoundPlayback::missingOrBrokenPlugin() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString spec = Platform::SoundPluginFileSpec(folder.path());
    QFile file(spec);
    if (kind == QStringLiteral("text")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("This is no shared library.\n");
    } else if (kind == QStringLiteral("cut")) {
        QFile plugin(PluginBesideProgram());
        QVERIFY(plugin.open(QIODevice::ReadOnly));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Its first 4 KB: cut inside the parts that are loaded, whatever debug information follows them.
        file.write(plugin.read(4096));
    } else if (kind == QStringLiteral("older")) {
        QVERIFY(QFile::copy(QStringLiteral(SINUFLEX_OLDER_SOUND_PLUGIN), spec));
    }
    file.close();

    Platform::TPluginSoundPlayer broken(spec);
    TPlayerSwap swap(&broken, &player);
    const TFormDebug formDebug(form().windowTitle());
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(broken.LoadTried());
    QVERIFY(!broken.Player());
    QVERIFY(!broken.Plugin());
    QVERIFY(!broken.LoadError().isEmpty());
    QTRY_VERIFY(!View.SoundOn);
    QVERIFY(!form().SpeedButtonSound->isChecked());
    QCOMPARE(formDebug.Lines(), QStringList{"Kein Ton: no sound player: " + broken.LoadError()});
    form().SpeedButtonTriangle->click();
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_Down);
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QTRY_VERIFY(!form().SpeedButtonSound->isChecked());
    QCOMPARE(formDebug.Lines().size(), 2);
    QVERIFY(fixture.Recorder.Beeps.isEmpty());
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
    QVERIFY(form().isVisible());
}

void TestSoundPlayback::playsTheTone_data() {
    QTest::addColumn<int>("sampleRateIndex");
    QTest::addColumn<int>("frequencyIndex");
    QTest::addColumn<int>("waveform");
    QTest::addColumn<double>("frequency");
    QTest::newRow("square wave, 400 Hz at 40 kHz (defaults)") << 2 << 1 << int(FourierCoefficientSetSquareWave) << 400.0;
    QTest::newRow("triangle, 880 Hz at 22 kHz") << 1 << 3 << int(FourierCoefficientSetTriangle) << 880.0;
}

// The sound button plays the partial sum: after many restarts by edits the recorded tone has the
// fundamental of the settings and the shape of one period of the image, and releasing brings silence.
void TestSoundPlayback::playsTheTone() {
    const QString missing = SoundServerMissing(player);
    QVERIFY2(player.Player(), qPrintable(player.LoadError()));
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QFETCH(int, sampleRateIndex);
    QFETCH(int, frequencyIndex);
    QFETCH(int, waveform);
    QFETCH(double, frequency);

    // New sound settings take effect as the settings dialog's OK applies them.
    Settings.SampleRateIndex = sampleRateIndex;
    Settings.FrequencyIndex = frequencyIndex;
    Settings.SampleRate = SampleRates[sampleRateIndex];
    Settings.SoundFrequency = SoundFrequencies[sampleRateIndex][frequencyIndex];
    CalculateSoundData();

    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(View.SoundOn);
    QVERIFY(Playing());

    // Every edit restarts the loop on a new sink: a waveform button, then the highest harmonic stepped
    // down and up again many times.
    const int startsBefore = Starts();
    form().WaveformButton()[waveform]->click();
    QSpinBox *spin = form().SpinEditMaxHarmonic;
    spin->setFocus();
    spin->setValue(40);
    for (int step = 0; step < 15; ++step) {
        QTest::keyClick(spin, Qt::Key_Down);
        QTest::qWait(5);
    }
    for (int step = 0; step < 15; ++step)
        QTest::keyClick(spin, Qt::Key_Up);
    QVERIFY2(Starts() - startsBefore >= 30, qPrintable(QString::number(Starts() - startsBefore)));
    QVERIFY(Playing());

    const QByteArray image = MemWavFile;
    const int sampleRate = Settings.SampleRate;
    const int period = sampleRate / int(Settings.SoundFrequency);
    QTest::qWait(300);
    const std::vector<double> tone = Record(sampleRate, 1000);
    QVERIFY2(tone.size() >= size_t(sampleRate / 2), "parec recorded too little");
    QVERIFY2(Rms(tone) > 3000, qPrintable(QStringLiteral("the tone is too quiet: RMS %1").arg(Rms(tone))));

    const double fundamental = Fundamental(tone, sampleRate);
    QVERIFY2(std::abs(fundamental - frequency) <= 0.01 * frequency,
             qPrintable(QStringLiteral("fundamental %1 Hz, expected %2 Hz").arg(fundamental).arg(frequency)));
    const double correlation = BestCorrelation(ImagePeriod(image), FoldedPeriod(tone, period));
    QVERIFY2(correlation > 0.98, qPrintable(QStringLiteral("correlation with the image %1").arg(correlation)));

    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(!View.SoundOn);
    QVERIFY(!Playing());
    QTest::qWait(200);
    const std::vector<double> silence = Record(sampleRate, 500);
    QVERIFY2(silence.size() >= size_t(sampleRate / 4), "parec recorded too little");
    QVERIFY2(Rms(silence) < 30, qPrintable(QStringLiteral("still sounding after release: RMS %1").arg(Rms(silence))));
}

// A zoom step other than 1 and closing the window both stop a playing tone.
void TestSoundPlayback::zoomAndCloseStopTheTone() {
    const QString missing = SoundServerMissing(player);
    QVERIFY2(player.Player(), qPrintable(player.LoadError()));
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(Playing());
    form().PopupMenuItemXzoomFactor[2]->trigger();
    QVERIFY(!Playing());
    QVERIFY(!View.SoundOn);
    QVERIFY(!form().SpeedButtonSound->isChecked());
    QVERIFY(!form().SpeedButtonSound->isEnabled());

    form().PopupMenuItemXzoomFactor[1]->trigger();
    QVERIFY(!Playing());
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(Playing());
    form().close();
    QVERIFY(!Playing());
    QVERIFY(!View.SoundOn);
    QTest::qWait(200);
    QVERIFY2(Rms(Record(Settings.SampleRate, 300)) < 30, "still sounding after the window closed");
}

// With no audio output at all, pressing the button plays nothing and breaks nothing, and does not look as
// if it played: the button comes up again and the debug log says so once; no beep, no message box.
void TestSoundPlayback::noDevice() {
    QVERIFY2(player.Load(), qPrintable(player.LoadError()));
    if (player.Plugin()->HasAudioOutput())
        QSKIP("an audio output exists; this case runs under ctest with an unreachable server");
    const TFormDebug formDebug(form().windowTitle());
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(!Playing());
    QTRY_VERIFY(!View.SoundOn);
    QVERIFY(!form().SpeedButtonSound->isChecked());
    form().SpeedButtonSawtooth->click();
    QTest::qWait(100);
    QCOMPARE(formDebug.Lines().size(), 1);
    QVERIFY2(formDebug.Lines()[0].startsWith("Kein Ton: no audio output"), qPrintable(formDebug.Lines()[0]));
    QVERIFY(fixture.Recorder.Beeps.isEmpty());
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
}

namespace {
// A PulseAudio server of the test's own, with a null sink, that the test can kill and start again on
// the same socket.
class TPrivateSoundServer {
public:
    TPrivateSoundServer() {
        Socket = Dir.filePath(QStringLiteral("native"));
        for (const char *folder : {"runtime", "state", "home"})
            QDir(Dir.path()).mkpath(QString::fromLatin1(folder));
    }
    ~TPrivateSoundServer() { Kill(); }
    TPrivateSoundServer(const TPrivateSoundServer &) = delete;
    TPrivateSoundServer &operator=(const TPrivateSoundServer &) = delete;

    QString Address() const { return QStringLiteral("unix:") + Socket; }
    bool Start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), Dir.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("PULSE_STATE_PATH"), Dir.filePath(QStringLiteral("state")));
        Server.setProcessEnvironment(environment);
        Server.start(QStringLiteral("pulseaudio"),
                     {"--daemonize=no", "--system=false", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
                      "-n", "--log-target=file:" + Dir.filePath(QStringLiteral("pulseaudio.log")),
                      "--load=module-null-sink sink_name=sinuflex_kill_test_sink",
                      "--load=module-native-protocol-unix socket=" + Socket + " auth-anonymous=1"});
        if (!Server.waitForStarted(5000))
            return false;
        for (int i = 0; i < 50; ++i) {
            QProcess pactl;
            QProcessEnvironment pactlEnvironment = QProcessEnvironment::systemEnvironment();
            pactlEnvironment.insert(QStringLiteral("PULSE_SERVER"), Address());
            pactl.setProcessEnvironment(pactlEnvironment);
            pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (pactl.waitForFinished(5000) && pactl.exitCode() == 0)
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    void Kill() {
        if (Server.state() == QProcess::NotRunning)
            return;
        Server.kill();
        Server.waitForFinished(5000);
    }

private:
    QTemporaryDir Dir;
    QString Socket;
    QProcess Server;
};
} // namespace

// The sound server dies while the tone plays: the button comes up, the debug log says so once, and once
// the server is back the next press plays again. The test's own server, killed and started again.
void TestSoundPlayback::serverKilledAndRestarted() {
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        QSKIP("pulseaudio and pactl are not installed");
    TPrivateSoundServer server;
    QVERIFY(server.Start());
    // Its own process: the sound client reads the server's address once, when the plugin first connects.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), server.Address());
    environment.insert(QStringLiteral("SINUFLEX_KILL_TEST_STEP"), QStringLiteral("play"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("serverKilledAndRestartedChild")});
    QVERIFY(child.waitForStarted(5000));
    auto waitFor = [&child](const QByteArray &line) {
        QElapsedTimer clock;
        clock.start();
        QByteArray output;
        while (clock.elapsed() < 30000 && child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(100);
            output += child.readAll();
            if (output.contains("STEP " + line))
                return true;
        }
        qWarning("%s", output.constData());
        return false;
    };
    QVERIFY(waitFor("playing"));
    server.Kill();
    QVERIFY(waitFor("lost"));
    QVERIFY(server.Start());
    child.write("restarted\n");
    QVERIFY(waitFor("playing again"));
    QVERIFY(child.waitForFinished(30000));
    const QByteArray rest = child.readAll();
    QVERIFY2(child.exitCode() == 0, rest.constData());
}

// The child's side: the real window and player against the server named in PULSE_SERVER, telling each
// step on its output and waiting for the parent's line on its input.
void TestSoundPlayback::serverKilledAndRestartedChild() {
    if (qEnvironmentVariable("SINUFLEX_KILL_TEST_STEP").isEmpty())
        QSKIP("run by serverKilledAndRestarted in a process of its own");
    QVERIFY2(player.Load(), qPrintable(player.LoadError()));
    QVERIFY(player.Plugin()->HasAudioOutput());
    const TFormDebug formDebug(form().windowTitle());
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(Playing());
    QTest::qWait(300);
    QVERIFY(Playing());
    std::printf("STEP playing\n");
    std::fflush(stdout);
    // The parent kills the server now.
    QTRY_VERIFY_WITH_TIMEOUT(!form().SpeedButtonSound->isChecked(), 15000);
    QVERIFY(!View.SoundOn);
    QVERIFY(!Playing());
    QTest::qWait(500);
    QCOMPARE(formDebug.Lines().size(), 1);
    QVERIFY2(formDebug.Lines()[0].startsWith("Kein Ton: the sound output was lost"), qPrintable(formDebug.Lines()[0]));
    std::printf("STEP lost\n");
    std::fflush(stdout);
    QFile input;
    QVERIFY(input.open(stdin, QIODevice::ReadOnly));
    QVERIFY(input.readLine().startsWith("restarted"));
    // The client finds the server again by itself; a press before then says so and comes up again.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
        QTest::qWait(400);
        if (form().SpeedButtonSound->isChecked() && Playing())
            break;
        if (form().SpeedButtonSound->isChecked())
            QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
        QTest::qWait(600);
    }
    QVERIFY(form().SpeedButtonSound->isChecked());
    QVERIFY(View.SoundOn);
    QTest::qWait(500);
    QVERIFY(Playing());
    std::printf("STEP playing again\n");
    std::fflush(stdout);
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(!Playing());
}

void TestSoundPlayback::imageFormat_data() {
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<qsizetype>("dataSize");
    QByteArray tone;
    SamplesToMemWavFile(TWavFileSamples(5, TWavFileSample{1, -1, 0, 0}), 5, Stereo, 22000, 16, tone);
    QTest::newRow("stereo 16 bits") << tone << true << 22000 << qsizetype(20);
    QByteArray mono;
    SamplesToMemWavFile(TWavFileSamples(100, TWavFileSample{0.5, 0, 0, 0}), 100, Mono, 40000, 16, mono);
    QTest::newRow("mono 16 bits, as the tone") << mono << true << 40000 << qsizetype(200);
    QTest::newRow("half a frame more data") << tone + "x" << true << 22000 << qsizetype(20);
    QTest::newRow("data size field beyond the image") << tone.left(44 + 9) << true << 22000 << qsizetype(8);
    QTest::newRow("header only") << tone.left(44) << false << 22000 << qsizetype(0);
    QTest::newRow("cut header") << tone.left(43) << false << 0 << qsizetype(0);
    QByteArray notWave = tone;
    notWave.replace(8, 4, "AVI ");
    QTest::newRow("not WAVE") << notWave << false << 0 << qsizetype(0);
    QByteArray bits24 = tone;
    qToLittleEndian<quint16>(24, bits24.data() + 34);
    QTest::newRow("24 bits") << bits24 << false << 22000 << qsizetype(0);
    QByteArray float32 = tone;
    qToLittleEndian<quint16>(3, float32.data() + 20);
    QTest::newRow("not PCM") << float32 << false << 22000 << qsizetype(0);
}

// The player reads the image's own format and plays whole frames only; anything else it leaves silent.
void TestSoundPlayback::imageFormat() {
    QFETCH(QByteArray, image);
    QFETCH(bool, valid);
    QFETCH(int, sampleRate);
    QFETCH(qsizetype, dataSize);
    const Platform::TWavImageFormat format = Platform::ReadWavImageFormat(image);
    QCOMPARE(format.Valid, valid);
    if (valid) {
        QCOMPARE(format.SampleRate, sampleRate);
        QCOMPARE(format.DataOffset, qsizetype(44));
        QCOMPARE(format.DataSize, dataSize);
    }
    player.PlayLooped(image);
    if (!valid)
        QVERIFY(!Playing());
    player.Stop();
}

QTEST_MAIN(TestSoundPlayback)
void TestSoundPlayback::choicesPlayTheirSpectrum_data() {
    QTest::addColumn<int>("plays");
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<QList<int>>("absent");
    // The square wave up to N = 7 at 400 Hz, b[3] selected.
    QTest::newRow("partial sum") << int(SpeakerPlaysPartialSum) << QList<int>{1, 3, 5, 7} << QList<int>{2, 4, 9};
    QTest::newRow("the selected harmonic alone") << int(SpeakerPlaysSelectedHarmonic) << QList<int>{3} << QList<int>{1, 5, 7};
    QTest::newRow("the sum without it") << int(SpeakerPlaysWithoutSelectedHarmonic) << QList<int>{1, 5, 7} << QList<int>{3};
    QTest::newRow("f(x)") << int(SpeakerPlaysFunction) << QList<int>{1, 3, 5, 7, 9, 11} << QList<int>{2, 4};
    QTest::newRow("the residual") << int(SpeakerPlaysResidual) << QList<int>{9, 11, 13} << QList<int>{1, 3, 5, 7};
}

// What each choice of the speaker plays, recorded from the sound server: only the harmonics it should
// have (a harmonic counts as absent below 2 % of the strongest, as present above 5 %).
void TestSoundPlayback::choicesPlayTheirSpectrum() {
    const QString missing = SoundServerMissing(player);
    QVERIFY2(player.Player(), qPrintable(player.LoadError()));
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QFETCH(int, plays);
    QFETCH(QList<int>, present);
    QFETCH(QList<int>, absent);
    form().SpinEditMaxHarmonic->setValue(7);
    form().SelectHarmonicCell(2, 4);
    SetSpeakerPlays(TSpeakerPlays(plays));
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(Playing());
    QTest::qWait(200);
    const int rate = int(Settings.SampleRate);
    const std::vector<double> tone = Record(rate, 1000);
    QVERIFY2(tone.size() >= size_t(rate / 2), "parec recorded too little");
    std::vector<double> frequencies;
    for (int k : present)
        frequencies.push_back(400.0 * k);
    for (int k : absent)
        frequencies.push_back(400.0 * k);
    const std::vector<double> magnitudes = RelativeMagnitudes(tone, frequencies, rate);
    for (size_t i = 0; i < frequencies.size(); ++i) {
        const bool shouldBe = i < size_t(present.size());
        QVERIFY2(shouldBe ? magnitudes[i] > 0.05 : magnitudes[i] < 0.02,
                 qPrintable(QStringLiteral("%1 Hz at %2 of the strongest").arg(frequencies[i]).arg(magnitudes[i])));
    }
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
}

// Ctrl+B glides on the running output (no new sink) from the selected harmonic to the partial sum,
// without a click; the volume plays the tone at its factor of full scale.
void TestSoundPlayback::glideAndVolume() {
    const QString missing = SoundServerMissing(player);
    QVERIFY2(player.Player(), qPrintable(player.LoadError()));
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    const int rate = int(Settings.SampleRate);
    form().SpinEditMaxHarmonic->setValue(1);
    form().SelectHarmonicCell(2, 2);
    SetSpeakerPlays(SpeakerPlaysSelectedHarmonic);
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QTest::qWait(200);
    const double fullRms = Rms(Record(rate, 500));
    QVERIFY2(fullRms > 3000, qPrintable(QString::number(fullRms)));
    SetVolume(50);
    QTest::qWait(200);
    const double halfRms = Rms(Record(rate, 500));
    QVERIFY2(std::abs(halfRms / fullRms - 0.125) < 0.02, qPrintable(QStringLiteral("%1 of full").arg(halfRms / fullRms)));
    SetVolume(100);

    // N = 7: the harmonic 3 alone, then Ctrl+B to the sum, many times over while recording.
    form().SpinEditMaxHarmonic->setValue(7);
    form().SelectHarmonicCell(2, 4);
    QTest::qWait(200);
    const int starts = Starts();
    const std::vector<double> alone = Record(rate, 300);
    const double ownStep = LargestStep(alone);
    std::vector<double> switching;
    {
        // Switch every 100 ms for a second while parec records.
        int switches = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_B, Qt::ControlModifier);
            ++switches;
        });
        timer.start(100);
        switching = Record(rate, 1000);
        timer.stop();
        QVERIFY(switches >= 5);
    }
    QCOMPARE(Starts(), starts);
    QVERIFY(Playing());
    // The sum's steepest step is larger than the harmonic's; a click would be far beyond both.
    const double sumStep = [&] {
        if (ComparingWithPartialSum)
            QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_B, Qt::ControlModifier);
        QTest::qWait(200);
        return LargestStep(Record(rate, 300));
    }();
    QVERIFY2(LargestStep(switching) <= 1.25 * std::max(ownStep, sumStep),
             qPrintable(QStringLiteral("a step of %1 against %2 and %3").arg(LargestStep(switching)).arg(ownStep).arg(sumStep)));
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
}

// A window that does not get to its event loop for a while does not interrupt the tone: recorded on a
// thread of its own, every 5 ms of the monitor sounds while the GUI thread sleeps.
void TestSoundPlayback::busyWindowKeepsTheTone() {
    const QString missing = SoundServerMissing(player);
    QVERIFY2(player.Player(), qPrintable(player.LoadError()));
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    constexpr int rate = 40000;
    player.PlayLooped(SineImage(rate, 40, 1));
    QVERIFY(Playing());
    TMonitorRecording recording(rate);
    const QString why = recording.Start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTRY_VERIFY_WITH_TIMEOUT(recording.Settled(), 10000);
    QTest::qWait(100);
    const TMonitorRecording::TClock::time_point busy = TMonitorRecording::TClock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const TMonitorRecording::TClock::time_point idle = TMonitorRecording::TClock::now();
    QTRY_VERIFY_WITH_TIMEOUT(recording.NewestHeard() > idle + std::chrono::milliseconds(100), 5000);
    QVERIFY(Playing());
    player.Stop();
    recording.Close();
    const std::vector<double> tone = recording.Samples();
    const qint64 from = recording.FrameAt(busy), to = recording.FrameAt(idle);
    QVERIFY(to - from > rate / 3);
    for (qint64 at = from; at + rate / 200 <= to; at += rate / 200) {
        double loudest = 0;
        for (qint64 i = at; i < at + rate / 200; ++i)
            loudest = std::max(loudest, std::abs(tone[std::size_t(i)]));
        QVERIFY2(loudest > 0.5 * 32768, qPrintable(QStringLiteral("silent %1 ms into the busy time").arg((at - from) * 1000 / rate)));
    }
}

// The microphone: the server's default source is the monitor of a second null sink, which paplay
// feeds with a known tone; the plugin's recorder takes it, and its period and series come out as in a
// sound file.
void TestSoundPlayback::recordsFromTheMicrophone() {
    const QString missing = SoundServerMissing(player);
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QString microphone = qEnvironmentVariable("SINUFLEX_TEST_MICROPHONE_SINK");
    if (microphone.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty())
        QSKIP("no sink that feeds the default source (scripts/soundserver.sh makes one), or no paplay");
    QTemporaryDir dir;
    const QString spec = dir.filePath(QStringLiteral("tone.wav"));
    {
        TWavFileSamples samples(48000 * 4);
        for (size_t i = 0; i < samples.size(); ++i) {
            const double t = double(i) / 48000;
            samples[i] = {std::sin(2 * std::numbers::pi * 220 * t) + 0.5 * std::sin(2 * std::numbers::pi * 440 * t + 1) +
                              0.25 * std::sin(2 * std::numbers::pi * 660 * t + 2),
                          0, 0, 0};
        }
        QByteArray image;
        SamplesToMemWavFile(samples, std::uint32_t(samples.size()), Mono, 48000, 16, image);
        QFile file(spec);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
    }
    QProcess paplay;
    paplay.start(QStringLiteral("paplay"), {QStringLiteral("--device=") + microphone, spec});
    QVERIFY(paplay.waitForStarted(5000));
    QTest::qWait(500);
    Platform::TPluginSoundRecorder recorder(PluginBesideProgram());
    std::optional<Platform::TMonoSound> recorded;
    QString failure;
    double loudest = 0;
    recorder.OnLevel = [&loudest](double level) { loudest = std::max(loudest, level); };
    recorder.OnFinished = [&recorded](const Platform::TMonoSound &sound) { recorded = sound; };
    recorder.OnFailed = [&failure](const QString &why) { failure = why; };
    recorder.Start(1500);
    QTRY_VERIFY_WITH_TIMEOUT(recorded || !failure.isEmpty(), 10000);
    paplay.kill();
    paplay.waitForFinished(5000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(loudest > 0.3);
    QVERIFY(recorded->Samples.size() >= size_t(recorded->SampleRate));
    const TSoundInputResult result = SoundInputOfRecording(*recorded);
    QCOMPARE(int(result.Error), int(TSoundInputError::None));
    const double frequency = recorded->SampleRate / result.Input.Estimate.Period;
    QVERIFY2(std::abs(frequency - 220) < 0.44, qPrintable(QString::number(frequency)));
    QVERIFY(MakeUserDefinedSetFromSound(result.Input, result.Input.Estimate.Period,
                                        MaxPeriodsAveraged(result.Input.Estimate.Excerpt, result.Input.Estimate.Period)));
    const double first = std::hypot(Coefficients.AUser[1], Coefficients.BUser[1]);
    QVERIFY(std::abs(std::hypot(Coefficients.AUser[2], Coefficients.BUser[2]) / first - 0.5) < 5e-3);
    QVERIFY(std::abs(std::hypot(Coefficients.AUser[3], Coefficients.BUser[3]) / first - 0.25) < 5e-3);
}

#include "test_soundplayback.moc"
