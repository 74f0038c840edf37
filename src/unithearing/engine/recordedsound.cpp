// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files and recordings as the user-defined set.
#include "unithearing/engine/recordedsound.h"

#include "unithearing/engine/hearingtexts.h"
#include "unitmain/engine/fouriertransform.h"
#include "platform/readfile.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Period = 2 * std::numbers::pi;
// f is kept at this many points of its period and read between them along straight lines: the
// thousandth harmonic is still within 0.5 % there.
constexpr int FineCount = 16384;

// Checks the samples of a sound and finds its period.
TSoundInputResult Checked(TSoundInput input) {
    TSoundInputResult result;
    const int rate = input.Sound.SampleRate;
    if (rate < MinSoundSampleRate || rate > MaxSoundSampleRate) {
        result.Error = TSoundInputError::SampleRate;
    } else if (input.Sound.Samples.empty()) {
        result.Error = TSoundInputError::Empty;
    } else {
        input.Estimate = FindPeriod(input.Sound.Samples, rate);
        if (input.Estimate.Result == TPeriodResult::Silent)
            result.Error = TSoundInputError::Silent;
        else if (input.Estimate.Result == TPeriodResult::NotPeriodic)
            result.Error = TSoundInputError::NotPeriodic;
    }
    result.Input = std::move(input);
    return result;
}

// Keeps the result of the last making of f: the fine grid's transform is planned once.
struct TFineTransform {
    double *Values = fftw_alloc_real(FineCount);
    fftw_complex *Spectrum = fftw_alloc_complex(FineCount / 2 + 1);
    fftw_plan Plan = [this] {
        const std::lock_guard lock(FourierPlannerLock());
        return fftw_plan_dft_c2r_1d(FineCount, Spectrum, Values, FFTW_ESTIMATE);
    }();
    ~TFineTransform() {
        const std::lock_guard lock(FourierPlannerLock());
        fftw_destroy_plan(Plan);
        fftw_free(Spectrum);
        fftw_free(Values);
    }
};

TFineTransform &FineTransform() {
    static TFineTransform transform;
    return transform;
}

} // namespace

TSoundInputResult ReadSoundInputFile(const QString &spec) {
    TSoundInputResult result;
    const Platform::TReadFileResult file = Platform::ReadRegularFileStart(spec, MaxSoundFileBytes);
    if (file.Status != Platform::TReadFileStatus::Read) {
        result.Error = TSoundInputError::NotReadable;
        result.Why = file.Error;
        return result;
    }
    Platform::TSoundFileDecoder *decoder = Platform::SoundFileDecoder();
    if (!decoder) {
        result.Error = TSoundInputError::NoDecoder;
        return result;
    }
    // The decoder stops after the longest sound taken at the highest sample rate; the rate it reports
    // cuts it down further below.
    Platform::TDecodedSound decoded = decoder->Decode(file.Bytes, (long long)MaxSoundSeconds * MaxSoundSampleRate);
    if (decoded.Status != Platform::TSoundDecodeStatus::Decoded) {
        result.Error = decoded.Status == Platform::TSoundDecodeStatus::NoDecoder ? TSoundInputError::NoDecoder
                                                                               : TSoundInputError::NotSoundFile;
        result.Why = decoded.Error;
        return result;
    }
    TSoundInput input;
    const TFileSpecParts parts = SplitFileSpec(spec);
    input.FileName = parts.Name + parts.Ext;
    input.Format = decoded.Format;
    const int rate = decoded.Sound.SampleRate;
    const long long most = (long long)MaxSoundSeconds * std::max(rate, 1);
    const long long fileFrames = decoded.FileFrames >= 0 ? decoded.FileFrames : (long long)decoded.Sound.Samples.size();
    if ((long long)decoded.Sound.Samples.size() > most)
        decoded.Sound.Samples.resize(std::size_t(most));
    input.Cut = file.Cut || fileFrames > (long long)decoded.Sound.Samples.size();
    input.FileSeconds = rate > 0 ? double(fileFrames) / rate : 0;
    input.Sound = std::move(decoded.Sound);
    return Checked(std::move(input));
}

TSoundInputResult SoundInputOfRecording(const Platform::TMonoSound &sound) {
    TSoundInput input;
    input.Sound = sound;
    input.FileSeconds = sound.SampleRate > 0 ? double(sound.Samples.size()) / sound.SampleRate : 0;
    return Checked(std::move(input));
}

