// SPDX-License-Identifier: GPL-3.0-or-later
// The sound plugin's player on Linux: the sound loop (soundloop.h) fed to PulseAudio through libpulse,
// written from libpulse's own thread with a buffer of about 25 ms, so that a glide to another loop is
// heard at once and a busy GUI thread cannot starve the output. (Qt Multimedia's sink needs about
// 100 ms there, see qtsoundplayer.cpp.)
#include "platform/qtsoundplayer.h"
#include "platform/soundloop.h"
#include "platform/wavimageformat.h"

#include <pulse/pulseaudio.h>

#include <QObject>

#include <algorithm>
#include <optional>

namespace Platform {

namespace {

// The length of sound the server keeps ahead of what is heard, and the smallest piece it asks for: a
// glide is heard within about the first, and the second is short enough to keep the buffer full.
constexpr int TargetMilliseconds = 25;
constexpr int RequestMilliseconds = 5;

QString PulseError(pa_context *context) { return QString::fromUtf8(pa_strerror(pa_context_errno(context))); }

// Under the mainloop's lock: waits until the context or stream is ready (true) or has failed (false).
template <typename T, typename TState>
bool WaitUntilReady(pa_threaded_mainloop *mainloop, const T *object, TState (*state)(const T *), TState ready,
                    int (*good)(TState)) {
    for (;;) {
        const TState now = state(object);
        if (now == ready)
            return true;
        if (!good(now))
            return false;
        pa_threaded_mainloop_wait(mainloop);
    }
}

class TPulseSoundPlayer final : public TSoundOutputPlayer {
public:
    TPulseSoundPlayer() = default;
    ~TPulseSoundPlayer() override {
        Stop();
        Disconnect();
    }
    TPulseSoundPlayer(const TPulseSoundPlayer &) = delete;
    TPulseSoundPlayer &operator=(const TPulseSoundPlayer &) = delete;

    // Opens a new stream for every start on the connection to the server, which is made on the first
    // start and again after it was lost.
    void PlayLooped(const QByteArray &wavImage) override;
    void Stop() override;
    void ReplaceLooped(const QByteArray &wavImage) override;
    void SetVolume(double volume) override;

    bool IsPlaying() const override;
    int StartCount() const override { return Starts; }

private:
    pa_threaded_mainloop *Mainloop = nullptr;
    pa_context *Context = nullptr;
    pa_stream *Stream = nullptr;
    // What the stream plays; the mainloop's thread renders it, under the mainloop's lock, as the GUI
    // thread replaces it or changes its volume.
    std::optional<TSoundLoop> Loop;
    // Whether the stream has started: only then is its end a loss to report.
    bool Started = false;
    // Counts the streams, so that the report of a lost stream is dropped once another plays.
    unsigned Generation = 0;
    int Starts = 0;
    double Volume = 1;
    // Lives on the GUI thread: the mainloop's thread delivers its reports through it.
    QObject Receiver;

    QString Connect();
    void Disconnect();
    void CloseStream();
    void Lost(unsigned generation, const QString &why);

