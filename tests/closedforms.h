// SPDX-License-Identifier: GPL-3.0-or-later
// Functions with Fourier series known in closed form, for the tests of the numbers the program prints:
// f is given by pieces on [0, 2π), each a sum of terms γ·x^p·e^(λx) (polynomials, exponentials, sines
// and cosines, λ complex), and its coefficients, its mean square, the energy of its harmonics above n
// and its values come from exact integrals in long double, independent of the program's sampling.
#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace ClosedForms {

using TComplex = std::complex<long double>;
constexpr long double PiL = std::numbers::pi_v<long double>;

struct TTerm {
    TComplex Gamma;
    int Power = 0;
    TComplex Lambda = 0;
};

struct TPiece {
    long double From;
    long double To;
    std::vector<TTerm> Terms;
};

// ∫_u^v x^p e^(μx) dx: x^(p+1)/(p+1) for μ = 0, else e^(μx) Σ_j (−1)^j p!/(p − j)! x^(p−j)/μ^(j+1).
inline TComplex PowerExponentialIntegral(int p, TComplex mu, long double u, long double v) {
    if (mu == TComplex(0)) {
        return (std::pow(v, p + 1) - std::pow(u, p + 1)) / (p + 1);
    }
    auto antiderivative = [p, mu](long double x) {
        TComplex sum = 0;
        long double falling = 1; // p!/(p − j)!
        TComplex muPower = mu;
        for (int j = 0; j <= p; ++j) {
            sum += (j % 2 == 0 ? 1.0L : -1.0L) * falling * std::pow(x, p - j) / muPower;
            falling *= p - j;
            muPower *= mu;
        }
        return std::exp(mu * x) * sum;
    };
    return antiderivative(v) - antiderivative(u);
}

// A real function of x by pieces; the formula is the same function as the program reads it.
struct TPiecewiseFunction {
    QString Formula;
    std::vector<TPiece> Pieces;
    bool Smooth = false; // no jump and no kink anywhere in its periodic extension

    // c_k = (1/2π) ∫ f e^(−ikx): a[k] = 2 Re c_k, b[k] = −2 Im c_k for k ≥ 1, a[0] = c_0.
    TComplex Coefficient(int k) const {
        TComplex sum = 0;
        for (const TPiece &piece : Pieces)
            for (const TTerm &term : piece.Terms)
                sum += term.Gamma * PowerExponentialIntegral(term.Power, term.Lambda - TComplex(0, k), piece.From, piece.To);
        return sum / (2 * PiL);
    }
    long double A(int k) const { return k == 0 ? Coefficient(0).real() : 2 * Coefficient(k).real(); }
    long double B(int k) const { return k == 0 ? 0 : -2 * Coefficient(k).imag(); }
    // The energy of harmonic k in the mean square: c_0² for k = 0, 2|c_k|² else.
    long double Energy(int k) const {
        const TComplex c = Coefficient(k);
        return k == 0 ? std::norm(c) : 2 * std::norm(c);
    }
    long double MeanSquare() const {
        TComplex sum = 0;
        for (const TPiece &piece : Pieces)
            for (const TTerm &s : piece.Terms)
                for (const TTerm &t : piece.Terms)
                    sum += s.Gamma * t.Gamma *
                           PowerExponentialIntegral(s.Power + t.Power, s.Lambda + t.Lambda, piece.From, piece.To);
        return sum.real() / (2 * PiL);
    }
    // Σ_{k>n} of the energies, for n = 0..last: from the mean square less the energies up to n (summed
    // with Kahan's compensation) where f has a jump or a kink, whose energies reach far; for a smooth
    // f, which has next to nothing beyond, from the energies up to 4096 summed from the small end.
    std::vector<long double> TailEnergies(int last) const {
        std::vector<long double> tail(std::size_t(last + 1));
        if (Smooth) {
            long double sum = 0;
            for (int k = 4096; k > last; --k)
                sum += Energy(k);
            for (int n = last; n >= 0; --n) {
                tail[std::size_t(n)] = sum;
                sum += Energy(n);
            }
            return tail;
        }
        long double remaining = MeanSquare();
        long double compensation = 0;
        for (int n = 0; n <= last; ++n) {
            const long double y = -Energy(n) - compensation;
            const long double t = remaining + y;
            compensation = (t - remaining) - y;
            remaining = t;
            tail[std::size_t(n)] = std::max(remaining, 0.0L);
        }
        return tail;
    }
    long double Value(long double x) const {
        for (const TPiece &piece : Pieces) {
            if (x >= piece.From && x < piece.To) {
                TComplex sum = 0;
                for (const TTerm &term : piece.Terms)
                    sum += term.Gamma * std::pow(x, term.Power) * std::exp(term.Lambda * x);
                return sum.real();
            }
        }
        return 0;
    }
};

