// SPDX-License-Identifier: GPL-3.0-or-later
// The real Fourier transforms over FFTW, both ways: a transform of one size, planned once when it is
// made and executed as often as needed on its own arrays. The function module takes a sampled
// function's coefficients with it, the evaluation the integral of the partial sum's square.
#pragma once

#include <complex>
#include <mutex>

// Real samples to the transform.
class TRealFourierTransform {
public:
    explicit TRealFourierTransform(int size);
    ~TRealFourierTransform();
    TRealFourierTransform(const TRealFourierTransform &) = delete;
    TRealFourierTransform &operator=(const TRealFourierTransform &) = delete;

    int Size() const { return N; }
    // The Size() real values to transform; Execute may overwrite nothing but its output.
    double *Input() { return In; }
    // X[k] = Σ_j input[j] · e^(−2πi·jk/N) for k = 0..N/2 (the others are their conjugates).
    const std::complex<double> *Execute();

private:
    int N;
    double *In = nullptr;
    std::complex<double> *Out = nullptr;
    void *Plan = nullptr;
};

// The transform back: from X[0..N/2] to the real values x[j] = Σ_{k=0..N−1} X[k] · e^(2πi·jk/N), with
// X[N − k] the conjugate of X[k], not divided by N. X[0] and X[N/2] count with their real parts.
class TInverseRealFourierTransform {
public:
    explicit TInverseRealFourierTransform(int size);
    ~TInverseRealFourierTransform();
    TInverseRealFourierTransform(const TInverseRealFourierTransform &) = delete;
    TInverseRealFourierTransform &operator=(const TInverseRealFourierTransform &) = delete;

    int Size() const { return N; }
    // The N/2 + 1 values X[0..N/2]; Execute overwrites them.
    std::complex<double> *Input() { return In; }
    const double *Execute();

private:
    int N;
    std::complex<double> *In = nullptr;
    double *Out = nullptr;
    void *Plan = nullptr;
};

// FFTW's planner is not thread-safe (executing a plan on its own arrays is): every plan the program makes
// or destroys, here and in the modules, is made under this lock, since the start plans ahead on a thread
// of its own.
std::mutex &FourierPlannerLock();

// Plans the transforms of a size both ways and lets them go again: FFTW keeps what it found, so that the
// same transforms made later plan in microseconds, not milliseconds. Safe on any thread.
void PlanFourierTransforms(int size);