    static void ContextChanged(pa_context *, void *player) {
        pa_threaded_mainloop_signal(static_cast<TPulseSoundPlayer *>(player)->Mainloop, 0);
    }
    static void StreamChanged(pa_stream *stream, void *player);
    static void StreamWants(pa_stream *stream, size_t bytes, void *player);
};

// Connects to the default server unless connected; returns why not, or an empty text.
QString TPulseSoundPlayer::Connect() {
    if (Context && pa_context_get_state(Context) == PA_CONTEXT_READY)
        return {};
    Disconnect();
    Mainloop = pa_threaded_mainloop_new();
    if (!Mainloop)
        return QStringLiteral("libpulse has no main loop");
    Context = pa_context_new(pa_threaded_mainloop_get_api(Mainloop), "Sinuflex");
    if (!Context) {
        Disconnect();
        return QStringLiteral("libpulse has no context");
    }
    pa_context_set_state_callback(Context, ContextChanged, this);
    pa_threaded_mainloop_lock(Mainloop);
    const bool ready = pa_context_connect(Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
                       pa_threaded_mainloop_start(Mainloop) >= 0 &&
                       WaitUntilReady(Mainloop, Context, pa_context_get_state, PA_CONTEXT_READY, PA_CONTEXT_IS_GOOD);
    const QString why = ready ? QString() : PulseError(Context);
    pa_threaded_mainloop_unlock(Mainloop);
    if (!ready)
        Disconnect();
    return why;
}

void TPulseSoundPlayer::Disconnect() {
    if (Mainloop)
        pa_threaded_mainloop_stop(Mainloop);
    if (Context) {
        pa_context_set_state_callback(Context, nullptr, nullptr);
        pa_context_disconnect(Context);
        pa_context_unref(Context);
        Context = nullptr;
    }
    if (Mainloop) {
        pa_threaded_mainloop_free(Mainloop);
        Mainloop = nullptr;
    }
}

void TPulseSoundPlayer::PlayLooped(const QByteArray &wavImage) {
    Stop();
    const TWavImageFormat image = ReadWavImageFormat(wavImage);
    if (!image.Valid)
        return;
    if (const QString why = Connect(); !why.isEmpty()) {
        ReportPlaybackFailed(QStringLiteral("no audio output (no sound server, or it offers no device): %1").arg(why));
        return;
    }
    pa_sample_spec spec;
    spec.format = image.BitsPerSample == 16 ? PA_SAMPLE_S16LE : PA_SAMPLE_U8;
    spec.rate = std::uint32_t(image.SampleRate);
    spec.channels = std::uint8_t(image.Channels);
    if (!pa_sample_spec_valid(&spec)) {
        ReportPlaybackFailed(QStringLiteral("the sound output could not be opened (the server takes no such format)"));
        return;
    }
    pa_buffer_attr buffer;
    buffer.maxlength = std::uint32_t(-1);
    buffer.tlength = std::uint32_t(pa_usec_to_bytes(TargetMilliseconds * PA_USEC_PER_MSEC, &spec));
    buffer.prebuf = std::uint32_t(-1);
    buffer.minreq = std::uint32_t(pa_usec_to_bytes(RequestMilliseconds * PA_USEC_PER_MSEC, &spec));
    buffer.fragsize = std::uint32_t(-1);
    const auto flags =
        pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);

    pa_threaded_mainloop_lock(Mainloop);
    Loop.emplace(wavImage.mid(image.DataOffset, image.DataSize), image, Volume);
    Stream = pa_stream_new(Context, "Sinuflex tone", &spec, nullptr);
    bool ready = false;
    if (Stream) {
        ++Starts;
        ++Generation;
        pa_stream_set_state_callback(Stream, StreamChanged, this);
        pa_stream_set_write_callback(Stream, StreamWants, this);
        ready = pa_stream_connect_playback(Stream, nullptr, &buffer, flags, nullptr, nullptr) >= 0 &&
                WaitUntilReady(Mainloop, Stream, pa_stream_get_state, PA_STREAM_READY, PA_STREAM_IS_GOOD);
    }
    Started = ready;
    const QString why = ready ? QString() : PulseError(Context);
    if (!ready)
        CloseStream();
    pa_threaded_mainloop_unlock(Mainloop);
    if (!ready)
        ReportPlaybackFailed(QStringLiteral("the sound output could not be opened (%1)").arg(why));
}

void TPulseSoundPlayer::ReplaceLooped(const QByteArray &wavImage) {
    const TWavImageFormat image = ReadWavImageFormat(wavImage);
    if (!IsPlaying() || !image.Valid || !Loop->Plays(image)) {
        PlayLooped(wavImage);
        return;
    }
    pa_threaded_mainloop_lock(Mainloop);
    Loop->Replace(wavImage.mid(image.DataOffset, image.DataSize));
    pa_threaded_mainloop_unlock(Mainloop);
}

void TPulseSoundPlayer::SetVolume(double volume) {
    Volume = std::clamp(volume, 0.0, 1.0);
    if (!Loop)
        return;
    pa_threaded_mainloop_lock(Mainloop);
    Loop->SetVolume(Volume);
    pa_threaded_mainloop_unlock(Mainloop);
}

void TPulseSoundPlayer::Stop() {
    if (!Stream)
        return;
    pa_threaded_mainloop_lock(Mainloop);
    CloseStream();
    pa_threaded_mainloop_unlock(Mainloop);
}

bool TPulseSoundPlayer::IsPlaying() const {
    if (!Stream)
        return false;
    pa_threaded_mainloop_lock(Mainloop);
    const bool playing = PA_STREAM_IS_GOOD(pa_stream_get_state(Stream));
    pa_threaded_mainloop_unlock(Mainloop);
    return playing;
}

// Under the mainloop's lock: the stream ends at once, with what the server still holds of it.
void TPulseSoundPlayer::CloseStream() {
    if (Stream) {
        pa_stream_set_state_callback(Stream, nullptr, nullptr);
        pa_stream_set_write_callback(Stream, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(Stream)))
            pa_stream_disconnect(Stream);
        pa_stream_unref(Stream);
        Stream = nullptr;
    }
    Loop.reset();
    Started = false;
}

// On the GUI thread: the stream of that generation was ended by the server, or the server went away.
void TPulseSoundPlayer::Lost(unsigned generation, const QString &why) {
    if (generation != Generation || !Stream)
        return;
    Stop();
    if (Context && pa_context_get_state(Context) != PA_CONTEXT_READY)
        Disconnect();
    ReportPlaybackFailed(QStringLiteral("the sound output was lost (%1)").arg(why));
}

// On the mainloop's thread, under its lock.
void TPulseSoundPlayer::StreamChanged(pa_stream *stream, void *data) {
    auto *player = static_cast<TPulseSoundPlayer *>(data);
    pa_threaded_mainloop_signal(player->Mainloop, 0);
    if (stream != player->Stream || !player->Started || PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        return;
    player->Started = false;
    const unsigned generation = player->Generation;
    const QString why = PulseError(player->Context);
    QMetaObject::invokeMethod(
        &player->Receiver, [player, generation, why] { player->Lost(generation, why); }, Qt::QueuedConnection);
}

// On the mainloop's thread, under its lock: the server has room for this many bytes.
void TPulseSoundPlayer::StreamWants(pa_stream *stream, size_t bytes, void *data) {
    auto *player = static_cast<TPulseSoundPlayer *>(data);
    if (!player->Loop)
        return;
    void *buffer = nullptr;
    std::size_t size = bytes;
    if (pa_stream_begin_write(stream, &buffer, &size) < 0 || !buffer)
        return;
    const int frameBytes = player->Loop->FrameBytes();
    const qint64 frames = qint64(size) / frameBytes;
    if (frames == 0) {
        pa_stream_cancel_write(stream);
        return;
    }
    player->Loop->Render(static_cast<char *>(buffer), frames);
    pa_stream_write(stream, buffer, std::size_t(frames) * std::size_t(frameBytes), nullptr, 0, PA_SEEK_RELATIVE);
}

} // namespace

std::unique_ptr<TSoundOutputPlayer> CreatePluginSoundOutputPlayer() { return std::make_unique<TPulseSoundPlayer>(); }

} // namespace Platform
