// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the hearing module's computation: the period and the series of real sounds (a table of tones,
// sample rates and formats, written by libsndfile and read back through the program's reader and its
// decoder), bad sound files and what they are told, a sound as the user-defined set, what the speaker
// plays for each choice (and that saved sound files stay the partial sum), the volume, the steps of the
// build-up, and the module's keys in the settings file.
#include "unithearing/engine/hearingextension.h"
#include "unithearing/engine/hearingstate.h"
#include "unithearing/engine/recordedsound.h"
#include "unithearing/engine/soundanalysis.h"
#include "unitmain/engine/exactfunction.h"
#include "platform/sndfiledecoder.h"
#include "platform/soundplayer.h"
#include "platform/wavimageformat.h"
#include "unitmain/engine/files.h"
#include "unitmain/engine/sound.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double Pi = std::numbers::pi;

// A tone of the given fundamental with harmonics 1, 0.5, 0.25 (times scale, at phases of their own),
// with white noise at noiseDb below the tone's RMS when asked.
std::vector<float> Tone(double frequency, int rate, double seconds, double scale, double noiseDb = 0) {
    const double amplitudes[3] = {1, 0.5, 0.25};
    const double phases[3] = {0.3, 1.7, -2.1};
    const auto count = std::size_t(seconds * rate);
    std::vector<float> x(count);
    double power = 0;
    for (double a : amplitudes)
        power += scale * scale * a * a / 2;
    std::mt19937 random(12345);
    std::normal_distribution<double> noise(0, std::sqrt(power) * std::pow(10.0, -std::abs(noiseDb) / 20));
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (int h = 0; h < 3; ++h)
            v += scale * amplitudes[h] * std::sin(2 * Pi * (h + 1) * frequency * t + phases[h]);
        x[i] = float(v + (noiseDb != 0 ? noise(random) : 0));
    }
    return x;
}

// Writes interleaved frames as a sound file with libsndfile; false when it could not.
bool WriteSound(const QString &spec, const std::vector<float> &frames, int rate, int channels, int format) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(QFile::encodeName(spec).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frameCount = sf_count_t(frames.size()) / channels;
    // Vorbis at its best quality; integer formats from 16-bit numbers, which libsndfile scales as it
    // reads them back (its own float path writes 8-bit files at 127/128 of their level).
    double quality = 1.0;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    const int subtype = format & SF_FORMAT_SUBMASK;
    bool written = false;
    if (subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_16) {
        std::vector<short> shorts(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            shorts[i] = short(std::clamp(std::lround(frames[i] * 32768.0), -32768L, 32767L));
        written = sf_writef_short(file, shorts.data(), frameCount) == frameCount;
    } else {
        written = sf_writef_float(file, frames.data(), frameCount) == frameCount;
    }
    return sf_close(file) == 0 && written;
}

double Amplitude(int k) { return std::hypot(Coefficients.AUser[std::size_t(k)], Coefficients.BUser[std::size_t(k)]); }

// The samples of an image's data as numbers.
std::vector<double> ImageSamples(const QByteArray &image) {
    const Platform::TWavImageFormat format = Platform::ReadWavImageFormat(image);
    std::vector<double> samples(std::size_t(format.DataSize / 2));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(image.constData() + format.DataOffset + 2 * qsizetype(i));
    return samples;
}

// The magnitude of the harmonic k of one period of samples (the loop of an image), 0 to 1 of full
// scale.
double HarmonicMagnitude(const std::vector<double> &period, int k) {
    double re = 0, im = 0;
    const double n = double(period.size());
    for (std::size_t j = 0; j < period.size(); ++j) {
        re += period[j] * std::cos(2 * Pi * k * double(j) / n);
        im += period[j] * std::sin(2 * Pi * k * double(j) / n);
    }
    return 2 * std::hypot(re, im) / n / 32767;
}


} // namespace

class TestHearing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void seriesOfATone_data();
    void seriesOfATone();
    void periodsAveraged();
    void badSoundFiles_data();
    void badSoundFiles();
    void longAndManyChannels();
    void wavReaderReadsWhatLibsndfileWrites_data();
    void wavReaderReadsWhatLibsndfileWrites();
    void soundBecomesTheUserDefinedSet();

    void speakerChoices_data();
    void speakerChoices();
    void residualTone();
    void unavailableChoicesPlayThePartialSum();
    void comparisonAndVolume();
    void recordedPitch();
    void buildUpSteps();
    void settingsKeys();

