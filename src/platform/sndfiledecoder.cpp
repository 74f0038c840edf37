// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files on Linux: WAV through the platform layer's own reader, as on every home; FLAC and Ogg
// (Vorbis, Opus) through libsndfile, read from bytes in memory through its virtual I/O: the file itself
// is read by the program's bounded reader, never by libsndfile. Only those two go to libsndfile, whose
// own header readers of the other formats loop for ever on some broken files (a WAV file whose LIST
// chunk claims 4 GB); its FLAC and Ogg streams are decoded by libFLAC, libvorbis and libopus. Part of
// the sound plugin on Linux, which brings libsndfile with the sound server's client anyway.
#include "platform/sndfiledecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {
namespace {

// The bytes as a file libsndfile reads and seeks in.
struct TMemoryFile {
    const QByteArray *Bytes;
    sf_count_t Position = 0;
};

sf_count_t Length(void *user) { return static_cast<TMemoryFile *>(user)->Bytes->size(); }

sf_count_t Seek(sf_count_t offset, int whence, void *user) {
    auto *file = static_cast<TMemoryFile *>(user);
    const sf_count_t size = file->Bytes->size();
    sf_count_t target = offset;
    if (whence == SEEK_CUR)
        target = file->Position + offset;
    else if (whence == SEEK_END)
        target = size + offset;
    if (target < 0 || target > size)
        return -1;
    file->Position = target;
    return target;
}

sf_count_t Read(void *buffer, sf_count_t count, void *user) {
    auto *file = static_cast<TMemoryFile *>(user);
    const sf_count_t n = std::clamp<sf_count_t>(file->Bytes->size() - file->Position, 0, std::max<sf_count_t>(count, 0));
    std::memcpy(buffer, file->Bytes->constData() + file->Position, size_t(n));
    file->Position += n;
    return n;
}

sf_count_t Write(const void *, sf_count_t, void *) { return 0; }

sf_count_t Tell(void *user) { return static_cast<TMemoryFile *>(user)->Position; }

QString FormatName(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64: return QStringLiteral("WAV");
    case SF_FORMAT_FLAC: return QStringLiteral("FLAC");
    case SF_FORMAT_OGG: return QStringLiteral("OGG");
    case SF_FORMAT_AIFF: return QStringLiteral("AIFF");
    case SF_FORMAT_AU: return QStringLiteral("AU");
    default: break;
    }
    SF_FORMAT_INFO info{};
    info.format = format & SF_FORMAT_TYPEMASK;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof(info)) == 0 && info.name)
        return QString::fromUtf8(info.name);
    return QStringLiteral("sound file");
}

} // namespace

TDecodedSound TSndfileDecoder::Decode(const QByteArray &bytes, long long maxFrames) {
    if (bytes.startsWith("RIFF"))
        return TWavFileDecoder().Decode(bytes, maxFrames);
    TDecodedSound result;
    // A FLAC stream may follow an ID3 tag, which libsndfile passes over.
    if (!bytes.startsWith("fLaC") && !bytes.startsWith("OggS") && !bytes.startsWith("ID3")) {
        result.Status = TSoundDecodeStatus::NotSoundFile;
        result.Error = QStringLiteral("no WAV, FLAC or Ogg file");
        return result;
    }
    TMemoryFile file{&bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE *sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) {
        result.Status = TSoundDecodeStatus::NotSoundFile;
        result.Error = QString::fromUtf8(sf_strerror(nullptr));
        return result;
    }
    struct TClose {
        SNDFILE *Sound;
        ~TClose() { sf_close(Sound); }
    } close{sound};
    if (info.channels < 1 || info.samplerate < 1) {
        result.Status = TSoundDecodeStatus::NotSoundFile;
        result.Error = QStringLiteral("%1 channels at %2 Hz").arg(info.channels).arg(info.samplerate);
        return result;
    }
    // Integer samples come as floats from −1 to 1; float files are taken as they are and clipped below.
    sf_command(sound, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    result.Status = TSoundDecodeStatus::Decoded;
    result.Format = FormatName(info.format);
    result.Sound.SampleRate = info.samplerate;
    result.Sound.Channels = info.channels;
    result.FileFrames = info.frames >= 0 && info.frames < SF_COUNT_MAX ? info.frames : -1;

    // In pieces of a few thousand frames, whatever the number of channels: only the mono result grows.
    const sf_count_t piece = std::max<sf_count_t>(1, 16384 / info.channels);
    std::vector<float> frames(size_t(piece) * size_t(info.channels));
    std::vector<float> &mono = result.Sound.Samples;
    long long left = std::max<long long>(maxFrames, 0);
    while (left > 0) {
        const sf_count_t got = sf_readf_float(sound, frames.data(), std::min<sf_count_t>(piece, left));
        if (got <= 0)
            break; // the end, or a stream cut short: what came before it is kept
        for (float &v : frames)
            v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        AppendMixedToMono(frames.data(), got, info.channels, mono);
        left -= got;
    }
    return result;
}

} // namespace Platform
