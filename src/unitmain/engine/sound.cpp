// SPDX-License-Identifier: GPL-3.0-or-later
// The tone of the partial sum: one period of s(x) turned into a looping WAV image.
#include "unitmain/engine/sound.h"

#include "platform/soundplayer.h"
#include "unitmain/engine/mainnotices.h"
#include "unitmain/engine/seriesextension.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <limits>

QByteArray MemWavFile;

namespace {
// Reused by every rebuild, so that recomputing the tone allocates nothing once it has run.
TWavFileSamples WavFileSamples;

// A tone that was switched on but does not sound is switched off, so that nothing looks as if it
// played; the next press tries again.
void PlaybackFailed(const QString &why) {
    if (!View.SoundOn)
        return; // switched off meanwhile: nothing to correct
    SwitchSound(false);
    Announce(&TMainListener::SoundPlaybackFailed, why);
}

// The speaker plays the tone of MemWavFile, unless an extension plays something in its place.
void StartPlayback() {
    if (auto *player = Platform::SoundPlayer()) {
        player->OnPlaybackFailed = PlaybackFailed;
        player->PlayLooped(PlayedImage(MemWavFile));
    }
}

void GlideToNewTone() {
    if (auto *player = Platform::SoundPlayer()) {
        player->OnPlaybackFailed = PlaybackFailed;
        player->ReplaceLooped(PlayedImage(MemWavFile));
    }
}

void StopPlayback() {
    if (auto *player = Platform::SoundPlayer())
        player->Stop();
}
} // namespace

void ToneImageOfValues(const TSampleValues &tone, QByteArray &image) {
    // The tables give 25 to 200 samples a period; the bounds only keep odd settings inside the grid.
    const std::uint32_t frequency = std::max<std::uint32_t>(Settings.SoundFrequency, 1);
    const std::uint32_t numSamples = std::clamp<std::uint32_t>(Settings.SampleRate / frequency, 1, NumFunctionValues);
    const std::uint32_t numFunctionValuesPerSample = NumFunctionValues / numSamples;

    // Each sample is the sum of its stretch of grid values; the normalisation removes the scale.
    // The grid point 1000 (x = 2π) is the start of the next period and is never used.
    WavFileSamples.resize(numSamples);
    for (std::uint32_t j = 0; j < numSamples; ++j) {
        double sum = 0;
        const std::uint32_t first = j * numFunctionValuesPerSample;
        for (std::uint32_t i = first; i < first + numFunctionValuesPerSample; ++i)
            sum += tone[i];
        WavFileSamples[j] = {sum, 0, 0, 0};
    }
    SamplesToMemWavFile(WavFileSamples, numSamples, Mono, Settings.SampleRate, 16, image);
}

void CalculateSoundData() {
    // A playing tone restarts with the new image, or glides into it where an extension asks so. The
    // values are s(x), unless an extension of the series puts others in their place.
    const bool glide = View.SoundOn && GlidesToNewTone();
    if (View.SoundOn && !glide)
        StopPlayback();
    ToneImageOfValues(ToneValues(), MemWavFile);
    if (glide)
        GlideToNewTone();
    else if (View.SoundOn)
        StartPlayback();
}

void RenewPlayingSound() {
    if (View.SoundOn)
        GlideToNewTone();
}

void SwitchSound(bool down) {
    View.SoundOn = down;
    if (View.SoundOn)
        StartPlayback();
    else
        StopPlayback();
}

namespace {
// The RIFF size fields are unsigned 32-bit; ChunkSize counts 36 header bytes besides the data.
constexpr std::uint64_t MaxWavFileDataSize = std::numeric_limits<std::uint32_t>::max() - 36;
// Long files are written in pieces of about this size, each many copies of the one data block.
constexpr qsizetype WriteChunkSize = 64 * 1024;

bool HasImage(const QByteArray &image) { return image.size() > WavFileHeaderSize; }

std::uint64_t NumWavFileBlocks() {
    return std::uint64_t(Settings.SoundFilePlayTime) * Settings.SoundFrequency;
}

// Checks the image and the size of the file it would make.
TSoundFileResult CheckSoundFile(const QByteArray &image) {
    if (!HasImage(image))
        return TSoundFileResult::NoImage;
    if (SoundFileDataSize(image) > MaxWavFileDataSize)
        return TSoundFileResult::TooLarge;
    return TSoundFileResult::Written;
}
} // namespace

