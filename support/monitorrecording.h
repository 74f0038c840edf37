// SPDX-License-Identifier: GPL-3.0-or-later
// The sound server's own record of what it plays, for the sound tests and benchmarks on Linux: the
// default sink's monitor recorded through libpulse, with the time each recorded frame is heard, and the
// loops such a recording is made of.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace SoundSupport {

// Records the default sink's monitor as 16-bit mono, and tells from the server's own latency figures
// when each recorded frame is heard: the monitor's latency is the sink's, negative, so a frame read now
// may still be ahead of what is heard. Times are of the steady clock.
class TMonitorRecording {
public:
    using TClock = std::chrono::steady_clock;

    explicit TMonitorRecording(int sampleRate) : Rate(sampleRate) {}
    ~TMonitorRecording() { Close(); }
    TMonitorRecording(const TMonitorRecording &) = delete;
    TMonitorRecording &operator=(const TMonitorRecording &) = delete;

    // Starts recording; returns why it cannot, or an empty text.
    QString Start();
    // Whether the server's figures have settled: the reads of the last 300 ms (not the first ones) agree,
    // on a first frame heard after the recording had started, and nothing waits on the server (it first
    // hands out what the sink had rendered ahead of the new stream, then shortens the sink's latency).
    bool Settled() const;
    // What was recorded so far.
    std::vector<double> Samples() const;

    // When the first frame was heard, as the reads after the given time tell it (each read's frames end
    // at its read position, heard its latency before the read): the latest of them, and how far the
    // earliest lies before it. While the server settles the stream's latency, in the first second or
    // so, its figures disagree; afterwards they agree within the drift of the resampler.
    struct TStart {
        TClock::time_point Heard;
        double SpreadMilliseconds = 1e9;
    };
    TStart FirstFrameHeard(TClock::time_point after) const;
    // When the frame was heard, by the first read that brought it, or nothing when none did.
    std::optional<TClock::time_point> FrameHeard(long long frame) const;
    // The frame heard at that time, by the first read that brought it, or the end of the recording.
    long long FrameAt(TClock::time_point t) const;
    // When the newest frame recorded is heard, by the latest read.
    TClock::time_point NewestHeard() const;
    // The latency the server reported last, in milliseconds (negative: ahead of what is heard).
    double LatencyMilliseconds() const;

    void Close();

private:
    struct TRead {
        long long Frames;
        TClock::time_point At;
        TClock::time_point Heard;
    };
    int Rate;
    TClock::time_point Started;
    pa_threaded_mainloop *Mainloop = nullptr;
    pa_context *Context = nullptr;
    pa_stream *Stream = nullptr;
    mutable std::mutex Mutex;
    std::vector<double> Recorded;
    std::vector<TRead> Reads;
    double Latency = 0;

    static void Read(pa_stream *stream, std::size_t, void *data);
};

// The image of one period of a sine of that many frames, mono 16-bit, at that part of full scale.
QByteArray SineImage(int sampleRate, int periodFrames, double scale);

// The first frame from the given one on that is louder than the level.
std::size_t FirstLouder(const std::vector<double> &x, std::size_t from, double level);

} // namespace SoundSupport
