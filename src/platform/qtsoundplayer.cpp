// SPDX-License-Identifier: GPL-3.0-or-later
// The sound plugin: the player over QAudioSink, a read-only device that hands out the sound loop
// (soundloop.h), pulled by a new sink for every start; and the recorder over QAudioSource.
#include "platform/qtsoundplayer.h"

#include "platform/soundloop.h"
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
#include <vector>

namespace Platform {

// About 100 ms of sound between the program and the server: short enough that a restart or a glide to
// another loop is heard at once, long enough to ride over a busy moment of the GUI thread. (Qt 6.4's
// PulseAudio sink hands the server pieces of 20 ms and starts only once its prebuffer is filled by
// whole pieces: asked for 40 ms it is granted 30 ms and never starts, at 60 ms it runs short now and
// then.)
constexpr int BufferMilliseconds = 100;

// The loop as an endless stream for the sink to pull.
class TLoopDevice final : public QIODevice {
public:
    TLoopDevice(const QByteArray &period, const TWavImageFormat &format, double volume, QObject *parent)
        : QIODevice(parent), Loop(period, format, volume) {}

    bool isSequential() const override { return true; }
    // Always plenty to read: the stream never ends.
    qint64 bytesAvailable() const override { return (qint64(1) << 30) + QIODevice::bytesAvailable(); }

    TSoundLoop Loop;

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const qint64 frames = maxSize / Loop.FrameBytes();
        Loop.Render(data, frames);
        return frames * Loop.FrameBytes();
    }
    qint64 writeData(const char *, qint64) override { return -1; }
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
    if (!IsPlaying() || !Loop || !image.Valid || !Loop->Loop.Plays(image)) {
        PlayLooped(wavImage);
        return;
    }
    Loop->Loop.Replace(wavImage.mid(image.DataOffset, image.DataSize));
}

void TQtSoundPlayer::SetVolume(double volume) {
    Volume = std::clamp(volume, 0.0, 1.0);
    if (Loop)
        Loop->Loop.SetVolume(Volume);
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

std::unique_ptr<TSoundOutputPlayer> TQtSoundPlayerPlugin::CreateSoundPlayer() { return CreatePluginSoundOutputPlayer(); }

bool TQtSoundPlayerPlugin::HasAudioOutput() const { return !QMediaDevices::defaultAudioOutput().isNull(); }

std::unique_ptr<TSoundRecorder> TQtSoundPlayerPlugin::CreateSoundRecorder() {
    return std::make_unique<TQtSoundRecorder>();
}

std::unique_ptr<TSoundFileDecoder> TQtSoundPlayerPlugin::CreateSoundFileDecoder() {
    return CreatePluginSoundFileDecoder();
}

} // namespace Platform
