// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitorrecording.h"

#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QtEndian>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundSupport {

namespace {
// Serves as the state callback of both the context and the stream: it ignores which object changed
// and only wakes the thread waiting in Start, which then reads the new state itself.
template <typename T> void Signal(T *, void *mainloop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(mainloop), 0);
}
} // namespace

// Returns an empty string once the monitor stream is ready, otherwise the reason with the server's
// error text. After a failure the objects made so far stay allocated until Close.
QString TMonitorRecording::Start() {
    Mainloop = pa_threaded_mainloop_new();
    Context = pa_context_new(pa_threaded_mainloop_get_api(Mainloop), "Sinuflex test recording");
    pa_context_set_state_callback(Context, Signal<pa_context>, Mainloop);
    // Held from before the connection starts, so that no state change can slip in between testing
    // the state and waiting for it. The wait calls below release the lock while they sleep.
    pa_threaded_mainloop_lock(Mainloop);
    const auto unlockWith = [this](const char *why) {
        const QString text =
            QStringLiteral("%1: %2").arg(QLatin1String(why), QString::fromUtf8(pa_strerror(pa_context_errno(Context))));
        pa_threaded_mainloop_unlock(Mainloop);
        return text;
    };
    if (pa_context_connect(Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(Mainloop) < 0)
        return unlockWith("no connection to the sound server");
    while (pa_context_get_state(Context) != PA_CONTEXT_READY) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(Context)))
            return unlockWith("no connection to the sound server");
        pa_threaded_mainloop_wait(Mainloop);
    }
    // One 16-bit channel makes a frame 2 bytes; Read relies on this when it turns sizes into
    // frames.
    const pa_sample_spec spec{PA_SAMPLE_S16LE, std::uint32_t(Rate), 1};
    Stream = pa_stream_new(Context, "monitor", &spec, nullptr);
    pa_stream_set_state_callback(Stream, Signal<pa_stream>, Mainloop);
    pa_stream_set_read_callback(Stream, Read, this);
    // Pieces of 200 ms: asked for small ones, the null sink drops about half of the monitor's data.
    pa_buffer_attr buffer{std::uint32_t(-1), std::uint32_t(-1), std::uint32_t(-1), std::uint32_t(-1),
                          std::uint32_t(pa_usec_to_bytes(200 * PA_USEC_PER_MSEC, &spec))};
    const auto flags =
        pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_record(Stream, "@DEFAULT_MONITOR@", &buffer, flags) < 0)
        return unlockWith("the monitor cannot be recorded");
    while (pa_stream_get_state(Stream) != PA_STREAM_READY) {
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(Stream)))
            return unlockWith("the monitor cannot be recorded");
        pa_threaded_mainloop_wait(Mainloop);
    }
    pa_threaded_mainloop_unlock(Mainloop);
    Started = TClock::now();
    return {};
}

// Takes no lock of its own, because both methods it calls lock Mutex. The start estimates of the
// last 300 ms must agree to within 1 ms, so a clock estimate that still drifts does not count.
bool TMonitorRecording::Settled() const {
    const TClock::time_point now = TClock::now();
    const TStart recent = FirstFrameHeard(now - std::chrono::milliseconds(300));
    return now - Started > std::chrono::milliseconds(600) && recent.SpreadMilliseconds < 1 &&
           recent.Heard > Started && LatencyMilliseconds() <= 0;
}

std::vector<double> TMonitorRecording::Samples() const {
    const std::lock_guard lock(Mutex);
    return Recorded;
}

// Each read gives its own estimate of when frame 0 was heard: its Heard time less the duration of
// its Frames. At 48000 frames per second, a read at 24000 frames points 500 ms back. The result is
// the latest estimate and its distance from the earliest.
TMonitorRecording::TStart TMonitorRecording::FirstFrameHeard(TClock::time_point after) const {
    const std::lock_guard lock(Mutex);
    std::vector<TClock::duration> starts;
    for (const TRead &read : Reads)
        if (read.At > after)
            starts.push_back(read.Heard.time_since_epoch() - std::chrono::microseconds(read.Frames * 1000000 / Rate));
    if (starts.empty())
        return {};
    std::sort(starts.begin(), starts.end());
    return {TClock::time_point(starts.back()),
            std::chrono::duration<double, std::milli>(starts.back() - starts.front()).count()};
}

// Counts back from the first read that covers the frame. Frames is a count, so index 4800 needs at
// least 4801 of them. Empty while no read reaches that far.
std::optional<TMonitorRecording::TClock::time_point> TMonitorRecording::FrameHeard(long long frame) const {
    const std::lock_guard lock(Mutex);
    for (const TRead &read : Reads)
        if (read.Frames > frame)
            return read.Heard - std::chrono::microseconds((read.Frames - frame) * 1000000 / Rate);
    return {};
}

