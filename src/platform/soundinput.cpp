// SPDX-License-Identifier: GPL-3.0-or-later
// The registry of the recorder and the sound file decoder, mixing to mono, and the platform layer's own
// WAV reader.
#include "platform/soundinput.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {
namespace {
// Plain pointers without ownership: the setters neither delete the previous object nor take over
// the new one, so whoever installs one keeps it alive until another, or null, is set.
TSoundRecorder *InstalledSoundRecorder = nullptr;
TSoundFileDecoder *InstalledSoundFileDecoder = nullptr;
} // namespace

TSoundRecorder *SoundRecorder() { return InstalledSoundRecorder; }
void SetSoundRecorder(TSoundRecorder *recorder) { InstalledSoundRecorder = recorder; }
TSoundFileDecoder *SoundFileDecoder() { return InstalledSoundFileDecoder; }
void SetSoundFileDecoder(TSoundFileDecoder *decoder) { InstalledSoundFileDecoder = decoder; }

// Appends behind the samples already in mono, so a sound can be built piece by piece. A frame
// count or channel count of zero or less leaves mono as it was.
void AppendMixedToMono(const float *frames, long long frameCount, int channels, std::vector<float> &mono) {
    if (frameCount <= 0 || channels <= 0)
        return;
    const std::size_t start = mono.size();
    mono.resize(start + std::size_t(frameCount));
    // Scaling the sum by 1/channels keeps the mix within −1 to 1 when the inputs are: a stereo
    // frame of 0.5 and −0.25 gives 0.125.
    const float scale = 1.0f / float(channels);
    for (long long i = 0; i < frameCount; ++i) {
        const float *frame = frames + i * channels;
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += frame[c];
        mono[start + std::size_t(i)] = channels == 1 ? sum : sum * scale;
    }
}

// ----- WAV ----------------------------------------------------------------------------------------

namespace {

constexpr quint16 WaveFormatPcm = 1;
constexpr quint16 WaveFormatFloat = 3;
constexpr quint16 WaveFormatExtensible = 0xFFFE;

TDecodedSound NotWav(const QString &why) {
    TDecodedSound result;
    result.Status = TSoundDecodeStatus::NotSoundFile;
    result.Error = why;
    return result;
}

// One sample of the given encoding at p, from −1 to 1.
float SampleAt(const uchar *p, quint16 format, int bits) {
    // Decode lets only 32- and 64-bit floats through, so a float that is not 32 bits wide is read
    // as 8 bytes.
    if (format == WaveFormatFloat) {
        if (bits == 32) {
            float v;
            // Copied rather than cast, because p may stand at any alignment. NaN and infinity
            // become silence.
            std::memcpy(&v, p, 4);
            v = qFromLittleEndian(v);
            return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
        double v;
        std::memcpy(&v, p, 8);
        v = qFromLittleEndian(v);
        return std::isfinite(v) ? float(std::clamp(v, -1.0, 1.0)) : 0.0f;
    }
    switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives −1, 128 gives 0 and 255 gives about 0.992.
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(qFromLittleEndian<qint16>(p)) / 32768.0f;
    case 24: {
        // The three bytes go to the top of the word so that the sample's sign lands in bit 31, and
        // the shift back extends it: FF FF FF becomes −1, not 16777215.
        const qint32 v = qint32(quint32(p[0]) << 8 | quint32(p[1]) << 16 | quint32(p[2]) << 24) >> 8;
        return float(v) / 8388608.0f;
    }
    // Only 32 bits get here. The division is done in double, so rounding to float happens once, at
    // the end.
    default: return float(double(qFromLittleEndian<qint32>(p)) / 2147483648.0);
    }
}

} // namespace

