// SPDX-License-Identifier: GPL-3.0-or-later
// The sound plugin: the player over QAudioSink, a read-only device that hands out the data of one period
// again and again (gliding to a new period and to a new volume when asked), pulled by a new sink for
// every start; and the recorder over QAudioSource.
#include "platform/qtsoundplayer.h"

#include "platform/wavimageformat.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Platform {

// About 100 ms of sound between the program and the server: short enough that a restart or a glide to
// another loop is heard at once, long enough to ride over a busy moment of the GUI thread. (Qt 6.4's
// PulseAudio sink hands the server pieces of 20 ms and starts only once its prebuffer is filled by
// whole pieces: asked for 40 ms it is granted 30 ms and never starts, at 60 ms it runs short now and
// then.)
constexpr int BufferMilliseconds = 100;
// A glide to another loop, and a change of the volume, take this long: no click, and no delay to
// speak of.
constexpr int GlideMilliseconds = 8;

// The data part of the image as an endless stream: every read continues where the last one ended and
// wraps around at the end of the period, so the loop has neither gaps nor a seam of its own. A new
// period takes over within a short crossfade, at the same place of its period; the volume glides
// to its new value.
class TLoopDevice final : public QIODevice {
public:
    TLoopDevice(const QByteArray &period, const TWavImageFormat &format, double volume, QObject *parent)
        : QIODevice(parent), Format(format), Current(Decode(period)), Gain(volume), TargetGain(volume),
          GlideFrames(std::max(1, format.SampleRate * GlideMilliseconds / 1000)) {}

    bool isSequential() const override { return true; }
    // Always plenty to read: the stream never ends.
    qint64 bytesAvailable() const override { return (qint64(1) << 30) + QIODevice::bytesAvailable(); }

    bool Plays(const TWavImageFormat &format) const {
        return format.SampleRate == Format.SampleRate && format.Channels == Format.Channels &&
               format.BitsPerSample == Format.BitsPerSample;
    }
    // The new period takes over from the next frame handed out on.
    void Replace(const QByteArray &period) {
        if (Fade < GlideFrames && !Next.empty()) {
            // A glide still under way ends where it is going.
            Position = NextPosition;
            Current = std::move(Next);
        }
        Next = Decode(period);
        if (Next.empty())
            return;
        const qint64 frames = qint64(Current.size()) / Format.Channels;
        const qint64 nextFrames = qint64(Next.size()) / Format.Channels;
        // The same place of the new period, so that two loops of one tone glide at the same phase.
        NextPosition = frames > 0 ? qint64(double(Position) * double(nextFrames) / double(frames)) % nextFrames : 0;
        Fade = 0;
    }
    void SetVolume(double volume) { TargetGain = std::clamp(volume, 0.0, 1.0); }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const int channels = Format.Channels;
        const int bytesPerSample = Format.BitsPerSample / 8;
        const qint64 frameBytes = qint64(channels) * bytesPerSample;
        const qint64 frames = maxSize / frameBytes;
        const double gainStep = 1.0 / GlideFrames;
        for (qint64 i = 0; i < frames; ++i) {
            if (Gain != TargetGain)
                Gain = Gain < TargetGain ? std::min(TargetGain, Gain + gainStep) : std::max(TargetGain, Gain - gainStep);
            const bool fading = !Next.empty();
            const double t = fading ? double(Fade + 1) / GlideFrames : 0;
            for (int c = 0; c < channels; ++c) {
                double v = Current[std::size_t(Position * channels + c)];
                if (fading)
                    v = (1 - t) * v + t * Next[std::size_t(NextPosition * channels + c)];
                Encode(v * Gain, data + i * frameBytes + c * bytesPerSample);
            }
            Position = (Position + 1) % (qint64(Current.size()) / channels);
            if (fading) {
                NextPosition = (NextPosition + 1) % (qint64(Next.size()) / channels);
                if (++Fade >= GlideFrames) {
                    Current = std::move(Next);
                    Next.clear();
                    Position = NextPosition;
                }
            }
        }
        return frames * frameBytes;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    TWavImageFormat Format;
    std::vector<float> Current;
    std::vector<float> Next;
    qint64 Position = 0;
    qint64 NextPosition = 0;
    int Fade = 0;
    double Gain;
    double TargetGain;
    int GlideFrames;

