// SPDX-License-Identifier: GPL-3.0-or-later
// The FFTW transforms. FFTW_ESTIMATE plans at once without timing trial runs. Measured here for the
// sizes used (1000 and 16384 points): planned so, a transform takes 1.3 and 58 µs; FFTW_MEASURE brings
// them to 1.1 and 36 µs but plans for 0.15 and 0.5 s. Sampling a formula takes 0.3 to 1 ms, so the
// faster plan would save nothing noticeable and delay the first formula by half a second.
#include "unitmain/engine/fouriertransform.h"

#include <fftw3.h>

#include <mutex>
#include <new>

namespace {
// Constant-initialised, so it is there before and after every other object that plans.
std::mutex PlannerMutex;

// fftw_complex is double[2], laid out as std::complex<double> (FFTW manual, "Complex numbers").
std::complex<double> *AllocateComplex(int count) {
    return reinterpret_cast<std::complex<double> *>(fftw_alloc_complex(std::size_t(count)));
}
fftw_complex *AsFftw(std::complex<double> *values) { return reinterpret_cast<fftw_complex *>(values); }
} // namespace

TRealFourierTransform::TRealFourierTransform(int size) : N(size) {
    const std::lock_guard<std::mutex> lock(FourierPlannerLock());
    In = fftw_alloc_real(std::size_t(N));
    Out = AllocateComplex(N / 2 + 1);
    if (!In || !Out)
        throw std::bad_alloc();
    for (int j = 0; j < N; ++j)
        In[j] = 0;
    Plan = fftw_plan_dft_r2c_1d(N, In, AsFftw(Out), FFTW_ESTIMATE | FFTW_PRESERVE_INPUT);
}

TRealFourierTransform::~TRealFourierTransform() {
    const std::lock_guard<std::mutex> lock(FourierPlannerLock());
    if (Plan)
        fftw_destroy_plan(static_cast<fftw_plan>(Plan));
    fftw_free(In);
    fftw_free(Out);
}

const std::complex<double> *TRealFourierTransform::Execute() {
    fftw_execute(static_cast<fftw_plan>(Plan));
    return Out;
}

TInverseRealFourierTransform::TInverseRealFourierTransform(int size) : N(size) {
    const std::lock_guard<std::mutex> lock(FourierPlannerLock());
    In = AllocateComplex(N / 2 + 1);
    Out = fftw_alloc_real(std::size_t(N));
    if (!In || !Out)
        throw std::bad_alloc();
    for (int k = 0; k <= N / 2; ++k)
        In[k] = 0;
    Plan = fftw_plan_dft_c2r_1d(N, AsFftw(In), Out, FFTW_ESTIMATE);
}

TInverseRealFourierTransform::~TInverseRealFourierTransform() {
    const std::lock_guard<std::mutex> lock(FourierPlannerLock());
    if (Plan)
        fftw_destroy_plan(static_cast<fftw_plan>(Plan));
    fftw_free(In);
    fftw_free(Out);
}

const double *TInverseRealFourierTransform::Execute() {
    fftw_execute(static_cast<fftw_plan>(Plan));
    return Out;
}

std::mutex &FourierPlannerLock() { return PlannerMutex; }

void PlanFourierTransforms(int size) {
    const TRealFourierTransform forward(size);
    const TInverseRealFourierTransform back(size);
}
