// SPDX-License-Identifier: GPL-3.0-or-later
// The smoothing weights of a partial sum: the factor w_k by which a[k] and b[k] are multiplied in the
// sum up to harmonic n. Every kind gives w_0 = 1 and weights that fall from 1 towards 0 at k = n + 1, so
// the constant term and which coefficients are non-zero stay as they are.
#pragma once

#include "unitanalysis/engine/analysisstate.h"

// The weight of harmonic k (0 ≤ k ≤ n) in a sum up to n:
//   none           1
//   Fejér          1 − k/(n+1)                 (the mean of the partial sums s_0 .. s_n; Fejér 1900)
//   Lanczos σ      sinc(k/(n+1)) = sin(πt)/(πt), t = k/(n+1)   (Lanczos, Applied Analysis, 1956)
//   raised cosine  ½(1 + cos(πk/(n+1)))         (the Hann window over the harmonics)
double SmoothingWeight(TSmoothing kind, int k, int n);

// w[k] for k = 0..n.
void SmoothingWeights(TSmoothing kind, int n, double *w);
