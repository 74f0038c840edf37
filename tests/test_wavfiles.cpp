// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the in-memory WAV image: header bytes, normalisation and rounding, channel layout, and the
// tone that the program builds from the partial sum.
#include "testsupport.h"

#include "unitmain/engine/sound.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QTest>
#include <QtEndian>

using namespace TestSupport;

namespace {
// Index counts 16-bit values across all channels, not sample frames: in a stereo image, index 3 is
// the second channel of the second sample. Nothing checks the range, so callers must first know
// that the image holds that value.
std::int16_t Sample16(const QByteArray &image, int index) {
    return qFromLittleEndian<std::int16_t>(image.constData() + WavFileHeaderSize + 2 * index);
}

// Puts each value in the first of the four channel slots, the only one a mono image takes.
TWavFileSamples MonoSamples(std::initializer_list<double> values) {
    TWavFileSamples samples;
    for (double v : values)
        samples.push_back({v, 0, 0, 0});
    return samples;
}
} // namespace

// Tests reach the image by two routes: ShowSet and ShowUserSet leave it in the global MemWavFile,
// while direct calls to SamplesToMemWavFile fill a local array. Qt Test runs init before every
// test function and data row.
class TestWavFiles : public QObject {
    Q_OBJECT
private slots:
    void init() { StartFresh(); }

    void defaultToneImage();
    void headerFields_data();
    void headerFields();
    void normalisationRoundsTiesToEven();
    void eightBitsAreOffset();
    void channelsInterleave();
    void silenceAndConstant();
    void refusedArguments_data();
    void refusedArguments();
    void squareWaveReachesFullScale();
};

