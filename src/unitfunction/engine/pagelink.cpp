// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and composing the page's links.
#include "unitfunction/engine/pagelink.h"

#include <QUrlQuery>

#include <array>

// Turns the query of an address into a TPageLink and a TPageLink back into an address. Reading
// never fails as a whole: each item is checked alone, a refused one becomes a line in Ignored, and
// conflicts between items are settled after the last one. Both directions share the table of set
// names, so a composed preset reads back as the same set.
const TMultilingualString PopupMenuItemCopyLinkCaption{{"Copy link to this function", "Link zu dieser Funktion kopieren"}};

namespace {

// The presets by their names in links, in the order of TFourierCoefficientSet.
constexpr std::array<const char *, 6> SetNames{"cosine", "sine", "abssine", "triangle", "sawtooth", "square"};

// The longest formula a link may carry, as the formula dialog takes it.
constexpr qsizetype LongestFormula = 2000;

// Both bounds are allowed. Empty text, "3.5" and numbers too large for int all give nullopt, as
// toInt reports them through ok.
std::optional<int> WholeNumberIn(const QString &text, int lowest, int highest) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

QString PageLinkSetName(TFourierCoefficientSet set) {
    // The test for negative values comes first, since the cast would turn them into huge indices.
    return set >= 0 && std::size_t(set) < SetNames.size() ? QString::fromLatin1(SetNames[set]) : QString();
}

TPageLinkReading ReadPageLink(const QUrl &address) {
    TPageLinkReading reading;
    TPageLink &link = reading.Link;
    auto ignore = [&reading](const QString &key, const QString &value, const QString &why) {
        // The value is cut to 80 characters to keep the line short. Passing all three texts to one
        // arg call keeps a "%2" inside a value from being replaced.
        reading.Ignored << QStringLiteral("Link: %1=%2 ignored (%3)").arg(key, value.left(80), why);
    };
    const QUrlQuery query(address);
    // Decoded here, so "x%5E2" arrives as "x^2". Keys are case-sensitive: "N=9" counts as unknown.
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("set")) {
            // A name not found gives index 6, the table's size; "Square" gives 5, which is cast to
            // the enum, so the table must keep the enum's order.
            const qsizetype index = std::find(SetNames.begin(), SetNames.end(), value.trimmed().toLower().toStdString()) -
                                    SetNames.begin();
            if (index < qsizetype(SetNames.size()))
                link.Set = TFourierCoefficientSet(index);
            else
                ignore(key, value, QStringLiteral("not one of cosine, sine, abssine, triangle, sawtooth, square"));
        } else if (key == QLatin1String("formula")) {
            // Only emptiness and length are checked, not syntax: 2000 characters pass, 2001 do
            // not.
            if (value.trimmed().isEmpty())
                ignore(key, value, QStringLiteral("empty"));
            else if (value.size() > LongestFormula)
                ignore(key, value, QStringLiteral("longer than %1 characters").arg(LongestFormula));
            else
                link.Formula = value;
        } else if (key == QLatin1String("n")) {
            // Assigned before the check, so the last n decides: "n=9&n=x" leaves none.
            link.MaxHarmonic = WholeNumberIn(value, -1, NMax);
            if (!link.MaxHarmonic)
                ignore(key, value, QStringLiteral("not a whole number from -1 to %1").arg(NMax));
        } else if (key == QLatin1String("interval")) {
            const QString period = value.trimmed().toLower();
            if (period == QLatin1String("pi"))
                link.Interval = TPeriodInterval::MinusPiToPi;
            else if (period == QLatin1String("2pi"))
                link.Interval = TPeriodInterval::ZeroToTwoPi;
            else
                ignore(key, value, QStringLiteral("not pi (from -pi to pi) or 2pi (from 0 to 2pi)"));
        } else if (key == QLatin1String("zoom")) {
            link.XZoomFactorIndex = WholeNumberIn(value, MinXZoomFactorIndex, MaxXZoomFactorIndex);
            if (!link.XZoomFactorIndex)
                ignore(key, value,
                       QStringLiteral("not a zoom step from %1 to %2").arg(MinXZoomFactorIndex).arg(MaxXZoomFactorIndex));
        } else {
            ignore(key, value, QStringLiteral("unknown"));
        }
    }
    // Done after the loop so that the order of the items does not matter. A refused formula is not
    // stored, so "set=square&formula=" keeps the square.
    if (link.Set && link.Formula) {
        // Must precede the reset, as the line is made from the set.
        ignore(QStringLiteral("set"), PageLinkSetName(*link.Set), QStringLiteral("the formula is shown"));
        link.Set.reset();
    }
    // Also drops the period of a formula refused above.
    if (link.Interval && !link.Formula) {
        ignore(QStringLiteral("interval"), *link.Interval == TPeriodInterval::MinusPiToPi ? QStringLiteral("pi")
                                                                                         : QStringLiteral("2pi"),
               QStringLiteral("only a formula is read on a period"));
        link.Interval.reset();
    }
    return reading;
}

QUrl PageLinkAddress(const QUrl &page, const TPageLink &link) {
    QUrlQuery query;
    if (link.Formula) {
        // Encoded in full beforehand: "x^2+1" becomes "x%5E2%2B1", with no bare plus that form
        // decoding would take for a space.
        query.addQueryItem(QStringLiteral("formula"), QString::fromLatin1(QUrl::toPercentEncoding(*link.Formula)));
        // An empty Interval compares unequal, so it is left out just like [0, 2π), the default.
        if (link.Interval == TPeriodInterval::MinusPiToPi)
            query.addQueryItem(QStringLiteral("interval"), QStringLiteral("pi"));
    } else if (link.Set)
        query.addQueryItem(QStringLiteral("set"), PageLinkSetName(*link.Set));
    // Tests presence, not value, so 0 and −1 are written too.
    if (link.MaxHarmonic)
        query.addQueryItem(QStringLiteral("n"), QString::number(*link.MaxHarmonic));
    if (link.XZoomFactorIndex)
        query.addQueryItem(QStringLiteral("zoom"), QString::number(*link.XZoomFactorIndex));
    // Scheme, host and path stay; the page's old query and fragment go.
    QUrl address = page.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    address.setQuery(query);
    return address;
}
