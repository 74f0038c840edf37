// SPDX-License-Identifier: GPL-3.0-or-later
// unitwavfiles: the WAV header and the normalised PCM data of an in-memory WAV image.
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Sets only the fields that are the same for each PCM image; SamplesToMemWavFile fills in the
// sizes, rate and channel layout on its own copy.
TWavFileHeader MakeWavFileHeaderTemplate() {
    TWavFileHeader header;
    header.ChunkDescriptorID = {'R', 'I', 'F', 'F'};
    header.ChunkDescriptorKind = {'W', 'A', 'V', 'E'};
    header.FmtSubchunkID = {'f', 'm', 't', ' '};
    // The length of the fmt fields after this size field, AudioFormat to BitsPerSample: 2 + 2 + 4
    // + 4 + 2 + 2 = 16 bytes.
    header.Subchunk1Size = 16;
    header.AudioFormat = AudioFormatPCM;
    header.DataSubchunkID = {'d', 'a', 't', 'a'};
    return header;
}
} // namespace

const TWavFileHeader WavFileHeaderTemplate = MakeWavFileHeaderTemplate();

// Writes field by field at fixed offsets, so neither struct padding nor the host's byte order
// reaches the image. dest must have room for 44 bytes.
void WriteWavFileHeader(const TWavFileHeader &header, char *dest) {
    std::memcpy(dest + 0, header.ChunkDescriptorID.data(), 4);
    qToLittleEndian(header.ChunkSize, dest + 4);
    std::memcpy(dest + 8, header.ChunkDescriptorKind.data(), 4);
    std::memcpy(dest + 12, header.FmtSubchunkID.data(), 4);
    qToLittleEndian(header.Subchunk1Size, dest + 16);
    qToLittleEndian(header.AudioFormat, dest + 20);
    qToLittleEndian(header.NumChannels, dest + 22);
    qToLittleEndian(header.SampleRate, dest + 24);
    qToLittleEndian(header.ByteRate, dest + 28);
    qToLittleEndian(header.BlockAlign, dest + 32);
    qToLittleEndian(header.BitsPerSample, dest + 34);
    std::memcpy(dest + 36, header.DataSubchunkID.data(), 4);
    qToLittleEndian(header.Subchunk2Size, dest + 40);
}

// Mirrors WriteWavFileHeader offset by offset. It checks neither tags nor sizes, so the caller
// must supply 44 readable bytes and judge the result.
TWavFileHeader ReadWavFileHeader(const char *source) {
    TWavFileHeader header;
    std::memcpy(header.ChunkDescriptorID.data(), source + 0, 4);
    header.ChunkSize = qFromLittleEndian<std::uint32_t>(source + 4);
    std::memcpy(header.ChunkDescriptorKind.data(), source + 8, 4);
    std::memcpy(header.FmtSubchunkID.data(), source + 12, 4);
    header.Subchunk1Size = qFromLittleEndian<std::uint32_t>(source + 16);
    header.AudioFormat = qFromLittleEndian<std::uint16_t>(source + 20);
    header.NumChannels = qFromLittleEndian<std::uint16_t>(source + 22);
    header.SampleRate = qFromLittleEndian<std::uint32_t>(source + 24);
    header.ByteRate = qFromLittleEndian<std::uint32_t>(source + 28);
    header.BlockAlign = qFromLittleEndian<std::uint16_t>(source + 32);
    header.BitsPerSample = qFromLittleEndian<std::uint16_t>(source + 34);
    std::memcpy(header.DataSubchunkID.data(), source + 36, 4);
    header.Subchunk2Size = qFromLittleEndian<std::uint32_t>(source + 40);
    return header;
}

