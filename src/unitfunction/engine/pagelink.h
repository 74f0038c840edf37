// SPDX-License-Identifier: GPL-3.0-or-later
// A link to what the program shows: the address of the web page with a query that names a preset or a
// formula, the highest harmonic and the zoom step ("?set=square&n=9", "?formula=x%5E2&n=50&zoom=1"), and
// for a formula read on [−π, π) the period ("&interval=pi"; "interval=2pi" names the designed [0, 2π)).
// The page reads its own address at start and shows what it names; "Copy link to this function"
// composes one. The formula is written in the decimal-point notation, whatever the user's locale.
#pragma once

#include "StdUnits/UnitLanguage/unitlanguage.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/state.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

struct TPageLink {
    std::optional<TFourierCoefficientSet> Set; // a preset, never the user-defined set
    std::optional<QString> Formula;            // f(x) in the decimal-point notation
    std::optional<int> MaxHarmonic;            // −1..NMax
    std::optional<int> XZoomFactorIndex;       // MinXZoomFactorIndex..MaxXZoomFactorIndex
    std::optional<TPeriodInterval> Interval;   // the period the formula is read on
};

// What an address names, and what in it was ignored (one line each, for the debug log: the key, the
// value and why). A set and a formula together: the formula wins, the set is ignored.
struct TPageLinkReading {
    TPageLink Link;
    QStringList Ignored;
};

TPageLinkReading ReadPageLink(const QUrl &address);

// The name of a preset in a link ("square"), empty for the user-defined set.
QString PageLinkSetName(TFourierCoefficientSet set);

// The address of the page (its query replaced) for a link that names a preset or a formula.
QUrl PageLinkAddress(const QUrl &page, const TPageLink &link);

// The graph menu's item that copies the link (a web page only).
extern const TMultilingualString PopupMenuItemCopyLinkCaption;
