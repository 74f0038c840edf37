// SPDX-License-Identifier: GPL-3.0-or-later
// unitwavfiles turns multi-channel samples into a complete PCM WAV file image in memory, normalised so
// that the loudest value reaches full scale. The sound of the program uses it with one channel, 16 bits.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

constexpr int MaxChannel = 3;
constexpr int LeftChannel = 0;
constexpr int RightChannel = 1;

using TWavFileSample = std::array<double, MaxChannel + 1>;
using TWavFileSamples = std::vector<TWavFileSample>;
using TByteArray = QByteArray;

constexpr std::uint16_t Mono = 1;
constexpr std::uint16_t Stereo = 2;
constexpr std::uint16_t Quadro = 4;
constexpr int WavFileHeaderSize = 44;
constexpr std::uint16_t AudioFormatPCM = 1;

// The 44-byte RIFF/WAVE header, written little-endian at the start of every image.
struct TWavFileHeader {
    std::array<char, 4> ChunkDescriptorID{};
    std::uint32_t ChunkSize = 0;
    std::array<char, 4> ChunkDescriptorKind{};
    std::array<char, 4> FmtSubchunkID{};
    std::uint32_t Subchunk1Size = 0;
    std::uint16_t AudioFormat = 0;
    std::uint16_t NumChannels = 0;
    std::uint32_t SampleRate = 0;
    std::uint32_t ByteRate = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
    std::array<char, 4> DataSubchunkID{};
    std::uint32_t Subchunk2Size = 0;
};

extern const TWavFileHeader WavFileHeaderTemplate;

// Writes the header's 44 bytes, little-endian, to dest.
void WriteWavFileHeader(const TWavFileHeader &header, char *dest);
// Reads a header from 44 bytes.
TWavFileHeader ReadWavFileHeader(const char *source);

// Builds the image of NumSamples instants of NumChannels channels (1 to 4) at BitsPerSample 8 or 16 into
// MemWavFile, reusing its memory, and returns the image's size. The loudest value maps to ±32767 (±127
// at 8 bits), rounded to the nearest integer with ties to even; an all-zero input gives all-zero data;
// another bit width gives zero data bytes. A channel count outside 1 to 4, or fewer samples than
// NumSamples, is refused: the image is left empty and the size is 0.
std::uint32_t SamplesToMemWavFile(const TWavFileSamples &WavFileSamples, std::uint32_t NumSamples,
                                  std::uint16_t NumChannels, std::uint32_t SampleRate, std::uint16_t BitsPerSample,
                                  TByteArray &MemWavFile);