// Works in two passes: the first finds the peak over all channels, the second scales every sample
// by one common factor, which keeps the balance between channels. Returns the image size including
// the header, or 0 when the input is refused.
std::uint32_t SamplesToMemWavFile(const TWavFileSamples &WavFileSamples, std::uint32_t NumSamples,
                                  std::uint16_t NumChannels, std::uint32_t SampleRate, std::uint16_t BitsPerSample,
                                  TByteArray &MemWavFile) {
    const std::uint16_t bytesPerSamplePerChannel = BitsPerSample / 8;
    const std::uint16_t bytesPerSampleTotal = NumChannels * bytesPerSamplePerChannel;
    // Widened before multiplying: 2^30 samples of 4 bytes make 2^32, which would wrap to 0 in 32
    // bits.
    const std::uint64_t dataSize = std::uint64_t(NumSamples) * bytesPerSampleTotal;
    // The RIFF size fields are 32 bits wide, and the image must fit in memory.
    const bool fits = dataSize + WavFileHeaderSize <= std::uint64_t(std::numeric_limits<qsizetype>::max()) &&
                      dataSize + 36 <= std::numeric_limits<std::uint32_t>::max();
    // A series longer than NumSamples is accepted and its tail ignored. Zero samples also pass and
    // give an image of the header alone.
    if (NumChannels < 1 || NumChannels > Quadro || WavFileSamples.size() < NumSamples || !fits) {
        MemWavFile.clear();
        return 0;
    }

    TWavFileHeader header = WavFileHeaderTemplate;
    header.Subchunk2Size = std::uint32_t(dataSize);
    // Everything after the first 8 bytes of the image, that is data size + 36. 100 stereo samples
    // of 16 bits give 400 data bytes, a ChunkSize of 436 and an image of 444 bytes.
    header.ChunkSize = header.Subchunk1Size + 8 + 4 + header.Subchunk2Size + 8;
    header.AudioFormat = AudioFormatPCM;
    header.NumChannels = NumChannels;
    header.SampleRate = SampleRate;
    header.ByteRate = SampleRate * bytesPerSampleTotal;
    header.BlockAlign = NumChannels * bytesPerSamplePerChannel;
    header.BitsPerSample = BitsPerSample;

    MemWavFile.resize(qsizetype(dataSize) + WavFileHeaderSize);
    // Taken after the resize, which may move the buffer.
    char *image = MemWavFile.data();
    std::fill(image, image + MemWavFile.size(), 0);
    WriteWavFileHeader(header, image);

    double minSampleValue = 1.7e308;
    double maxSampleValue = -1.7e308;
    for (std::uint32_t s = 0; s < NumSamples; ++s) {
        for (int c = 0; c < NumChannels; ++c) {
            // The running value must stay the first argument: a comparison with NaN is false, so
            // min and max then return it and an undefined sample leaves the peak alone.
            minSampleValue = std::min(minSampleValue, WavFileSamples[s][c]);
            maxSampleValue = std::max(maxSampleValue, WavFileSamples[s][c]);
        }
    }
    const double maxAbsSampleValue = std::max(std::abs(maxSampleValue), std::abs(minSampleValue));

    char *data = image + WavFileHeaderSize;
    if (BitsPerSample == 16 || BitsPerSample == 8) {
        const double fullScale = BitsPerSample == 16 ? 32767 : 127;
        // An all-zero series has no peak to divide by; factor 0 keeps it silent. With a peak of
        // 0.5 at 16 bits the factor is 65534, so −0.5 becomes −32767 and 0.25 becomes 16383.5,
        // rounded to 16384.
        const double normalizingFactor = maxAbsSampleValue == 0 ? 0 : fullScale / maxAbsSampleValue;
        for (std::uint32_t s = 0; s < NumSamples; ++s) {
            for (int c = 0; c < NumChannels; ++c) {
                // nearbyint rounds to the nearest integer, ties to even, in the default rounding mode.
                // Only infinite or undefined input (a series that overflowed) can leave full scale;
                // such values become silence or full scale instead of undefined integers.
                double value = std::nearbyint(normalizingFactor * WavFileSamples[s][c]);
                value = std::isnan(value) ? 0 : std::clamp(value, -fullScale, fullScale);
                // Channels are interleaved: in 16-bit stereo, sample 3 of channel 1 starts at byte
                // 3 × 4 + 1 × 2 = 14.
                char *at = data + std::size_t(s) * bytesPerSampleTotal + std::size_t(c) * bytesPerSamplePerChannel;
                // 16-bit samples are signed, 8-bit ones unsigned around 128: −127, 0 and 127 are
                // stored as 1, 128 and 255.
                if (BitsPerSample == 16)
                    qToLittleEndian(std::int16_t(value), at);
                else
                    *at = char(std::uint8_t(int(value) + 128));
            }
        }
    }
    return std::uint32_t(MemWavFile.size());
}