// The inverse of FrameHeard. A time before the recording gives 0; one at or past the newest read
// gives the number of recorded samples, one beyond the last index.
long long TMonitorRecording::FrameAt(TClock::time_point t) const {
    const std::lock_guard lock(Mutex);
    for (const TRead &read : Reads)
        if (read.Heard > t)
            return std::max<long long>(
                0, read.Frames - std::chrono::duration_cast<std::chrono::microseconds>(read.Heard - t).count() * Rate / 1000000);
    return static_cast<long long>(Recorded.size());
}

TMonitorRecording::TClock::time_point TMonitorRecording::NewestHeard() const {
    const std::lock_guard lock(Mutex);
    return Reads.empty() ? TClock::time_point() : Reads.back().Heard;
}

double TMonitorRecording::LatencyMilliseconds() const {
    const std::lock_guard lock(Mutex);
    return Latency;
}

void TMonitorRecording::Close() {
    if (!Mainloop)
        return;
    // Stopping first ends the mainloop's thread, so no callback can run while the objects are
    // released without the lock. The caller must not hold that lock here.
    pa_threaded_mainloop_stop(Mainloop);
    if (Stream) {
        pa_stream_disconnect(Stream);
        pa_stream_unref(Stream);
        Stream = nullptr;
    }
    pa_context_disconnect(Context);
    pa_context_unref(Context);
    Context = nullptr;
    pa_threaded_mainloop_free(Mainloop);
    Mainloop = nullptr;
}

// On the mainloop's thread: takes what the server has recorded, and when its newest frame is heard.
void TMonitorRecording::Read(pa_stream *stream, std::size_t, void *data) {
    auto *self = static_cast<TMonitorRecording *>(data);
    const void *bytes = nullptr;
    std::size_t size = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &size) >= 0 && size > 0) {
        {
            const std::lock_guard lock(self->Mutex);
            const std::size_t frames = size / 2;
            // A null pointer with a size above 0 is a hole in the recording. It is filled with
            // zeros, since leaving it out would shift all later frame numbers against time.
            for (std::size_t i = 0; i < frames; ++i)
                self->Recorded.push_back(
                    bytes ? double(qFromLittleEndian<qint16>(static_cast<const char *>(bytes) + 2 * i)) : 0.0);
        }
        pa_stream_drop(stream);
    }
    pa_usec_t usec = 0;
    int negative = 0;
    // Without timing data the samples stay recorded, but no entry joins Reads.
    if (pa_stream_get_latency(stream, &usec, &negative) < 0)
        return;
    const auto now = TClock::now();
    // The server reports size and sign apart. A latency of −20 ms puts Heard 20 ms after now: the
    // monitor delivers the sound before it is played.
    const long long latency = negative ? -static_cast<long long>(usec) : static_cast<long long>(usec);
    const std::lock_guard lock(self->Mutex);
    self->Reads.push_back({static_cast<long long>(self->Recorded.size()), now, now - std::chrono::microseconds(latency)});
    self->Latency = double(latency) / 1000;
}

// Builds one sine period as a 16-bit mono WAV file in memory, then scales the finished integers,
// so 1000 at a scale of 0.5 becomes 500. Scaled values must fit in 16 bits.
QByteArray SineImage(int sampleRate, int periodFrames, double scale) {
    TWavFileSamples samples(std::size_t(periodFrames), TWavFileSample{});
    for (int i = 0; i < periodFrames; ++i)
        samples[std::size_t(i)][0] = std::sin(2 * std::numbers::pi * i / periodFrames);
    QByteArray image;
    SamplesToMemWavFile(samples, std::uint32_t(periodFrames), Mono, std::uint32_t(sampleRate), 16, image);
    for (qsizetype at = WavFileHeaderSize; at + 1 < image.size(); at += 2)
        qToLittleEndian<qint16>(qint16(std::lround(qFromLittleEndian<qint16>(image.constData() + at) * scale)),
                                image.data() + at);
    return image;
}

// The comparison is strict and ignores the sign: {0, 3, −12} with level 10 gives 2. The size of x
// means that nothing was louder.
std::size_t FirstLouder(const std::vector<double> &x, std::size_t from, double level) {
    for (std::size_t i = from; i < x.size(); ++i)
        if (std::abs(x[i]) > level)
            return i;
    return x.size();
}

} // namespace SoundSupport
