// SPDX-License-Identifier: GPL-3.0-or-later
// The real-to-complex Fourier transform of the function module, over FFTW: a transform of one size,
// planned once when it is made and executed as often as needed on its own arrays.
#pragma once

#include <complex>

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
