// SPDX-License-Identifier: GPL-3.0-or-later
// What a module above the main module may add to how the main module forms and uses the partial sum:
// factors that weight its coefficients, the values the tone is made of, what the speaker plays in its
// place, a curve over the graph and a line of text beside the approximation error. A module registers
// its extension at its start (the analysis module's smoothing and error curve, the hearing module's
// choice of what the speaker plays); any number may. Without one, or while each asks for nothing,
// everything is exactly as designed.
#pragma once

#include "unitmain/engine/state.h"

#include <QByteArray>
#include <QString>

class TSeriesExtension {
public:
    virtual ~TSeriesExtension() = default;

    // The factors w[0..n] by which a[k] and b[k] are multiplied in the partial sum up to harmonic n
    // (w[0] = 1); null for none. Valid until the next call.
    virtual const double *PartialSumWeights(int /*n*/) { return nullptr; }
    // The values one period of the tone is made of, at the sample points 0..999, given those it would be
    // made of without this extension (YFlt, or another extension's): those, or what the extension puts
    // in their place (the residual f(x) − s(x)).
    virtual const TSampleValues &ToneValues(const TSampleValues &values) { return values; }
    // The WAV image the speaker plays, given the one it would play without this extension (MemWavFile,
    // which the save button writes, or another extension's): that one, or one of the extension's own
    // (another sound, another pitch). Valid until the next call.
    virtual const QByteArray &PlayedImage(const QByteArray &image) { return image; }
    // Whether a new tone while one plays glides into it (a crossfade on the running output) instead of
    // restarting the loop.
    virtual bool GlidesToNewTone() { return false; }
    // Values at the 1001 sample points drawn as one more curve over the graph, in the colour and the
    // width given (one pixel unless the extension says otherwise); null when there is none.
    virtual const TSampleValues *ExtraCurve(TColor & /*color*/, int & /*width*/) { return nullptr; }
    // A line the graph writes beside its approximation error (the smoothing in force); empty for none.
    virtual QString GraphNote(TLanguage /*language*/) { return {}; }
};

// An extension takes part from now on, after those registered before it (once, however often it is
// registered), or no longer.
void AddSeriesExtension(TSeriesExtension *extension);
void RemoveSeriesExtension(TSeriesExtension *extension);

// What the main module's computation asks, over every extension:
// the weights of the partial sum up to n, the product of every extension's (null when none weights it);
const double *PartialSumWeights(int n);
// the values of the tone, YFlt passed through every extension in turn;
const TSampleValues &ToneValues();
// the image the speaker plays, MemWavFile passed through every extension in turn;
const QByteArray &PlayedImage(const QByteArray &image);
// whether any extension glides to a new tone;
bool GlidesToNewTone();
// the extra curves, each with its colour and width, in the order of the extensions (visit(values, color,
// width));
template <typename TVisit>
void ForEachExtraCurve(TVisit &&visit);
// the notes of every extension, joined by two blanks; empty when none has one.
QString GraphNote(TLanguage language);

namespace SeriesExtensions {
TSeriesExtension *Extension(std::size_t index);
std::size_t Count();
} // namespace SeriesExtensions

template <typename TVisit>
void ForEachExtraCurve(TVisit &&visit) {
    for (std::size_t i = 0; i < SeriesExtensions::Count(); ++i) {
        TColor color = 0;
        int width = 1;
        if (const TSampleValues *values = SeriesExtensions::Extension(i)->ExtraCurve(color, width))
            visit(*values, color, width);
    }
}
