// SPDX-License-Identifier: GPL-3.0-or-later
// The hearing module's extension of the series: the images the speaker plays in place of the designed
// tone, at the recorded pitch while the set comes from a sound.
#include "unithearing/engine/hearingextension.h"

#include "unithearing/engine/recordedsound.h"
#include "platform/soundplayer.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/files.h"
#include "unitmain/engine/seriesextension.h"
#include "unitmain/engine/sound.h"
#include "StdUnits/UnitWavFiles/unitwavfiles.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

TBuildUpState BuildUp;

namespace {

// The loop of a sound played as it is fades in and out over 10 ms, so that its seam does not click.
constexpr double LoopFadeSeconds = 0.01;

// The harmonic of the selected row and its place in the partial sum, or −1 when none is selected.
int SelectedHarmonic() {
    if (!Editor.HarmonicsColRowValid || Editor.HarmonicsRow < 1)
        return -1;
    const int k = Editor.HarmonicsRow - 1;
    return k <= Coefficients.N ? k : -1;
}

struct THearingSeriesExtension final : TSeriesExtension {
    TSampleValues Values{};
    TSampleValues FunctionValues{};
    QByteArray Image;
    // The image of the recorded sound as it is, and the sound it is of.
    QByteArray RecordingImage;
    const TRecordedFunction *RecordingImageOf = nullptr;
    TWavFileSamples Samples;

    const QByteArray &PlayedImage(const QByteArray &image) override {
        // Every tone that starts, or that a playing one glides to, plays at the volume of the settings.
        if (Platform::TSoundPlayer *player = Platform::SoundPlayer())
            player->SetVolume(VolumeGain(Hearing.Volume));
        const TRecordedFunction *recorded = CurrentRecordedFunction();
        const TSpeakerPlays plays = EffectiveSpeakerPlays();
        if (plays == SpeakerPlaysPartialSum && !recorded)
            return image;
        if (plays == SpeakerPlaysRecording)
            return RecordedSoundImage(*recorded);
        const TSampleValues &values = SpeakerValues(plays);
        if (recorded)
            ToneAtPitch(values, recorded->SampleRate(), recorded->Frequency());
        else
            ToneImageOfValues(values, Image);
        return Image;
    }

    bool GlidesToNewTone() override { return BuildUp.Running; }

    // One period of the values played at the sound's own pitch and sample rate: about a second of
    // whole cycles (so that the loop's length matches the pitch to a millionth), the values read
    // between the sample points along straight lines.
    void ToneAtPitch(const TSampleValues &values, int rate, double frequency) {
        const double cycles = std::max(1.0, std::round(frequency));
        const auto length = std::uint32_t(std::clamp(std::llround(cycles * rate / frequency), 1LL, 4LL * rate));
        Samples.resize(length);
        for (std::uint32_t i = 0; i < length; ++i) {
            const double phase = std::fmod(double(i) * cycles / length, 1.0) * NumFunctionValues;
            const int left = std::min(int(phase), NumFunctionValues - 1);
            const double t = phase - left;
            const double v = values[std::size_t(left)] + (values[std::size_t(left + 1)] - values[std::size_t(left)]) * t;
            Samples[i] = {v, 0, 0, 0};
        }
        SamplesToMemWavFile(Samples, length, Mono, std::uint32_t(rate), 16, Image);
    }

    // The analysed part of the sound, loudest sample at full scale, faded in and out at its ends.
    const QByteArray &RecordedSoundImage(const TRecordedFunction &recorded) {
        if (RecordingImageOf == &recorded && !RecordingImage.isEmpty())
            return RecordingImage;
        const std::vector<float> &sound = recorded.Excerpt();
        const auto count = std::uint32_t(sound.size());
        float loudest = 0;
        for (float v : sound)
            loudest = std::max(loudest, std::abs(v));
        const double scale = loudest > 0 ? 32767.0 / loudest : 0;
        const double fade = std::max(1.0, LoopFadeSeconds * recorded.SampleRate());
        TWavFileHeader header = WavFileHeaderTemplate;
        header.NumChannels = Mono;
        header.SampleRate = std::uint32_t(recorded.SampleRate());
        header.BitsPerSample = 16;
        header.BlockAlign = 2;
        header.ByteRate = header.SampleRate * 2;
        header.Subchunk2Size = count * 2;
        header.ChunkSize = 36 + header.Subchunk2Size;
        RecordingImage.resize(WavFileHeaderSize + qsizetype(count) * 2);
        WriteWavFileHeader(header, RecordingImage.data());
        char *data = RecordingImage.data() + WavFileHeaderSize;
        for (std::uint32_t i = 0; i < count; ++i) {
            const double edge = std::min({1.0, (i + 1) / fade, (count - i) / fade});
            qToLittleEndian<qint16>(qint16(std::lround(sound[i] * scale * edge)), data + 2 * i);
        }
        RecordingImageOf = &recorded;
        return RecordingImage;
    }
};

THearingSeriesExtension &Extension() {
    static THearingSeriesExtension extension;
    return extension;
}

} // namespace

