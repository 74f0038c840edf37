// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the page's links: the addresses a user may open or share, read as what to show (with what was
// ignored and why), and the link composed for what is shown, read back as it was.
#include "unitfunction/engine/pagelink.h"

#include <QTest>

// Checks both directions between an address and the TPageLink it stands for. One table feeds
// addresses to ReadPageLink and compares each field and the number of ignored parts; the other
// composes an address with PageLinkAddress, turns it into text and reads it again, which must give
// the same link with nothing ignored. A field left empty means that the address says nothing
// usable about it. The metatype declaration lets a whole link be a table column.
Q_DECLARE_METATYPE(TPageLink)

namespace {
// Fills the fields by position, so the order must follow TPageLink's declaration. n and zoom are
// both int: swapping them would still compile. An argument of {} leaves the field unset.
TPageLink Link(std::optional<TFourierCoefficientSet> set, std::optional<QString> formula, std::optional<int> n,
               std::optional<int> zoom, std::optional<TPeriodInterval> interval = {}) {
    return TPageLink{set, formula, n, zoom, interval};
}
constexpr TPeriodInterval MinusPiToPi = TPeriodInterval::MinusPiToPi;
constexpr TPeriodInterval ZeroToTwoPi = TPeriodInterval::ZeroToTwoPi;
} // namespace

class TestPageLink : public QObject {
    Q_OBJECT
private slots:
    void readsAddresses_data();
    void readsAddresses();
    void composedLinksReadBack_data();
    void composedLinksReadBack();
};

void TestPageLink::readsAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<TPageLink>("expected");
    QTest::addColumn<int>("ignored");
    const QString page = QStringLiteral("https://example.org/sinuflex/index.html");
    QTest::newRow("no query") << page << Link({}, {}, {}, {}) << 0;
    QTest::newRow("preset and harmonic") << page + "?set=square&n=9" << Link(FourierCoefficientSetSquareWave, {}, 9, {}) << 0;
    QTest::newRow("every preset by name, any case") << page + "?set=AbsSine" << Link(FourierCoefficientSetSineAbsolute, {}, {}, {}) << 0;
    QTest::newRow("formula, encoded") << page + "?formula=x%5E2&n=50&zoom=1" << Link({}, "x^2", 50, 1) << 0;
    // Form encoding would turn the plus into a blank; here it must reach the formula as an
    // operator.
    QTest::newRow("formula, plus stays plus") << page + "?formula=x+1" << Link({}, "x+1", {}, {}) << 0;
    QTest::newRow("formula with pieces") << page + "?formula=x%20%3C%20pi%20%3F%201%20%3A%20-1"
                                         << Link({}, "x < pi ? 1 : -1", {}, {}) << 0;
    // Both ends are taken, while n=1000 and zoom=0 are refused below; n=999 passes in the second
    // table.
    QTest::newRow("the ends of n and zoom") << page + "?n=-1&zoom=7" << Link({}, {}, -1, 7) << 0;
    // A bad value costs only its own key: the set stays unset and counts as one ignored, and n=3
    // still applies.
    QTest::newRow("unknown set") << page + "?set=circle&n=3" << Link({}, {}, 3, {}) << 1;
    QTest::newRow("n too large") << page + "?set=sine&n=1000" << Link(FourierCoefficientSetSine, {}, {}, {}) << 1;
    QTest::newRow("n not a number") << page + "?n=ten&zoom=2" << Link({}, {}, {}, 2) << 1;
    QTest::newRow("zoom beyond its steps") << page + "?zoom=0" << Link({}, {}, {}, {}) << 1;
    QTest::newRow("zoom a fraction") << page + "?zoom=1.5" << Link({}, {}, {}, {}) << 1;
    // An empty formula counts as ignored and leaves the field unset, which differs from a link
    // holding an empty string.
    QTest::newRow("empty formula") << page + "?formula=&n=3" << Link({}, {}, 3, {}) << 1;
    // The formula of 2001 letters is dropped whole, not cut to a permitted length.
    QTest::newRow("formula too long") << page + "?formula=" + QString(2001, u'x') << Link({}, {}, {}, {}) << 1;
    // Two are ignored, colour and the bare x without a value; n=4 between them is still read.
    QTest::newRow("unknown keys") << page + "?colour=red&n=4&x" << Link({}, {}, 4, {}) << 2;
    // The set's name is valid, yet it is reported as ignored because the formula replaces it.
    QTest::newRow("set and formula: the formula wins") << page + "?set=square&formula=x" << Link({}, "x", {}, {}) << 1;
    QTest::newRow("formula on -pi..pi") << page + "?formula=abs(x)&interval=pi&n=9"
                                        << Link({}, "abs(x)", 9, {}, MinusPiToPi) << 0;
    QTest::newRow("formula on 0..2pi, named") << page + "?formula=x&interval=2PI" << Link({}, "x", {}, {}, ZeroToTwoPi)
                                              << 0;
    QTest::newRow("interval unknown") << page + "?formula=x&interval=tau" << Link({}, "x", {}, {}) << 1;
    // A known interval is ignored too when no formula goes with it, since the expected link has
    // none.
    QTest::newRow("interval without a formula") << page + "?set=square&interval=pi"
                                                << Link(FourierCoefficientSetSquareWave, {}, {}, {}) << 1;
}

