// End-to-end tests of the tone through a real sound server: the real main window with the real
// QAudioSink player, its sound button pressed, and the server's output recorded from the default sink's
// monitor with parec. scripts/test.sh starts a private PulseAudio server with a null sink for them; without
// a reachable server they are skipped. The test noDevice runs with an unreachable server on purpose.
#include "windowsupport.h"

#include "platform/qtsoundplayer.h"
#include "sound.h"
#include "unitwavfiles.h"

#include <QAction>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <vector>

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

// Why the recording tests cannot run here, or an empty text when they can.
QString SoundServerMissing() {
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        return QStringLiteral("pactl and parec (pulseaudio-utils) are not installed");
    bool ok = false;
    RunPactl({QStringLiteral("info")}, &ok);
    if (!ok)
        return QStringLiteral("no PulseAudio server is reachable (PULSE_SERVER=%1); scripts/test.sh starts one")
            .arg(qEnvironmentVariable("PULSE_SERVER", QStringLiteral("unset")));
    if (QMediaDevices::defaultAudioOutput().isNull())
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

} // namespace

class TestSoundPlayback : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void playsTheTone_data();
    void playsTheTone();
    void zoomAndCloseStopTheTone();
    void noDevice();
    void imageFormat_data();
    void imageFormat();

private:
    TFormMain &form() { return *fixture.FormMain; }
    TWindowFixture fixture;
    Platform::TQtSoundPlayer player;
};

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
    if (const QString missing = SoundServerMissing(); !missing.isEmpty())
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
    QVERIFY(player.IsPlaying());

    // Every edit restarts the loop on a new sink: a waveform button, then the highest harmonic stepped
    // down and up again many times.
    const int startsBefore = player.StartCount();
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
    QVERIFY2(player.StartCount() - startsBefore >= 30, qPrintable(QString::number(player.StartCount() - startsBefore)));
    QVERIFY(player.IsPlaying());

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
    QVERIFY(!player.IsPlaying());
    QTest::qWait(200);
    const std::vector<double> silence = Record(sampleRate, 500);
    QVERIFY2(silence.size() >= size_t(sampleRate / 4), "parec recorded too little");
    QVERIFY2(Rms(silence) < 30, qPrintable(QStringLiteral("still sounding after release: RMS %1").arg(Rms(silence))));
}

// A zoom step other than 1 and closing the window both stop a playing tone.
void TestSoundPlayback::zoomAndCloseStopTheTone() {
    if (const QString missing = SoundServerMissing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(player.IsPlaying());
    form().PopupMenuItemXzoomFactor[2]->trigger();
    QVERIFY(!player.IsPlaying());
    QVERIFY(!View.SoundOn);
    QVERIFY(!form().SpeedButtonSound->isChecked());
    QVERIFY(!form().SpeedButtonSound->isEnabled());

    form().PopupMenuItemXzoomFactor[1]->trigger();
    QVERIFY(!player.IsPlaying());
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(player.IsPlaying());
    form().close();
    QVERIFY(!player.IsPlaying());
    QVERIFY(!View.SoundOn);
    QTest::qWait(200);
    QVERIFY2(Rms(Record(Settings.SampleRate, 300)) < 30, "still sounding after the window closed");
}

// With no audio output at all, pressing the button plays nothing, reports nothing and breaks nothing.
void TestSoundPlayback::noDevice() {
    if (!QMediaDevices::defaultAudioOutput().isNull())
        QSKIP("an audio output exists; this case runs under ctest with an unreachable server");
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(View.SoundOn);
    QVERIFY(!player.IsPlaying());
    form().SpeedButtonSawtooth->click();
    QTest::mouseClick(form().SpeedButtonSound, Qt::LeftButton);
    QVERIFY(!View.SoundOn);
    QVERIFY(fixture.Recorder.Beeps.isEmpty());
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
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
        QVERIFY(!player.IsPlaying());
    player.Stop();
}

QTEST_MAIN(TestSoundPlayback)
#include "test_soundplayback.moc"