void InitializeHearingModule() {
    AddSeriesExtension(&Extension());
    RegisterSettingsSections({UnitHearing::ReadIniFileKeys, UnitHearing::WriteIniFileKeys});
}

bool SpeakerPlaysAvailable(TSpeakerPlays plays) {
    switch (plays) {
    case SpeakerPlaysPartialSum: return true;
    case SpeakerPlaysSelectedHarmonic:
    case SpeakerPlaysWithoutSelectedHarmonic: return SelectedHarmonic() >= 0;
    case SpeakerPlaysFunction:
    case SpeakerPlaysResidual: return ExactFunction(Coefficients.FourierCoefficientSet) != nullptr;
    case SpeakerPlaysRecording: return CurrentRecordedFunction() != nullptr;
    }
    return false;
}

TSpeakerPlays EffectiveSpeakerPlays() {
    if (ComparingWithPartialSum || !SpeakerPlaysAvailable(Hearing.SpeakerPlays))
        return SpeakerPlaysPartialSum;
    return Hearing.SpeakerPlays;
}

const TSampleValues &SpeakerValues(TSpeakerPlays plays) {
    THearingSeriesExtension &e = Extension();
    const TSampleValues &sum = ToneValues();
    TSampleValues &values = e.Values;
    switch (plays) {
    case SpeakerPlaysSelectedHarmonic:
    case SpeakerPlaysWithoutSelectedHarmonic: {
        const int k = SelectedHarmonic();
        if (k < 0)
            return sum;
        // The term as the partial sum has it, weighted by the smoothing in force.
        const double *weights = PartialSumWeights(Coefficients.N);
        const double factor = Coefficients.ForeFactor * (weights ? weights[k] : 1.0);
        const double a = Coefficients.A[std::size_t(k)], b = k > 0 ? Coefficients.B[std::size_t(k)] : 0;
        const TSampleValues &cosine = CosineRow(k);
        const TSampleValues &sine = SineRow(k);
        for (int j = 0; j < NumSamplePoints; ++j) {
            // The constant term alone is no sound: silence.
            const double term = k == 0 ? factor * a : factor * (a * cosine[std::size_t(j)] + b * sine[std::size_t(j)]);
            values[std::size_t(j)] = plays == SpeakerPlaysSelectedHarmonic ? (k == 0 ? 0 : term) : sum[std::size_t(j)] - term;
        }
        return values;
    }
    case SpeakerPlaysFunction:
    case SpeakerPlaysResidual: {
        const TExactFunction *f = ExactFunction(Coefficients.FourierCoefficientSet);
        if (!f)
            return sum;
        f->Evaluate(Samples.XFlt.data(), e.FunctionValues.data(), NumSamplePoints);
        for (int j = 0; j < NumSamplePoints; ++j)
            values[std::size_t(j)] = plays == SpeakerPlaysFunction ? e.FunctionValues[std::size_t(j)]
                                                                   : e.FunctionValues[std::size_t(j)] - sum[std::size_t(j)];
        return values;
    }
    default: return sum;
    }
}

void SetSpeakerPlays(TSpeakerPlays plays) {
    Hearing.SpeakerPlays = plays;
    RenewPlayingSound();
}

void SetComparingWithPartialSum(bool comparing) {
    ComparingWithPartialSum = comparing;
    RenewPlayingSound();
}

void SetVolume(int percent) {
    Hearing.Volume = std::clamp(percent, 0, 100);
    if (Platform::TSoundPlayer *player = Platform::SoundPlayer())
        player->SetVolume(VolumeGain(Hearing.Volume));
}

void SpeakerSelectionChanged() {
    if (Hearing.SpeakerPlays == SpeakerPlaysSelectedHarmonic || Hearing.SpeakerPlays == SpeakerPlaysWithoutSelectedHarmonic)
        RenewPlayingSound();
}

int BuildUpFirstN() { return Coefficients.A[0] != 0 ? 0 : 1; }

int NextBuildUpN(int n, int target) { return std::min(target, n < 10 ? n + 1 : n + std::max(1, n / 10)); }

int BuildUpInterval() { return 1000 / std::clamp(Hearing.BuildUpRate, MinBuildUpRate, MaxBuildUpRate); }

void ForgetHearingCaches() {
    THearingSeriesExtension &e = Extension();
    e.RecordingImage.clear();
    e.RecordingImageOf = nullptr;
    BuildUp = {};
}
