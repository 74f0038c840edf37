// SPDX-License-Identifier: GPL-3.0-or-later
// The registered extensions of the series, and what the computation asks of all of them together.
#include "unitmain/engine/seriesextension.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
// Being local to the function, the list is built on the first call, so code that registers during
// static initialisation already finds it. It holds bare pointers and deletes none, so an extension
// must be removed before it is destroyed.
std::vector<TSeriesExtension *> &Extensions() {
    static std::vector<TSeriesExtension *> extensions;
    return extensions;
}

// The product of several extensions' weights.
std::array<double, NMax + 1> &WeightsProduct() {
    static std::array<double, NMax + 1> product{};
    return product;
}
} // namespace

void AddSeriesExtension(TSeriesExtension *extension) {
    std::vector<TSeriesExtension *> &extensions = Extensions();
    if (extension && std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
        extensions.push_back(extension);
}

// Removing an extension that is not in the list changes nothing. The erase invalidates the
// iterators of the loops below, so no extension may do this from a method they call.
void RemoveSeriesExtension(TSeriesExtension *extension) {
    std::vector<TSeriesExtension *> &extensions = Extensions();
    extensions.erase(std::remove(extensions.begin(), extensions.end(), extension), extensions.end());
}

namespace SeriesExtensions {
// The index is not checked; it must be below Count().
TSeriesExtension *Extension(std::size_t index) { return Extensions()[index]; }
std::size_t Count() { return Extensions().size(); }
} // namespace SeriesExtensions

// A lone set of weights is returned as the extension's own array; only a second one brings in the
// shared product, which a later call may overwrite. {1, 0.5} and {1, 0.4} give {1, 0.2}.
const double *PartialSumWeights(int n) {
    const double *single = nullptr;
    bool several = false;
    // Keeps the loops within the product's NMax + 1 entries; a negative n gives none.
    const int count = std::clamp(n, -1, NMax) + 1;
    std::array<double, NMax + 1> &product = WeightsProduct();
    for (TSeriesExtension *extension : Extensions()) {
        const double *weights = extension->PartialSumWeights(n);
        if (!weights)
            continue;
        if (!single) {
            single = weights;
            continue;
        }
        if (!several) {
            std::copy(single, single + count, product.begin());
            several = true;
        }
        for (int k = 0; k < count; ++k)
            product[std::size_t(k)] *= weights[k];
    }
    return several ? product.data() : single;
}

// Registration order matters: each extension receives what the one before returned.
const TSampleValues &ToneValues() {
    const TSampleValues *values = &Samples.YFlt;
    for (TSeriesExtension *extension : Extensions())
        values = &extension->ToneValues(*values);
    return *values;
}

// With no extension the result is the caller's own image, so that must outlive it.
const QByteArray &PlayedImage(const QByteArray &image) {
    const QByteArray *played = &image;
    for (TSeriesExtension *extension : Extensions())
        played = &extension->PlayedImage(*played);
    return *played;
}

bool GlidesToNewTone() {
    for (TSeriesExtension *extension : Extensions())
        if (extension->GlidesToNewTone())
            return true;
    return false;
}

QString GraphNote(TLanguage language) {
    QString note;
    for (TSeriesExtension *extension : Extensions()) {
        const QString own = extension->GraphNote(language);
        if (own.isEmpty())
            continue;
        // Empty notes were skipped above, so blanks only ever stand between two texts.
        if (!note.isEmpty())
            note += QStringLiteral("  ");
        note += own;
    }
    return note;
}