    // The samples of whole frames as numbers from −1 to 1.
    std::vector<float> Decode(const QByteArray &period) const {
        const int bytesPerSample = Format.BitsPerSample / 8;
        const qsizetype frameBytes = qsizetype(Format.Channels) * bytesPerSample;
        const qsizetype count = period.size() / frameBytes * Format.Channels;
        std::vector<float> samples(static_cast<std::size_t>(count));
        const auto *bytes = reinterpret_cast<const uchar *>(period.constData());
        for (qsizetype i = 0; i < count; ++i) {
            const uchar *p = bytes + i * bytesPerSample;
            samples[std::size_t(i)] = bytesPerSample == 2 ? float(qint16(quint16(p[0] | p[1] << 8))) / 32768.0f
                                                          : (float(p[0]) - 128.0f) / 128.0f;
        }
        return samples;
    }
    void Encode(double v, char *out) const {
        if (Format.BitsPerSample == 16) {
            const auto sample = qint16(std::clamp(std::lround(v * 32768.0), -32768L, 32767L));
            out[0] = char(quint16(sample) & 0xFF);
            out[1] = char(quint16(sample) >> 8);
        } else {
            out[0] = char(std::clamp(std::lround(v * 128.0) + 128, 0L, 255L));
        }
    }
};

TQtSoundPlayer::~TQtSoundPlayer() {
    // Nothing else runs any more: the sink can go at once.
    if (Sink) {
        Sink->stop();
        delete Sink.data();
    }
}

void TQtSoundPlayer::PlayLooped(const QByteArray &wavImage) {
    Stop();
    const TWavImageFormat image = ReadWavImageFormat(wavImage);
    if (!image.Valid)
        return;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        ReportPlaybackFailed(QStringLiteral("no audio output (no sound server, or it offers no device)"));
        return;
    }

    QAudioFormat format;
    format.setSampleRate(image.SampleRate);
    format.setChannelCount(image.Channels);
    format.setSampleFormat(image.BitsPerSample == 16 ? QAudioFormat::Int16 : QAudioFormat::UInt8);

    auto *sink = new QAudioSink(output, format);
    sink->setBufferSize(format.bytesForDuration(BufferMilliseconds * 1000));
    // The device belongs to the sink, so both go together.
    auto *loop = new TLoopDevice(wavImage.mid(image.DataOffset, image.DataSize), image, Volume, sink);
    loop->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // A sink whose stream the server ends (the server died) stops with an error: the loop is over.
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [this, sink](QAudio::State state) {
        if (state == QAudio::StoppedState && sink->error() != QAudio::NoError && Sink == sink) {
            const QString why = QStringLiteral("the sound output was lost (error %1)").arg(int(sink->error()));
            Sink = nullptr;
            sink->deleteLater();
            ReportPlaybackFailed(why);
        }
    });
    sink->start(loop);
    Sink = sink;
    Loop = loop;
    ++Starts;
    if (sink->error() != QAudio::NoError) {
        Stop();
        ReportPlaybackFailed(QStringLiteral("the sound output could not be opened (error %1)").arg(int(sink->error())));
    }
}

void TQtSoundPlayer::ReplaceLooped(const QByteArray &wavImage) {
    const TWavImageFormat image = ReadWavImageFormat(wavImage);
    if (!IsPlaying() || !Loop || !image.Valid || !Loop->Plays(image)) {
        PlayLooped(wavImage);
        return;
    }
    Loop->Replace(wavImage.mid(image.DataOffset, image.DataSize));
}

void TQtSoundPlayer::SetVolume(double volume) {
    Volume = std::clamp(volume, 0.0, 1.0);
    if (Loop)
        Loop->SetVolume(Volume);
}

void TQtSoundPlayer::Stop() {
    if (!Sink)
        return;
    // stop() ends the stream at once; the sink itself is deleted later, because deleting it runs the
    // event loop, and Stop is called in the middle of a recomputation.
    Sink->stop();
    Sink->deleteLater();
    Sink = nullptr;
    Loop = nullptr;
}

bool TQtSoundPlayer::IsPlaying() const { return Sink && Sink->state() != QAudio::StoppedState; }

