// SPDX-License-Identifier: GPL-3.0-or-later
// The notices of the main module: what its computation and its window announce as the program runs, and
// the one interface through which the main window and every module above the main module's computation
// hear them. The procedures that set a coefficient set, change the x window or repaint the graph end in
// visible effects, which whoever listens puts on the screen; without a listener (tests, benchmarks) only
// the state changes. Any number may listen; each notice reaches them in the order they began to listen.
#pragma once

#include "unitmain/engine/state.h"

#include <QString>

// Every notice does nothing unless a listener overrides it.
class TMainListener {
public:
    virtual ~TMainListener() = default;

    // A coefficient set was assigned: its coefficients, fore factor, looks and name are new, and the grid
    // starts its rows afresh (LastMaxHarmonic is −1).
    virtual void FourierCoefficientSetAssigned(TFourierCoefficientSet /*set*/) {}
    // The main window's title is to be this.
    virtual void WindowTitleChanged(const QString & /*title*/) {}
    // The x window changed (View.XZoomFactorIndex, 1..7), with every curve on it.
    virtual void XWindowChanged() {}
    // The graph bitmap holds a new picture: whatever shows the series follows it.
    virtual void GraphRepainted() {}
    // At start, right after the saved coefficient file (or its absence) made the user-defined set: a
    // module may make the set anew from what it keeps.
    virtual void UserDefinedSetLoaded() {}
    // A tone that was switched on does not sound (no output, or the output was lost): the sound is off
    // now, and why is given for whoever reports it.
    virtual void SoundPlaybackFailed(const QString & /*why*/) {}
    // A line for whoever keeps the program's diagnostics (the debug log): something a module noticed
    // that the user need not be told at once.
    virtual void DiagnosticLine(const QString & /*line*/) {}
    // The main window closes: what is to be kept is stored now, before the settings file is written.
    virtual void MainWindowClosing() {}
};

// Listening begins and ends; a listener that listens already is not added twice.
void AddMainListener(TMainListener *listener);
void RemoveMainListener(TMainListener *listener);

// Gives a notice to every listener, in the order they began to listen.
template <typename... TParameters, typename... TArguments>
void Announce(void (TMainListener::*notice)(TParameters...), const TArguments &...arguments);

namespace MainNotices {
// The listeners, for Announce, which walks them by index: announcing allocates nothing, and a listener
// that begins to listen while it hears a notice hears that notice too.
TMainListener *Listener(std::size_t index);
std::size_t ListenerCount();
} // namespace MainNotices

template <typename... TParameters, typename... TArguments>
void Announce(void (TMainListener::*notice)(TParameters...), const TArguments &...arguments) {
    for (std::size_t i = 0; i < MainNotices::ListenerCount(); ++i)
        if (TMainListener *listener = MainNotices::Listener(i))
            (listener->*notice)(arguments...);
}
