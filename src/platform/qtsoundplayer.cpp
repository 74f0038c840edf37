// SPDX-License-Identifier: GPL-3.0-or-later
// The sound plugin: the player over QAudioSink, a read-only device that hands out the data of one period
// again and again, pulled by a new sink for every start.
#include "platform/qtsoundplayer.h"

#include "platform/wavimageformat.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>

namespace Platform {
namespace {

// About 100 ms of sound between the program and the server: short enough that a restart is heard at
// once, long enough to ride over a busy moment of the GUI thread.
constexpr int BufferMilliseconds = 100;

// The data part of the image as an endless stream: every read continues where the last one ended and
// wraps around at the end of the period, so the loop has neither gaps nor a seam of its own.
class TLoopDevice final : public QIODevice {
public:
    TLoopDevice(QByteArray period, QObject *parent) : QIODevice(parent), Period(std::move(period)) {}

    bool isSequential() const override { return true; }
    // Always plenty to read: the stream never ends.
    qint64 bytesAvailable() const override { return (qint64(1) << 30) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const qint64 periodSize = Period.size();
        qint64 done = 0;
        while (done < maxSize) {
            const qint64 chunk = std::min(maxSize - done, periodSize - Position);
            std::memcpy(data + done, Period.constData() + Position, size_t(chunk));
            done += chunk;
            Position = (Position + chunk) % periodSize;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray Period;
    qint64 Position = 0;
};

} // namespace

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
    auto *loop = new TLoopDevice(wavImage.mid(image.DataOffset, image.DataSize), sink);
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
    ++Starts;
    if (sink->error() != QAudio::NoError) {
        Stop();
        ReportPlaybackFailed(QStringLiteral("the sound output could not be opened (error %1)").arg(int(sink->error())));
    }
}

void TQtSoundPlayer::Stop() {
    if (!Sink)
        return;
    // stop() ends the stream at once; the sink itself is deleted later, because deleting it runs the
    // event loop, and Stop is called in the middle of a recomputation.
    Sink->stop();
    Sink->deleteLater();
    Sink = nullptr;
}

bool TQtSoundPlayer::IsPlaying() const { return Sink && Sink->state() != QAudio::StoppedState; }

std::unique_ptr<TSoundOutputPlayer> TQtSoundPlayerPlugin::CreateSoundPlayer() {
    return std::make_unique<TQtSoundPlayer>();
}

bool TQtSoundPlayerPlugin::HasAudioOutput() const { return !QMediaDevices::defaultAudioOutput().isNull(); }

} // namespace Platform
