// SPDX-License-Identifier: GPL-3.0-or-later
// What the computation asks of the main window: the procedures that set a coefficient set, change the
// x window or repaint the graph end in visible effects on controls, and they reach them through this
// interface. Without a window (tests, benchmarks) no seam is installed and only the state changes.
#pragma once

#include <QString>

class TMainWindowSeam {
public:
    virtual ~TMainWindowSeam() = default;

    // The label left of the fore-factor field, and whether the field shows its hint.
    virtual void ForeFactorLabelChanged(const QString &labelText, bool hintShown) = 0;
    virtual void ForeFactorTextChanged(const QString &text) = 0;
    virtual void WindowTitleChanged(const QString &title) = 0;
    // Editable (white) looks for the user-defined set, read-only grey for the presets.
    virtual void CoefficientLooksChanged(bool userDefined) = 0;
    virtual void DisplayFourierCoefficients(int lastMaxHarmonic, int nextMaxHarmonic) = 0;
    // The graph bitmap holds a new picture.
    virtual void GraphRepainted() = 0;
    // The sound button may be used only while the full period is shown; a disabled one is released.
    virtual void SoundButtonAllowed(bool enabled) = 0;
    // The tone that was switched on does not sound (no output, or the output was lost): the sound is
    // off now, the play button is to show that, and why is said once.
    virtual void SoundPlaybackFailed(const QString & /*why*/) {}
    // The zoom step in force (1..7), after a step outside that range has been replaced by step 1; the
    // graph menu's zoom items mark it.
    virtual void XZoomFactorIndexApplied(int /*index*/) {}
};

extern TMainWindowSeam *MainWindowSeam;