// Terms of the usual kinds.
inline TTerm Polynomial(long double coefficient, int power) { return {coefficient, power, 0}; }
inline TTerm Exponential(long double coefficient, long double rate) { return {coefficient, 0, rate}; }
// γ·cos(ωx) and γ·sin(ωx) as two exponentials each.
inline std::vector<TTerm> CosineTerms(long double coefficient, long double omega) {
    return {{coefficient / 2, 0, TComplex(0, omega)}, {coefficient / 2, 0, TComplex(0, -omega)}};
}
inline std::vector<TTerm> SineTerms(long double coefficient, long double omega) {
    return {{TComplex(0, -coefficient / 2), 0, TComplex(0, omega)}, {TComplex(0, coefficient / 2), 0, TComplex(0, -omega)}};
}
// e^(ρx)·cos(ωx).
inline std::vector<TTerm> DampedCosineTerms(long double coefficient, long double rho, long double omega) {
    return {{coefficient / 2, 0, TComplex(rho, omega)}, {coefficient / 2, 0, TComplex(rho, -omega)}};
}
inline std::vector<TTerm> Join(std::initializer_list<std::vector<TTerm>> parts) {
    std::vector<TTerm> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gauss–Legendre quadrature of order 20 on [−1, 1] (exact for polynomials of degree 39): nodes by
// Newton's iteration on the Legendre polynomial P20, weights 2/((1 − x²) P20'(x)²).
struct TGaussLegendre {
    static constexpr int Order = 20;
    std::array<long double, Order> Node{};
    std::array<long double, Order> Weight{};
    TGaussLegendre() {
        for (int i = 0; i < Order; ++i) {
            long double x = std::cos(PiL * (i + 0.75L) / (Order + 0.5L));
            long double derivative = 0;
            for (int iteration = 0; iteration < 100; ++iteration) {
                long double p0 = 1, p1 = x;
                for (int j = 2; j <= Order; ++j) {
                    const long double p2 = ((2 * j - 1) * x * p1 - (j - 1) * p0) / j;
                    p0 = p1;
                    p1 = p2;
                }
                derivative = Order * (x * p1 - p0) / (x * x - 1);
                const long double dx = p1 / derivative;
                x -= dx;
                if (std::abs(dx) < 1e-19L)
                    break;
            }
            Node[std::size_t(i)] = x;
            Weight[std::size_t(i)] = 2 / ((1 - x * x) * derivative * derivative);
        }
    }
    // ∫_a^b g over `panels` equal panels.
    template <typename TG>
    auto Integrate(const TG &g, long double a, long double b, int panels) const {
        decltype(g(a)) sum{};
        for (int panel = 0; panel < panels; ++panel) {
            const long double from = a + (b - a) * panel / panels;
            const long double to = a + (b - a) * (panel + 1) / panels;
            for (int i = 0; i < Order; ++i)
                sum += (to - from) / 2 * Weight[std::size_t(i)] * g((from + to) / 2 + (to - from) / 2 * Node[std::size_t(i)]);
        }
        return sum;
    }
};

} // namespace ClosedForms