std::uint64_t SoundFileDataSize(const QByteArray &MemWavFile) {
    if (!HasImage(MemWavFile))
        return 0;
    return NumWavFileBlocks() * std::uint64_t(MemWavFile.size() - WavFileHeaderSize);
}

std::uint64_t MaxSoundFilePlayTime(const QByteArray &MemWavFile) {
    const std::uint64_t bytesPerSecond =
        std::uint64_t(Settings.SoundFrequency) * std::uint64_t(std::max<qsizetype>(MemWavFile.size() - WavFileHeaderSize, 0));
    return bytesPerSecond == 0 ? std::numeric_limits<std::uint16_t>::max() : MaxWavFileDataSize / bytesPerSecond;
}

TSoundFileResult WriteSoundFile(QIODevice &device, const QByteArray &MemWavFile) {
    if (const TSoundFileResult check = CheckSoundFile(MemWavFile); check != TSoundFileResult::Written)
        return check;
    const std::uint64_t numBlocks = NumWavFileBlocks();
    const auto wavFileDataSize = std::uint32_t(SoundFileDataSize(MemWavFile));

    // The header with the sizes of the whole file, patched in a copy: the playing image stays as it is.
    char header[WavFileHeaderSize];
    std::copy_n(MemWavFile.constData(), WavFileHeaderSize, header);
    qToLittleEndian<std::uint32_t>(wavFileDataSize + 36, header + 4);
    qToLittleEndian<std::uint32_t>(wavFileDataSize, header + 40);
    if (device.write(header, WavFileHeaderSize) != WavFileHeaderSize)
        return TSoundFileResult::WriteFailed;

    // The data block over and over: a piece of many copies is built once and written as often as it
    // fits, the rest block by block.
    const QByteArray block = MemWavFile.mid(WavFileHeaderSize);
    const std::uint64_t blocksPerChunk =
        std::clamp<std::uint64_t>(std::uint64_t(WriteChunkSize / block.size()), 1, std::max<std::uint64_t>(numBlocks, 1));
    const QByteArray chunk = block.repeated(qsizetype(blocksPerChunk));
    std::uint64_t written = 0;
    while (written + blocksPerChunk <= numBlocks) {
        if (device.write(chunk) != chunk.size())
            return TSoundFileResult::WriteFailed;
        written += blocksPerChunk;
    }
    for (; written < numBlocks; ++written)
        if (device.write(block) != block.size())
            return TSoundFileResult::WriteFailed;
    return TSoundFileResult::Written;
}

TSoundFileResult WriteSoundFile(const QString &SoundFileSpec, const QByteArray &MemWavFile, QString *errorText) {
    if (const TSoundFileResult check = CheckSoundFile(MemWavFile); check != TSoundFileResult::Written)
        return check;
    // The checks are passed: what remains to fail is the writing.
    const bool saved = SaveFileThrough(
        SoundFileSpec,
        [&MemWavFile](QIODevice &device) { return WriteSoundFile(device, MemWavFile) == TSoundFileResult::Written; },
        errorText);
    return saved ? TSoundFileResult::Written : TSoundFileResult::WriteFailed;
}

TSoundFileType SoundFileTypeOfExtension(const QString &extension) {
    return extension.compare(QLatin1String(".wav"), Qt::CaseInsensitive) == 0 ? SoundFileTypeWav : InvalidSoundFileType;
}

TFileOutcome SaveSoundFile(const QString &SoundFileSpec) {
    QString error;
    switch (WriteSoundFile(SoundFileSpec, MemWavFile, &error)) {
    case TSoundFileResult::Written:
        break;
    case TSoundFileResult::TooLarge:
        // Only a hand-edited settings file holds such a play time; say what would fit.
        return FileErrorMessage(MessageBoxTextSoundFileTooLarge[Language]
                                    .arg(Settings.SoundFilePlayTime)
                                    .arg(MaxSoundFilePlayTime(MemWavFile)),
                                MessageBoxCaptionError[Language]);
    case TSoundFileResult::NoImage:
        return FileErrorMessage(MessageBoxTextSoundFileNeedsZoomFactor1[Language], MessageBoxCaptionError[Language]);
    case TSoundFileResult::WriteFailed: return FileCannotBeSaved(SoundFileSpec, error);
    }
    return {};
}