private:
    Platform::TSndfileDecoder Decoder;
    TestSupport::TRecordingPlayer Player;
    QTemporaryDir Folder;
    QString Write(const QString &name, const std::vector<float> &frames, int rate, int channels, int format) {
        const QString spec = Folder.filePath(name);
        if (!WriteSound(spec, frames, rate, channels, format))
            return {};
        return spec;
    }
};

void TestHearing::init() {
    TestSupport::StartFresh();
    InitializeHearingModule();
    Platform::SetSoundFileDecoder(&Decoder);
    Platform::SetSoundPlayer(&Player);
    Player = {};
}

void TestHearing::cleanup() {
    Platform::SetSoundFileDecoder(nullptr);
    Platform::SetSoundPlayer(nullptr);
}

void TestHearing::seriesOfATone_data() {
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("noiseDb");
    QTest::addColumn<double>("tolerance");
    const int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    QTest::newRow("220 Hz, 48 kHz, WAV 16 bit") << 220.0 << 48000 << wav16 << 0.0 << 1e-3;
    QTest::newRow("220 Hz, 48 kHz, WAV 16 bit, noise -30 dB") << 220.0 << 48000 << wav16 << -30.0 << 1e-3;
    QTest::newRow("220 Hz, 8 kHz, WAV 8 bit") << 220.0 << 8000 << int(SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 0.0 << 1e-3;
    QTest::newRow("220 Hz, 44.1 kHz, WAV 24 bit") << 220.0 << 44100 << int(SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 0.0 << 1e-3;
    QTest::newRow("220 Hz, 96 kHz, WAV float, noise -30 dB")
        << 220.0 << 96000 << int(SF_FORMAT_WAV | SF_FORMAT_FLOAT) << -30.0 << 1e-3;
    QTest::newRow("220 Hz, 192 kHz, WAV 16 bit") << 220.0 << 192000 << wav16 << 0.0 << 1e-3;
    QTest::newRow("220 Hz, 22.05 kHz, FLAC") << 220.0 << 22050 << int(SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 0.0 << 1e-3;
    QTest::newRow("220 Hz, 48 kHz, FLAC, noise -30 dB")
        << 220.0 << 48000 << int(SF_FORMAT_FLAC | SF_FORMAT_PCM_24) << -30.0 << 1e-3;
    // Vorbis is lossy: even at its best quality it changes the level of a tone by about 1 %.
    QTest::newRow("220 Hz, 44.1 kHz, Ogg Vorbis") << 220.0 << 44100 << int(SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 0.0 << 2e-2;
    QTest::newRow("55 Hz, 48 kHz, WAV 16 bit") << 55.0 << 48000 << wav16 << 0.0 << 1e-3;
    QTest::newRow("1318.5 Hz, 44.1 kHz, WAV 16 bit, noise -30 dB") << 1318.5 << 44100 << wav16 << -30.0 << 1e-3;
}

// The tone's fundamental within 0.2 % and its three amplitudes within 1e-3 (of the tone as written,
// at half scale so that nothing clips), every higher harmonic near 0.
void TestHearing::seriesOfATone() {
    QFETCH(double, frequency);
    QFETCH(int, rate);
    QFETCH(int, format);
    QFETCH(double, noiseDb);
    QFETCH(double, tolerance);
    const double scale = 0.5;
    const QString spec = Write(QStringLiteral("tone"), Tone(frequency, rate, 2, scale, noiseDb), rate, 1, format);
    QVERIFY(!spec.isEmpty());
    const TSoundInputResult result = ReadSoundInputFile(spec);
    QCOMPARE(int(result.Error), int(TSoundInputError::None));
    const TSoundInput &input = result.Input;
    QCOMPARE(input.Sound.SampleRate, rate);
    QCOMPARE(input.Estimate.Result, TPeriodResult::Found);
    const double found = rate / input.Estimate.Period;
    QVERIFY2(std::abs(found - frequency) <= 0.002 * frequency,
             qPrintable(QStringLiteral("%1 Hz found for %2 Hz").arg(found).arg(frequency)));

    const int periods = MaxPeriodsAveraged(input.Estimate.Excerpt, input.Estimate.Period);
    QVERIFY(periods > 10);
    QVERIFY(MakeUserDefinedSetFromSound(input, input.Estimate.Period, periods));
    const double expected[4] = {0, 1, 0.5, 0.25};
    for (int k = 1; k <= 3; ++k)
        QVERIFY2(std::abs(Amplitude(k) / scale - expected[k]) <= tolerance,
                 qPrintable(QStringLiteral("harmonic %1: %2, expected %3").arg(k).arg(Amplitude(k) / scale).arg(expected[k])));
    for (int k = 4; k <= 10; ++k)
        QVERIFY2(Amplitude(k) / scale <= tolerance, qPrintable(QStringLiteral("harmonic %1: %2").arg(k).arg(Amplitude(k))));
    // No constant term, but for the step by which 8-bit files are rounded down.
    QVERIFY2(std::abs(Coefficients.AUser[0]) < 5e-3, qPrintable(QString::number(Coefficients.AUser[0])));
    QCOMPARE(Coefficients.ForeFactorUser, 1.0);
}

// One period takes the sound's noise into f; the average of many takes it out.
void TestHearing::periodsAveraged() {
    const int rate = 48000;
    const std::vector<float> tone = Tone(220, rate, 2, 0.5, -30);
    const TPeriodEstimate estimate = FindPeriod(tone, rate);
    QCOMPARE(estimate.Result, TPeriodResult::Found);
    auto error = [&](int periods) {
        TSoundSeries series;
        if (!SeriesOfPeriods(tone, estimate.Excerpt, estimate.Period, periods, series))
            return -1.0;
        return std::abs(std::hypot(series.A[1], series.B[1]) - 0.5) + std::abs(std::hypot(series.A[3], series.B[3]) - 0.125);
    };
    const int most = MaxPeriodsAveraged(estimate.Excerpt, estimate.Period);
    QVERIFY(error(1) >= 0);
    QVERIFY(error(most) >= 0);
    QVERIFY2(error(most) < error(1) / 5, qPrintable(QStringLiteral("%1 against %2").arg(error(most)).arg(error(1))));
    TSoundSeries series;
    QVERIFY(!SeriesOfPeriods(tone, estimate.Excerpt, estimate.Period, most + 1, series));
    QVERIFY(!SeriesOfPeriods(tone, estimate.Excerpt, 1.5, 1, series));
    QVERIFY(!SeriesOfPeriods(tone, estimate.Excerpt, estimate.Period, 0, series));
}

void TestHearing::badSoundFiles_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("a text file") << QByteArray("text") << int(TSoundInputError::NotSoundFile);
    QTest::newRow("a WAV header cut short") << QByteArray("cut") << int(TSoundInputError::NotSoundFile);
    QTest::newRow("a WAV chunk that claims 4 GB") << QByteArray("hugechunk") << int(TSoundInputError::NotSoundFile);
    QTest::newRow("no such file") << QByteArray("missing") << int(TSoundInputError::NotReadable);
    QTest::newRow("a folder") << QByteArray("folder") << int(TSoundInputError::NotReadable);
    QTest::newRow("an empty sound") << QByteArray("empty") << int(TSoundInputError::Empty);
    QTest::newRow("silence") << QByteArray("silent") << int(TSoundInputError::Silent);
    QTest::newRow("noise") << QByteArray("noise") << int(TSoundInputError::NotPeriodic);
    QTest::newRow("4 kHz sample rate") << QByteArray("4k") << int(TSoundInputError::SampleRate);
    QTest::newRow("384 kHz sample rate") << QByteArray("384k") << int(TSoundInputError::SampleRate);
}

// Each bad file is told apart from the others, and none changes the set.
void TestHearing::badSoundFiles() {
    QFETCH(QByteArray, kind);
    QFETCH(int, error);
    const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    QString spec = Folder.filePath(QString::fromLatin1(kind));
    if (kind == "hugechunk") {
        // Found by the fuzzer: a LIST chunk of 4294967044 bytes in a file of 685, from which libsndfile's
        // own WAV reader never came back.
        spec = QStringLiteral(SINUFLEX_FIXTURES "/soundfiles/listchunk4gb.wav");
    } else if (kind == "text" || kind == "cut") {
        QFile file(spec);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == "text" ? QByteArray("This is no sound.\n") : QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    } else if (kind == "folder") {
        QVERIFY(QDir(Folder.path()).mkdir(QStringLiteral("folder")));
    } else if (kind == "empty") {
        spec = Write(QStringLiteral("empty.wav"), {}, 48000, 1, wav);
    } else if (kind == "silent") {
        spec = Write(QStringLiteral("silent.wav"), std::vector<float>(48000, 0.0f), 48000, 1, wav);
    } else if (kind == "noise") {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
        std::vector<float> x(48000);
        for (float &v : x)
            v = noise(random);
        spec = Write(QStringLiteral("noise.wav"), x, 48000, 1, wav);
    } else if (kind == "4k" || kind == "384k") {
        const int rate = kind == "4k" ? 4000 : 384000;
        spec = Write(QStringLiteral("rate.wav"), Tone(220, rate, 1, 0.5), rate, 1, wav);
    }
    QVERIFY(!spec.isEmpty());
    const TCoefficientModel before = Coefficients;
    const TSoundInputResult result = ReadSoundInputFile(spec);
    QCOMPARE(int(result.Error), error);
    QCOMPARE(Coefficients.AUser, before.AUser);
    QVERIFY(!UserExactFunction);
}

// A sound of eleven minutes: only its first 30 s are read, and the result says so; eight channels are
// mixed into one (the tone in two of them, the others silent, so the mix holds it at a quarter).
void TestHearing::longAndManyChannels() {
    const int rate = 8000;
    const std::vector<float> tone = Tone(220, rate, 11 * 60, 0.5);
    const QString longSpec = Write(QStringLiteral("long.wav"), tone, rate, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    QVERIFY(!longSpec.isEmpty());
    TSoundInputResult result = ReadSoundInputFile(longSpec);
    QCOMPARE(int(result.Error), int(TSoundInputError::None));
    QVERIFY(result.Input.Cut);
    QCOMPARE(result.Input.Sound.Samples.size(), std::size_t(30 * rate));
    QCOMPARE(qRound(result.Input.FileSeconds), 660);

    const std::vector<float> shortTone = Tone(330, 48000, 1, 0.5);
    std::vector<float> frames(shortTone.size() * 8, 0.0f);
    for (std::size_t i = 0; i < shortTone.size(); ++i)
        frames[8 * i + 2] = frames[8 * i + 5] = shortTone[i];
    const QString manySpec = Write(QStringLiteral("eight.wav"), frames, 48000, 8, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    QVERIFY(!manySpec.isEmpty());
    result = ReadSoundInputFile(manySpec);
    QCOMPARE(int(result.Error), int(TSoundInputError::None));
    QCOMPARE(result.Input.Sound.Channels, 8);
    QVERIFY(!result.Input.Cut);
    QVERIFY(std::abs(48000 / result.Input.Estimate.Period - 330) < 0.66);
    QVERIFY(MakeUserDefinedSetFromSound(result.Input, result.Input.Estimate.Period, 20));
    QVERIFY2(std::abs(Amplitude(1) - 0.5 / 4) < 1e-3, qPrintable(QString::number(Amplitude(1))));
}

void TestHearing::wavReaderReadsWhatLibsndfileWrites_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("channels");
    QTest::newRow("8 bit") << int(SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 1;
    QTest::newRow("16 bit stereo") << int(SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 2;
    QTest::newRow("24 bit") << int(SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 1;
    QTest::newRow("32 bit") << int(SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 3;
    QTest::newRow("float") << int(SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 1;
    QTest::newRow("double") << int(SF_FORMAT_WAV | SF_FORMAT_DOUBLE) << 2;
    QTest::newRow("extensible 16 bit") << int(SF_FORMAT_WAVEX | SF_FORMAT_PCM_16) << 2;
}

// The platform layer's own WAV reader (the browser's and Windows') decodes what libsndfile decodes.
void TestHearing::wavReaderReadsWhatLibsndfileWrites() {
    QFETCH(int, format);
    QFETCH(int, channels);
    const std::vector<float> tone = Tone(440, 16000, 0.25, 0.7);
    std::vector<float> frames(tone.size() * std::size_t(channels));
    for (std::size_t i = 0; i < tone.size(); ++i)
        for (int c = 0; c < channels; ++c)
            frames[i * std::size_t(channels) + std::size_t(c)] = tone[i] * float(c + 1) / float(channels);
    const QString spec = Write(QStringLiteral("format.wav"), frames, 16000, channels, format);
    QVERIFY(!spec.isEmpty());
    QFile file(spec);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const Platform::TDecodedSound byLibsndfile = Decoder.Decode(bytes, 1 << 20);
    Platform::TWavFileDecoder wav;
    const Platform::TDecodedSound byReader = wav.Decode(bytes, 1 << 20);
    QCOMPARE(byReader.Status, Platform::TSoundDecodeStatus::Decoded);
    QCOMPARE(byReader.Sound.SampleRate, 16000);
    QCOMPARE(byReader.Sound.Channels, channels);
    QCOMPARE(byReader.FileFrames, (long long)tone.size());
    QCOMPARE(byReader.Sound.Samples.size(), byLibsndfile.Sound.Samples.size());
    for (std::size_t i = 0; i < tone.size(); ++i)
        QVERIFY2(std::abs(byReader.Sound.Samples[i] - byLibsndfile.Sound.Samples[i]) < 2e-2f,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(i).arg(byReader.Sound.Samples[i]).arg(byLibsndfile.Sound.Samples[i])));
    // Cut short, it gives the frames before the cut; limited, no more than asked.
    QCOMPARE(wav.Decode(bytes.first(bytes.size() / 2), 1 << 20).Sound.Samples.size() > tone.size() / 3, true);
    QCOMPARE(wav.Decode(bytes, 100).Sound.Samples.size(), std::size_t(100));
}

// The set comes from the sound: named after the file, f known and equal to the sum of its series.
void TestHearing::soundBecomesTheUserDefinedSet() {
    const QString spec = Write(QStringLiteral("vowel.wav"), Tone(196, 44100, 1, 0.4), 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const TSoundInputResult result = ReadSoundInputFile(spec);
    QCOMPARE(int(result.Error), int(TSoundInputError::None));
    QVERIFY(MakeUserDefinedSetFromSound(result.Input, result.Input.Estimate.Period, 30));
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, NMax);
    const TRecordedFunction *recorded = CurrentRecordedFunction();
    QVERIFY(recorded);
    QCOMPARE(recorded->Name(English), QStringLiteral("vowel.wav"));
    QCOMPARE(FourierCoefficientSetName[FourierCoefficientSetUserFunction][English], QStringLiteral("vowel.wav"));
    QVERIFY(std::abs(recorded->Frequency() - 196) < 0.4);
    double worst = 0;
    for (int j = 0; j <= 1000; ++j)
        worst = std::max(worst, std::abs(Samples.FFlt[std::size_t(j)] - Samples.YFlt[std::size_t(j)]));
    QVERIFY2(worst < 1e-3, qPrintable(QString::number(worst)));
    // The integrals over a part of the period, in closed form, against f integrated point by point: from
    // 0, and from a start left of it (a window centred on 0).
    for (const double start : {0.0, -Pi / 3}) {
        TWindowIntegrals integrals;
        recorded->WindowIntegrals(start, Pi / 2, integrals);
        const int points = 20000;
        std::vector<double> x(points + 1), f(points + 1);
        for (int i = 0; i <= points; ++i)
            x[std::size_t(i)] = start + Pi / 2 * i / points;
        recorded->Evaluate(x.data(), f.data(), points + 1);
        // The trapezoid rule over f times a weight at the points (f itself for ∫ f²).
        auto integral = [&](auto weight) {
            double sum = 0;
            for (int i = 0; i <= points; ++i)
                sum += (i == 0 || i == points ? 0.5 : 1.0) * f[std::size_t(i)] * weight(i);
            return sum * Pi / 2 / points;
        };
        QVERIFY(std::abs(integrals.Square - integral([&f](int i) { return f[std::size_t(i)]; })) < 1e-4);
        QVERIFY(std::abs(integrals.Cos[2] - integral([&x](int i) { return std::cos(2 * x[std::size_t(i)]); })) < 1e-5);
        QVERIFY(std::abs(integrals.Sin[3] - integral([&x](int i) { return std::sin(3 * x[std::size_t(i)]); })) < 1e-5);
    }
    QCOMPARE(recorded->Series().Resolution, 0.0);
    QVERIFY(std::abs(recorded->MeanSquare() - (0.4 * 0.4 + 0.2 * 0.2 + 0.1 * 0.1) / 2) < 1e-4);
    const TSoundInputResult recording = SoundInputOfRecording(result.Input.Sound);
    QVERIFY(MakeUserDefinedSetFromSound(recording.Input, recording.Input.Estimate.Period, 1));
    QCOMPARE(UserExactFunction->Name(German), QStringLiteral("Aufnahme"));
    QCOMPARE(UserExactFunction->Name(English), QStringLiteral("recording"));
}

void TestHearing::speakerChoices_data() {
    QTest::addColumn<int>("plays");
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<QList<int>>("absent");
    // The square wave up to N = 7 with b[3] selected: harmonics 1, 3, 5, 7.
    QTest::newRow("partial sum") << int(SpeakerPlaysPartialSum) << QList<int>{1, 3, 5, 7} << QList<int>{2, 9};
    QTest::newRow("selected harmonic alone") << int(SpeakerPlaysSelectedHarmonic) << QList<int>{3} << QList<int>{1, 5, 7};
    QTest::newRow("without the selected harmonic") << int(SpeakerPlaysWithoutSelectedHarmonic) << QList<int>{1, 5, 7}
                                                   << QList<int>{3};
    QTest::newRow("f(x)") << int(SpeakerPlaysFunction) << QList<int>{1, 3, 5, 7, 9, 11} << QList<int>{2, 4};
    QTest::newRow("residual") << int(SpeakerPlaysResidual) << QList<int>{9, 11, 13} << QList<int>{1, 3, 5, 7};
}

// The image played for each choice has the harmonics it should have and no others; the saved sound
// stays the partial sum whatever plays. (The designed sampling of f's jump at π, one grid point of +1
// in the stretch after it, gives every tone of f a trace of even harmonics, below 0.5 % of full scale.)
void TestHearing::speakerChoices() {
    QFETCH(int, plays);
    QFETCH(QList<int>, present);
    QFETCH(QList<int>, absent);
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 7);
    Editor.HarmonicsCol = 2;
    Editor.HarmonicsRow = 4;
    Editor.HarmonicsColRowValid = true;
    const QByteArray designed = MemWavFile;
    Hearing.SpeakerPlays = TSpeakerPlays(plays);
    SwitchSound(true);
    QCOMPARE(Player.Played.size(), 1);
    const std::vector<double> period = ImageSamples(Player.Played.last());
    QCOMPARE(period.size(), std::size_t(100));
    for (int k : present)
        QVERIFY2(HarmonicMagnitude(period, k) > 0.02, qPrintable(QStringLiteral("harmonic %1 missing").arg(k)));
    for (int k : absent)
        QVERIFY2(HarmonicMagnitude(period, k) < 0.01,
                 qPrintable(QStringLiteral("harmonic %1 present: %2").arg(k).arg(HarmonicMagnitude(period, k))));
    QCOMPARE(MemWavFile, designed);
    QCOMPARE(Player.Played.last() == designed, plays == SpeakerPlaysPartialSum);
    SwitchSound(false);
}

// The residual tone: one period of f − s, each sample the sum of its stretch of grid values, scaled so
// that the loudest is ±32767. For the square wave at N = 1, f − (4/π) sin x. The saved tone stays s.
void TestHearing::residualTone() {
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 1);
    const QByteArray sumTone = MemWavFile;
    SetSpeakerPlays(SpeakerPlaysResidual);
    SwitchSound(true);
    const QByteArray played = Player.Played.last();
    QCOMPARE(MemWavFile, sumTone);
    const int numSamples = int(Settings.SampleRate / Settings.SoundFrequency);
    const int perSample = NumFunctionValues / numSamples;
    QCOMPARE(played.size(), WavFileHeaderSize + 2 * numSamples);
    std::vector<double> sums(static_cast<std::size_t>(numSamples));
    double loudest = 0;
    for (int s = 0; s < numSamples; ++s) {
        for (int i = s * perSample; i < (s + 1) * perSample; ++i) {
            const double x = i * 2 * std::numbers::pi / NumFunctionValues;
            const double f = x <= std::numbers::pi ? 1 : -1;
            sums[std::size_t(s)] += f - 4 / std::numbers::pi * std::sin(x);
        }
        loudest = std::max(loudest, std::abs(sums[std::size_t(s)]));
    }
    for (int s = 0; s < numSamples; ++s) {
        const int sample = qFromLittleEndian<qint16>(played.constData() + WavFileHeaderSize + 2 * s);
        QVERIFY2(std::abs(sample - 32767 * sums[std::size_t(s)] / loudest) <= 1.0, qPrintable(QString::number(s)));
    }
    SwitchSound(false);
}

// Without f, without a selected harmonic, without a sound, the choices play the designed tone.
void TestHearing::unavailableChoicesPlayThePartialSum() {
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, NMax);
    Editor.HarmonicsColRowValid = false;
    for (int plays = 1; plays < SpeakerPlaysCount; ++plays) {
        QVERIFY(!SpeakerPlaysAvailable(TSpeakerPlays(plays)));
        Hearing.SpeakerPlays = TSpeakerPlays(plays);
        QCOMPARE(EffectiveSpeakerPlays(), SpeakerPlaysPartialSum);
    }
    SwitchSound(true);
    QCOMPARE(Player.Played.last(), MemWavFile);
    SwitchSound(false);
}

// Ctrl+B's comparison glides to the partial sum and back without restarting; the volume reaches the
// player as a factor, (percent/100)³, and saved files keep full scale.
void TestHearing::comparisonAndVolume() {
    TestSupport::ShowSet(FourierCoefficientSetSawtooth, 20);
    SetSpeakerPlays(SpeakerPlaysFunction);
    SwitchSound(true);
    const QByteArray function = Player.Played.last();
    QVERIFY(function != MemWavFile);
    SetComparingWithPartialSum(true);
    QCOMPARE(Player.Replaced.size(), 1);
    QCOMPARE(Player.Replaced.last(), MemWavFile);
    SetComparingWithPartialSum(false);
    QCOMPARE(Player.Replaced.last(), function);
    QCOMPARE(Player.Played.size(), 1);
    QCOMPARE(Player.Volume, 1.0);
    SetVolume(50);
    QCOMPARE(Player.Volume, 0.125);
    SetVolume(140);
    QCOMPARE(Hearing.Volume, 100);
    SetVolume(0);
    QCOMPARE(Player.Volume, 0.0);
    QCOMPARE(ImageSamples(MemWavFile).size(), std::size_t(100));
    double loudest = 0;
    for (double v : ImageSamples(MemWavFile))
        loudest = std::max(loudest, std::abs(v));
    QCOMPARE(loudest, 32767.0);
    SwitchSound(false);
}

// A sound's set plays at the sound's pitch and sample rate; "Recorded sound" plays the sound itself.
void TestHearing::recordedPitch() {
    const QString spec = Write(QStringLiteral("note.wav"), Tone(261.6, 48000, 1, 0.5), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const TSoundInputResult result = ReadSoundInputFile(spec);
    QVERIFY(MakeUserDefinedSetFromSound(result.Input, result.Input.Estimate.Period, 50));
    TestSupport::ShowSet(FourierCoefficientSetUserFunction, NMax);
    SwitchSound(true);
    const QByteArray tone = Player.Played.last();
    const Platform::TWavImageFormat format = Platform::ReadWavImageFormat(tone);
    QCOMPARE(format.SampleRate, 48000);
    // About a second of whole cycles at the sound's pitch.
    const double frequency = CurrentRecordedFunction()->Frequency();
    const double cycles = std::round(frequency);
    QCOMPARE(qsizetype(format.DataSize / 2), qsizetype(std::llround(cycles * 48000 / frequency)));
    const std::vector<double> loop = ImageSamples(tone);
    QVERIFY(HarmonicMagnitude(loop, int(cycles)) > 0.3);
    QVERIFY(HarmonicMagnitude(loop, int(cycles) * 2) > 0.15);
    QVERIFY(HarmonicMagnitude(loop, int(cycles) * 4) < 0.005);

    SetSpeakerPlays(SpeakerPlaysRecording);
    QCOMPARE(Player.Replaced.size(), 1);
    const std::vector<double> sound = ImageSamples(Player.Replaced.last());
    QCOMPARE(sound.size(), CurrentRecordedFunction()->Excerpt().size());
    QVERIFY(std::abs(sound.front()) < 100 && std::abs(sound.back()) < 100); // faded at the seam
    SwitchSound(false);
}

// The build-up's steps: one at a time to 10, then a tenth more, never beyond the end; the first value
// by the set's constant term; the interval by the rate.
void TestHearing::buildUpSteps() {
    QList<int> steps;
    for (int n = 1; n < 999; n = NextBuildUpN(n, 999))
        steps << n;
    QCOMPARE(steps.mid(0, 12), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QVERIFY(steps.size() > 40 && steps.size() < 70);
    QCOMPARE(NextBuildUpN(950, 999), 999);
    QCOMPARE(NextBuildUpN(5, 7), 6);
    TestSupport::ShowSet(FourierCoefficientSetSquareWave, 9);
    QCOMPARE(BuildUpFirstN(), 1);
    TestSupport::ShowSet(FourierCoefficientSetSineAbsolute, 8);
    QCOMPARE(BuildUpFirstN(), 0);
    Hearing.BuildUpRate = 4;
    QCOMPARE(BuildUpInterval(), 250);
    Hearing.BuildUpRate = 10;
    QCOMPARE(BuildUpInterval(), 100);
}

// The module's sections come after the designed ones; values outside their ranges are held to them or
// take their defaults; an older file's residual tone becomes the speaker's choice.
void TestHearing::settingsKeys() {
    TIniFile ini;
    Hearing.SpeakerPlays = SpeakerPlaysWithoutSelectedHarmonic;
    Hearing.Volume = 35;
    Hearing.BuildUpRate = 7;
    Hearing.RecordSeconds = 2;
    UnitHearing::WriteIniFileKeys(ini);
    QCOMPARE(ini.ReadInteger(u"Hearing", u"SpeakerPlays", -1), 2);
    QCOMPARE(ini.ReadInteger(u"Hearing", u"Volume", -1), 35);
    ResetHearingModuleState();
    UnitHearing::ReadIniFileKeys(ini);
    QCOMPARE(Hearing.SpeakerPlays, SpeakerPlaysWithoutSelectedHarmonic);
    QCOMPARE(Hearing.Volume, 35);
    QCOMPARE(Hearing.BuildUpRate, 7);
    QCOMPARE(Hearing.RecordSeconds, 2);

    TIniFile odd;
    odd.WriteInteger(u"Hearing", u"SpeakerPlays", 17);
    odd.WriteInteger(u"Hearing", u"Volume", 250);
    odd.WriteInteger(u"Hearing", u"BuildUpRate", 0);
    odd.WriteInteger(u"Hearing", u"RecordSeconds", 60);
    UnitHearing::ReadIniFileKeys(odd);
    QCOMPARE(Hearing.SpeakerPlays, SpeakerPlaysPartialSum);
    QCOMPARE(Hearing.Volume, 100);
    QCOMPARE(Hearing.BuildUpRate, 1);
    QCOMPARE(Hearing.RecordSeconds, 5);

    TIniFile older;
    older.WriteBool(u"Analysis", u"PlayResidual", true);
    UnitHearing::ReadIniFileKeys(older);
    QCOMPARE(Hearing.SpeakerPlays, SpeakerPlaysResidual);
    QCOMPARE(Hearing.Volume, DefaultVolume);
}

QTEST_GUILESS_MAIN(TestHearing)
#include "test_hearing.moc"