TDecodedSound TWavFileDecoder::Decode(const QByteArray &bytes, long long maxFrames) {
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return NotWav(QStringLiteral("no RIFF/WAVE file"));

    // The chunks after the RIFF header: "fmt " first, then "data"; others are passed over.
    quint16 format = 0;
    int channels = 0;
    quint32 rate = 0;
    int bits = 0;
    int blockAlign = 0;
    bool haveFormat = false;
    qsizetype offset = 12;
    // A chunk's name and size take 8 bytes, so the walk ends when fewer are left.
    while (offset + 8 <= size) {
        const uchar *chunk = data + offset;
        const quint32 chunkSize = qFromLittleEndian<quint32>(chunk + 4);
        const qsizetype body = offset + 8;
        // The header may claim more than the bytes hold, as in a file that was cut: 1000 claimed
        // with 200 left gives 200.
        const qsizetype available = std::min<qsizetype>(qsizetype(chunkSize), size - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16)
                return NotWav(QStringLiteral("a format chunk too short"));
            format = qFromLittleEndian<quint16>(chunk + 8);
            channels = qFromLittleEndian<quint16>(chunk + 10);
            rate = qFromLittleEndian<quint32>(chunk + 12);
            blockAlign = qFromLittleEndian<quint16>(chunk + 20);
            bits = qFromLittleEndian<quint16>(chunk + 22);
            if (format == WaveFormatExtensible) {
                if (available < 40)
                    return NotWav(QStringLiteral("an extensible format chunk too short"));
                // The sub-format GUID starts with the plain format code.
                format = qFromLittleEndian<quint16>(chunk + 8 + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return NotWav(QStringLiteral("data before the format chunk"));
            // SampleAt relies on this check: it does not test the encoding again.
            const bool pcm = format == WaveFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floating = format == WaveFormatFloat && (bits == 32 || bits == 64);
            if (!pcm && !floating)
                return NotWav(QStringLiteral("an encoding this reader does not know (format %1, %2 bits)").arg(format).arg(bits));
            if (channels < 1 || channels > 1024)
                return NotWav(QStringLiteral("%1 channels").arg(channels));
            if (rate < 1 || rate > 10000000)
                return NotWav(QStringLiteral("a sample rate of %1 Hz").arg(rate));
            const int bytesPerSample = bits / 8;
            // A block size too small for one frame, zero included, is raised: 16-bit stereo needs
            // 4. This keeps the divisions below from dividing by zero and each frame inside its
            // block. A larger block is kept, and its extra bytes are skipped.
            if (blockAlign < channels * bytesPerSample)
                blockAlign = channels * bytesPerSample;
            TDecodedSound result;
            result.Status = TSoundDecodeStatus::Decoded;
            result.Format = QStringLiteral("WAV");
            result.Sound.SampleRate = int(rate);
            result.Sound.Channels = channels;
            // Counted from the claimed size, not from the bytes present: with 4-byte blocks,
            // 400000 claimed and 40000 present, FileFrames is 100000 while 10000 frames are
            // decoded.
            result.FileFrames = qint64(chunkSize) / blockAlign;
            // An incomplete last frame is dropped, and a negative maxFrames counts as zero.
            const long long frames = std::min<long long>(available / blockAlign, std::max<long long>(maxFrames, 0));
            std::vector<float> frame(static_cast<std::size_t>(channels));
            result.Sound.Samples.reserve(std::size_t(frames));
            for (long long i = 0; i < frames; ++i) {
                const uchar *p = data + body + i * blockAlign;
                for (int c = 0; c < channels; ++c)
                    frame[std::size_t(c)] = SampleAt(p + c * bytesPerSample, format, bits);
                AppendMixedToMono(frame.data(), 1, channels, result.Sound.Samples);
            }
            return result;
        }
        // Chunks are padded to an even size.
        const qsizetype next = body + qsizetype(chunkSize) + (chunkSize & 1);
        // Where qsizetype has 32 bits, a huge claimed size turns negative; without this check the
        // walk could step back or stay on the same chunk for ever.
        if (next <= offset)
            break;
        offset = next;
    }
    return NotWav(haveFormat ? QStringLiteral("no data chunk") : QStringLiteral("no format chunk"));
}

} // namespace Platform