TRecordedFunction::TRecordedFunction(const TSoundInput &input, const TSoundSeries &series, double period)
    : Harmonics(series.Harmonics), FileName(input.FileName), Rate(input.Sound.SampleRate),
      FFrequency(period > 0 ? input.Sound.SampleRate / period : 0) {
    FSeries.A = series.A;
    FSeries.B = series.B;
    FSeries.B[0] = 0;
    FSeries.MeanSquare = series.MeanSquare;
    SumTailEnergies(FSeries, 0);
    // f on the fine grid: the inverse transform of its series.
    TFineTransform &fine = FineTransform();
    for (int k = 0; k <= FineCount / 2; ++k) {
        const bool inSeries = k <= series.Harmonics;
        const double a = inSeries ? series.A[std::size_t(k)] : 0;
        const double b = inSeries && k > 0 ? series.B[std::size_t(k)] : 0;
        // f = a0 + Σ a_k cos kx + b_k sin kx = Re Σ (a_k − i b_k) e^{ikx}; the backward transform sums
        // X_k e^{+ikx} over both halves.
        fine.Spectrum[k][0] = k == 0 ? a : a / 2;
        fine.Spectrum[k][1] = k == 0 ? 0 : -b / 2;
    }
    fftw_execute(fine.Plan);
    Values.assign(fine.Values, fine.Values + FineCount);
    for (double v : Values)
        FSeries.MaxAbs = std::max(FSeries.MaxAbs, std::abs(v));
    const TSoundExcerpt &excerpt = input.Estimate.Excerpt;
    const auto begin = input.Sound.Samples.begin() + std::ptrdiff_t(excerpt.Start);
    FExcerpt.assign(begin, begin + std::ptrdiff_t(excerpt.Length));
}

void TRecordedFunction::Evaluate(const double *x, double *f, int count) const {
    for (int j = 0; j < count; ++j) {
        const double position = InPeriod(x[j]) * (FineCount / Period);
        const int left = std::min(int(position), FineCount - 1);
        const double t = position - left;
        f[j] = Values[std::size_t(left)] + (Values[std::size_t((left + 1) % FineCount)] - Values[std::size_t(left)]) * t;
    }
}

// In closed form from the series: with S(m) and C(m) the integrals of cos mx and sin mx over the window
// [s, s + L], ∫ cos jx cos kx = (S(j−k) + S(j+k))/2, ∫ sin jx cos kx = (C(j+k) + C(j−k))/2,
// ∫ sin jx sin kx = (S(j−k) − S(j+k))/2; and ∫ f² = Σ_k a_k ∫ f cos kx + b_k ∫ f sin kx.
void TRecordedFunction::WindowIntegrals(double start, double length, TWindowIntegrals &integrals) const {
    integrals = TWindowIntegrals();
    integrals.Length = length;
    const int offset = Harmonics + NMax;
    const double end = start + length;
    std::vector<double> s(std::size_t(2 * offset + 1)), c(std::size_t(2 * offset + 1));
    for (int m = -offset; m <= offset; ++m) {
        s[std::size_t(m + offset)] = m == 0 ? length : (std::sin(m * end) - std::sin(m * start)) / m;
        c[std::size_t(m + offset)] = m == 0 ? 0 : (std::cos(m * start) - std::cos(m * end)) / m;
    }
    auto S = [&s, offset](int m) { return s[std::size_t(m + offset)]; };
    auto C = [&c, offset](int m) { return c[std::size_t(m + offset)]; };
    const TCoefficients &a = FSeries.A;
    const TCoefficients &b = FSeries.B;
    for (int k = 0; k <= NMax; ++k) {
        double cosine = 0, sine = 0;
        for (int j = 0; j <= Harmonics; ++j) {
            cosine += a[std::size_t(j)] * (S(j - k) + S(j + k)) / 2 + b[std::size_t(j)] * (C(j + k) + C(j - k)) / 2;
            sine += a[std::size_t(j)] * (C(k + j) + C(k - j)) / 2 + b[std::size_t(j)] * (S(j - k) - S(j + k)) / 2;
        }
        integrals.Cos[std::size_t(k)] = cosine;
        integrals.Sin[std::size_t(k)] = k == 0 ? 0 : sine;
    }
    for (int k = 0; k <= Harmonics; ++k)
        integrals.Square += a[std::size_t(k)] * integrals.Cos[std::size_t(k)] + b[std::size_t(k)] * integrals.Sin[std::size_t(k)];
}

QString TRecordedFunction::Name(TLanguage language) const {
    return FileName.isEmpty() ? RecordingName[language] : FileName;
}

bool MakeUserDefinedSetFromSound(const TSoundInput &input, double period, int periods) {
    TSoundSeries series;
    if (!SeriesOfPeriods(input.Sound.Samples, input.Estimate.Excerpt, period, periods, series))
        return false;
    auto &c = Coefficients;
    c.AUser = series.A;
    c.BUser = series.B;
    c.BUser[0] = 0;
    c.ForeFactorUser = 1;
    c.FourierCoefficientSetFileLoaded = false;
    UserExactFunction = std::make_shared<TRecordedFunction>(input, series, period);
    return true;
}

const TRecordedFunction *CurrentRecordedFunction() {
    if (Coefficients.FourierCoefficientSet != FourierCoefficientSetUserFunction)
        return nullptr;
    return dynamic_cast<const TRecordedFunction *>(UserExactFunction.get());
}