// The default sound settings: 400 Hz at 40000 samples per second, 100 samples of 10 grid values each.
void TestWavFiles::defaultToneImage() {
    ShowSet(FourierCoefficientSetSquareWave, 999);
    // 44 header bytes plus 100 samples of 2 bytes.
    QCOMPARE(MemWavFile.size(), 244);
    const TWavFileHeader header = ReadWavFileHeader(MemWavFile.constData());
    QCOMPARE(QByteArray(MemWavFile.constData(), 4), QByteArray("RIFF"));
    QCOMPARE(QByteArray(MemWavFile.constData() + 8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(QByteArray(MemWavFile.constData() + 36, 4), QByteArray("data"));
    // The RIFF size leaves out its own field and the "RIFF" tag before it: 244 - 8 = 236.
    QCOMPARE(header.ChunkSize, 236u);
    QCOMPARE(header.Subchunk1Size, 16u);
    QCOMPARE(header.AudioFormat, std::uint16_t(1));
    QCOMPARE(header.NumChannels, std::uint16_t(1));
    QCOMPARE(header.SampleRate, 40000u);
    QCOMPARE(header.ByteRate, 80000u);
    QCOMPARE(header.BlockAlign, std::uint16_t(2));
    QCOMPARE(header.BitsPerSample, std::uint16_t(16));
    QCOMPARE(header.Subchunk2Size, 200u);

    // Sample j is the sum of YFlt[10j .. 10j+9], scaled so that the loudest sum is full scale.
    double sums[100] = {};
    double loudest = 0;
    for (int j = 0; j < 100; ++j) {
        for (int i = 10 * j; i < 10 * j + 10; ++i)
            sums[j] += Samples.YFlt[i];
        loudest = std::max(loudest, std::abs(sums[j]));
    }
    // The indices take in both ends of the period and points in each half. nearbyint rounds ties
    // to even in the default rounding mode, as the image is expected to.
    for (int j : {0, 13, 25, 50, 99})
        QCOMPARE(Sample16(MemWavFile, j), std::int16_t(std::nearbyint(sums[j] * 32767 / loudest)));
}

void TestWavFiles::headerFields_data() {
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("rate");
    QTest::newRow("mono 16") << 1 << 16 << 22000;
    QTest::newRow("stereo 16") << 2 << 16 << 44000;
    QTest::newRow("quadro 8") << 4 << 8 << 20000;
    QTest::newRow("mono 8") << 1 << 8 << 8000;
    // For this depth the sample bytes are expected to stay zero, but the sizes still count them: 7
    // * 2 * 3 = 42 data bytes, 86 in all.
    QTest::newRow("stereo 24: header only") << 2 << 24 << 48000;
}

void TestWavFiles::headerFields() {
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(int, rate);
    // All four slots are filled, so the same samples serve every channel count.
    const TWavFileSamples samples(7, TWavFileSample{0.5, -1, 0.25, 1});
    QByteArray image;
    const std::uint32_t size = SamplesToMemWavFile(samples, 7, channels, rate, bits, image);
    const std::uint32_t dataSize = 7 * channels * (bits / 8);
    QCOMPARE(size, dataSize + 44);
    QCOMPARE(std::uint32_t(image.size()), size);
    const TWavFileHeader header = ReadWavFileHeader(image.constData());
    QCOMPARE(header.ChunkSize, 36 + dataSize);
    QCOMPARE(header.Subchunk2Size, dataSize);
    QCOMPARE(int(header.NumChannels), channels);
    QCOMPARE(int(header.SampleRate), rate);
    QCOMPARE(int(header.ByteRate), rate * channels * (bits / 8));
    QCOMPARE(int(header.BlockAlign), channels * (bits / 8));
    QCOMPARE(int(header.BitsPerSample), bits);
    if (bits != 8 && bits != 16)
        QVERIFY(image.mid(44).count('\0') == image.size() - 44);
}

void TestWavFiles::normalisationRoundsTiesToEven() {
    QByteArray image;
    // The first value makes the peak exactly 32767, so the scale factor is 1 and the other values
    // meet the rounding unchanged. Rounding halves away from zero would give 1 for 0.5 and 3 for
    // 2.5.
    SamplesToMemWavFile(MonoSamples({-32767, 0.5, 1.5, 2.5, -2.5, 100.49}), 6, Mono, 40000, 16, image);
    const std::int16_t expected[] = {-32767, 0, 2, 2, -2, 100};
    for (int j = 0; j < 6; ++j)
        QCOMPARE(Sample16(image, j), expected[j]);
}

void TestWavFiles::eightBitsAreOffset() {
    QByteArray image;
    // The peak of 2 maps to 127, a factor of 63.5. Silence lies at 128 and byte value 0 is not
    // reached.
    SamplesToMemWavFile(MonoSamples({-2, 2, 0, 1}), 4, Mono, 20000, 8, image);
    // Read as unsigned, since 255 would come out as -1 where char is signed.
    const auto *data = reinterpret_cast<const std::uint8_t *>(image.constData() + 44);
    QCOMPARE(int(data[0]), 1);   // −127 + 128
    QCOMPARE(int(data[1]), 255); // 127 + 128
    QCOMPARE(int(data[2]), 128);
    QCOMPARE(int(data[3]), 192); // 63.5 rounds to 64
}

void TestWavFiles::channelsInterleave() {
    QByteArray image;
    // Stereo takes only the first two slots of each sample. The peak is 1, so 0.25 becomes
    // 8191.75, rounded to 8192.
    const TWavFileSamples samples{{1, -1, 0.5, 0}, {0, 0.25, -0.5, 1}};
    SamplesToMemWavFile(samples, 2, Stereo, 44000, 16, image);
    const std::int16_t expected[] = {32767, -32767, 0, 8192};
    for (int s = 0; s < 4; ++s)
        QCOMPARE(Sample16(image, s), expected[s]);
}

void TestWavFiles::silenceAndConstant() {
    QByteArray image;
    // With a peak of 0 there is nothing to divide by; silence must come out as zeros.
    SamplesToMemWavFile(MonoSamples({0, 0, 0}), 3, Mono, 40000, 16, image);
    QCOMPARE(image.mid(44), QByteArray(6, '\0'));

    // A constant is its own peak, so it scales to full negative level whatever its size; no mean
    // is subtracted first.
    ShowUserSet({{1, 0, -0.3}}, 0);
    for (int j = 0; j < 100; ++j)
        QCOMPARE(Sample16(MemWavFile, j), std::int16_t(-32767));
}

void TestWavFiles::refusedArguments_data() {
    QTest::addColumn<int>("numSamples");
    QTest::addColumn<int>("channels");
    // 0 and 5 lie just outside the one to four channels that a sample can hold.
    QTest::newRow("no channel") << 2 << 0;
    QTest::newRow("five channels") << 2 << 5;
    QTest::newRow("more samples than given") << 3 << 1;
}

void TestWavFiles::refusedArguments() {
    QFETCH(int, numSamples);
    QFETCH(int, channels);
    // Starts non-empty, so the final check proves that a refused call clears the old image.
    QByteArray image("old image");
    QCOMPARE(SamplesToMemWavFile(MonoSamples({1, 2}), numSamples, channels, 40000, 16, image), 0u);
    QVERIFY(image.isEmpty());
}

void TestWavFiles::squareWaveReachesFullScale() {
    // The settings must be in place before ShowSet, which builds the tone from them.
    Settings.FrequencyIndex = 0;
    Settings.SoundFrequency = 200; // 200 samples of 5 grid values at 40000 per second
    ShowSet(FourierCoefficientSetSquareWave, 45);
    QCOMPARE(MemWavFile.size(), 44 + 400);
    int loudest = 0;
    for (int j = 0; j < 200; ++j)
        loudest = std::max(loudest, std::abs(int(Sample16(MemWavFile, j))));
    QCOMPARE(loudest, 32767);
}

QTEST_GUILESS_MAIN(TestWavFiles)
#include "test_wavfiles.moc"