void TestPageLink::readsAddresses() {
    QFETCH(QString, address);
    QFETCH(TPageLink, expected);
    QFETCH(int, ignored);
    const TPageLinkReading reading = ReadPageLink(QUrl(address));
    QCOMPARE(reading.Link.Set, expected.Set);
    QCOMPARE(reading.Link.Formula, expected.Formula);
    QCOMPARE(reading.Link.MaxHarmonic, expected.MaxHarmonic);
    QCOMPARE(reading.Link.XZoomFactorIndex, expected.XZoomFactorIndex);
    QCOMPARE(reading.Link.Interval, expected.Interval);
    QCOMPARE(reading.Ignored.size(), ignored);
    // The count alone would not show a message with the wrong wording, so each line must carry the
    // prefix and say that something was ignored.
    for (const QString &line : reading.Ignored)
        QVERIFY2(line.startsWith(QLatin1String("Link: ")) && line.contains(QLatin1String("ignored")), qPrintable(line));
}

// An empty query column means that only the round trip is checked, not the exact spelling of the
// query.
void TestPageLink::composedLinksReadBack_data() {
    QTest::addColumn<TPageLink>("link");
    QTest::addColumn<QString>("query");
    // Walks the enum by number, so it relies on the sets lying without gaps between these two. A
    // set added outside that range would not be tested.
    for (int set = FourierCoefficientSetCosine; set <= FourierCoefficientSetSquareWave; ++set)
        QTest::addRow("%s", qPrintable(PageLinkSetName(TFourierCoefficientSet(set))))
            << Link(TFourierCoefficientSet(set), {}, 9, 1)
            << "set=" + PageLinkSetName(TFourierCoefficientSet(set)) + "&n=9&zoom=1";
    QTest::newRow("formula with every operator") << Link({}, "x < pi && x >= 0 ? (2*x + 1)^2 / 3 : -abs(x, 2.5e-3)", 999, 4)
                                                  << QString();
    // Left unencoded, the & would split the formula into two keys and the % would look like the
    // start of an escape.
    QTest::newRow("formula with a percent sign and &") << Link({}, "x%2 & y=1", 0, 7) << QString();
    // The period is a key of its own, and only for [−π, π): links as designed stay as they were.
    QTest::newRow("formula on -pi..pi") << Link({}, "x^2", 9, 1, MinusPiToPi)
                                        << "formula=x%5E2&interval=pi&n=9&zoom=1";
}

void TestPageLink::composedLinksReadBack() {
    QFETCH(TPageLink, link);
    QFETCH(QString, query);
    // The page starts with a query and a fragment of its own. Neither may survive: a leftover
    // set=sine beside a formula would be reported as ignored, for example.
    const QUrl page(QStringLiteral("http://127.0.0.1:8000/site/index.html?set=sine&n=3#top"));
    const QUrl address = PageLinkAddress(page, link);
    // Only the query is removed before comparing, so a remaining #top would show up here; host,
    // port and path must be kept.
    QCOMPARE(address.adjusted(QUrl::RemoveQuery).toString(), QStringLiteral("http://127.0.0.1:8000/site/index.html"));
    if (!query.isEmpty())
        QCOMPARE(address.query(), query);
    // Through the clipboard as text, and back.
    const TPageLinkReading reading = ReadPageLink(QUrl(address.toString(QUrl::FullyEncoded)));
    // Comparing with an empty list instead of its size lets a failure show more than a bare
    // number.
    QCOMPARE(reading.Ignored, QStringList());
    QCOMPARE(reading.Link.Set, link.Set);
    QCOMPARE(reading.Link.Formula, link.Formula);
    QCOMPARE(reading.Link.MaxHarmonic, link.MaxHarmonic);
    QCOMPARE(reading.Link.XZoomFactorIndex, link.XZoomFactorIndex);
    QCOMPARE(reading.Link.Interval, link.Interval);
}

QTEST_GUILESS_MAIN(TestPageLink)
#include "test_pagelink.moc"