// ----- the recorder -------------------------------------------------------------------------------

namespace {
// How often the recording is read and its level reported.
constexpr int PullMilliseconds = 30;
} // namespace

TQtSoundRecorder::~TQtSoundRecorder() { Close(); }

void TQtSoundRecorder::Start(int milliseconds) {
    Close();
    Sound = {};
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) {
        QTimer::singleShot(0, [this] { Fail(QStringLiteral("no audio input (no microphone, or no sound server)")); });
        return;
    }
    // The input's own format, as floats: nothing is converted on the way but the channels mixed.
    QAudioFormat format = input.preferredFormat();
    format.setSampleFormat(QAudioFormat::Float);
    if (!input.isFormatSupported(format))
        format = input.preferredFormat();
    Sound.SampleRate = format.sampleRate();
    Sound.Channels = format.channelCount();
    MaxFrames = (long long)(Sound.SampleRate) * std::max(milliseconds, 0) / 1000;
    Source = new QAudioSource(input, format);
    Input = Source->start();
    if (!Input || Source->error() != QAudio::NoError) {
        const int error = int(Source->error());
        QTimer::singleShot(0, [this, error] {
            Fail(QStringLiteral("the audio input could not be opened (access refused, or no device; error %1)").arg(error));
        });
        return;
    }
    Timer = new QTimer(Source);
    Timer->setInterval(PullMilliseconds);
    QObject::connect(Timer, &QTimer::timeout, Source, [this] { Pull(); });
    QObject::connect(Source, &QAudioSource::stateChanged, Source, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && Source && Source->error() != QAudio::NoError)
            Fail(QStringLiteral("the audio input was lost or refused (error %1)").arg(int(Source->error())));
    });
    Timer->start();
}

void TQtSoundRecorder::Pull() {
    if (!Source || !Input)
        return;
    const QAudioFormat format = Source->format();
    const QByteArray bytes = Input->readAll();
    const int channels = std::max(1, format.channelCount());
    const int frameBytes = format.bytesPerFrame();
    const qsizetype frames = frameBytes > 0 ? bytes.size() / frameBytes : 0;
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (qsizetype i = 0; i < frames * channels; ++i)
        samples[std::size_t(i)] = format.normalizedSampleValue(bytes.constData() + i * format.bytesPerSample());
    const std::size_t before = Sound.Samples.size();
    AppendMixedToMono(samples.data(), std::min<long long>(frames, MaxFrames - (long long)before), channels, Sound.Samples);
    double level = 0;
    for (std::size_t i = before; i < Sound.Samples.size(); ++i)
        level = std::max(level, double(std::abs(Sound.Samples[i])));
    if (OnLevel)
        OnLevel(std::min(level, 1.0));
    if ((long long)Sound.Samples.size() >= MaxFrames)
        Finish();
}

void TQtSoundRecorder::Stop() {
    if (!Source)
        return;
    Pull();
    Finish();
}

void TQtSoundRecorder::Cancel() { Close(); }

void TQtSoundRecorder::Finish() {
    if (!Source)
        return;
    Close();
    if (OnFinished)
        OnFinished(Sound);
}

void TQtSoundRecorder::Fail(const QString &why) {
    Close();
    if (OnFailed)
        OnFailed(why);
}

void TQtSoundRecorder::Close() {
    if (!Source)
        return;
    QAudioSource *source = Source;
    Source = nullptr;
    Input = nullptr;
    source->stop();
    source->disconnect();
    source->deleteLater();
}

// ----- the plugin ---------------------------------------------------------------------------------

std::unique_ptr<TSoundOutputPlayer> TQtSoundPlayerPlugin::CreateSoundPlayer() {
    return std::make_unique<TQtSoundPlayer>();
}

bool TQtSoundPlayerPlugin::HasAudioOutput() const { return !QMediaDevices::defaultAudioOutput().isNull(); }

std::unique_ptr<TSoundRecorder> TQtSoundPlayerPlugin::CreateSoundRecorder() {
    return std::make_unique<TQtSoundRecorder>();
}

std::unique_ptr<TSoundFileDecoder> TQtSoundPlayerPlugin::CreateSoundFileDecoder() {
    return CreatePluginSoundFileDecoder();
}

} // namespace Platform
