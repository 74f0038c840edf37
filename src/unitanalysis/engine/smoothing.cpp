// SPDX-License-Identifier: GPL-3.0-or-later
// The smoothing weights of a partial sum.
#include "unitanalysis/engine/smoothing.h"

#include <cmath>
#include <numbers>

double SmoothingWeight(TSmoothing kind, int k, int n) {
    // Catches k = 0, where the Lanczos quotient would be 0/0.
    if (k <= 0)
        return 1;
    // Dividing by n + 1 keeps t below 1 up to k = n, so the last harmonic keeps some weight: k = n
    // = 3 gives t = 0.75, Fejér 0.25.
    const double t = double(k) / (n + 1);
    constexpr double Pi = std::numbers::pi;
    switch (kind) {
    case SmoothingNone: return 1;
    case SmoothingFejer: return 1 - t;
    case SmoothingLanczos: return std::sin(Pi * t) / (Pi * t);
    case SmoothingRaisedCosine: return 0.5 * (1 + std::cos(Pi * t));
    }
    return 1;
}

// w needs room for n + 1 values; n = −1 writes none.
void SmoothingWeights(TSmoothing kind, int n, double *w) {
    for (int k = 0; k <= n; ++k)
        w[k] = SmoothingWeight(kind, k, n);
}
