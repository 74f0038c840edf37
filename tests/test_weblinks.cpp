// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the links of the web page on the real main window, with the address a page would have: what
// an address names is shown at start, what cannot be shown goes to the debug log and leaves the start as
// it was, and "Copy link to this function" puts the link of what is shown on the clipboard.
#include "unitdebug/window/unitdebug.h"
#include "unitfunction/engine/pagelink.h"
#include "unitfunction/window/functionlink.h"
#include "unitfunction/window/unitfunction.h"
#include "windowsupport.h"
#include "platform/page.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace {
const QString Page = QStringLiteral("https://example.org/sinuflex/index.html");
}

class TestWebLinks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Platform::SetPageAddressForTesting(Page); }
    void cleanupTestCase() { Platform::SetPageAddressForTesting(QString()); }
    void cleanup() {
        debug.reset();
        fixture.Stop();
    }
    void addressShownAtStart_data();
    void addressShownAtStart();
    void formulaFromTheAddress();
    void formulaOnTheTextbookPeriod();
    void badAddressStartsAsAlways_data();
    void badAddressStartsAsAlways();
    void copiedLinkNamesWhatIsShown();
    void typedCoefficientsHaveNoLink();

private:
    WindowSupport::TWindowFixture fixture;
    std::unique_ptr<TFormDebug> debug;
    TFormMain &form() { return *fixture.FormMain; }

    // The program's start with this query in the page's address.
    void StartWith(const QString &query) {
        Platform::SetPageAddressForTesting(Page + query);
        fixture.Start();
        debug = std::make_unique<TFormDebug>(form().windowTitle());
        ShowWhatThePageNames(form());
    }
    QAction *CopyLinkItem() {
        for (QAction *item : form().PopupMenuGraph->actions())
            if (item->text() == PopupMenuItemCopyLinkCaption[Language])
                return item;
        return nullptr;
    }
};

void TestWebLinks::addressShownAtStart_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("zoom");
    QTest::newRow("square wave up to 9") << "?set=square&n=9" << int(FourierCoefficientSetSquareWave) << 9 << 1;
    QTest::newRow("triangle, zoom step 3") << "?set=triangle&n=19&zoom=3" << int(FourierCoefficientSetTriangle) << 19 << 3;
    QTest::newRow("|sine| with the empty sum") << "?set=abssine&n=-1" << int(FourierCoefficientSetSineAbsolute) << -1 << 1;
    QTest::newRow("only a highest harmonic") << "?n=49" << int(FourierCoefficientSetSquareWave) << 49 << 1;
    // The square wave has odd harmonics only: an even N moves on to the next odd one, as typed there.
    QTest::newRow("even harmonic of the square wave") << "?n=50" << int(FourierCoefficientSetSquareWave) << 51 << 1;
}

void TestWebLinks::addressShownAtStart() {
    QFETCH(QString, query);
    QFETCH(int, set);
    QFETCH(int, n);
    QFETCH(int, zoom);
    StartWith(query);
    QCOMPARE(int(Coefficients.FourierCoefficientSet), set);
    QCOMPARE(form().SpinEditMaxHarmonic->value(), n);
    QCOMPARE(Coefficients.N, n);
    QCOMPARE(View.XZoomFactorIndex, zoom);
    QVERIFY(form().PopupMenuItemXzoomFactor[zoom]->isChecked());
    QCOMPARE(debug->Lines(), QStringList());
}

void TestWebLinks::formulaFromTheAddress() {
    // x² on [0, 2π): a[0] = 4π²/3, a[k] = 4/k², b[k] = −4π/k.
    StartWith(QStringLiteral("?formula=x%5E2&n=50"));
    QCOMPARE(int(Coefficients.FourierCoefficientSet), int(FourierCoefficientSetUserFunction));
    QCOMPARE(Coefficients.N, 50);
    QVERIFY(std::abs(Coefficients.A[0] - 4 * std::numbers::pi * std::numbers::pi / 3) < 1e-6);
    for (int k : {1, 2, 7, 50})
        QVERIFY2(std::abs(Coefficients.A[k] - 4.0 / (k * k)) < 1e-6 && std::abs(Coefficients.B[k] + 4 * std::numbers::pi / k) < 1e-6,
                 qPrintable(QString::number(k)));
    QVERIFY(form().windowTitle().contains(QStringLiteral("x^2")));
}

// A formula read on [−π, π): x² of the textbook, a[0] = π²/3, a[k] = 4(−1)^k/k², the graph centred on 0; its
// link keeps the period.
void TestWebLinks::formulaOnTheTextbookPeriod() {
    constexpr double Pi = std::numbers::pi;
    StartWith(QStringLiteral("?formula=x%5E2&interval=pi&n=9"));
    QCOMPARE(int(Coefficients.FourierCoefficientSet), int(FourierCoefficientSetUserFunction));
    QVERIFY(std::abs(Coefficients.A[0] - Pi * Pi / 3) < 1e-9);
    for (int k : {1, 2, 9})
        QVERIFY2(std::abs(Coefficients.A[k] - (k % 2 ? -4.0 : 4.0) / (k * k)) < 1e-9 && std::abs(Coefficients.B[k]) < 1e-9,
                 qPrintable(QString::number(k)));
    QCOMPARE(Samples.XFlt[0], -Pi);
    QCOMPARE(debug->Lines(), QStringList());
    emit form().PopupMenuGraph->aboutToShow();
    CopyLinkItem()->trigger();
    QCOMPARE(fixture.Recorder.ClipboardTexts, QStringList{Page + "?formula=x%5E2&interval=pi&n=9&zoom=1"});
}

void TestWebLinks::badAddressStartsAsAlways_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("set");
    const int square = FourierCoefficientSetSquareWave;
    QTest::newRow("unknown set") << "?set=circle" << "Link: set=circle ignored" << square;
    QTest::newRow("harmonic out of range") << "?n=5000" << "Link: n=5000 ignored" << square;
    QTest::newRow("formula that does not read") << "?formula=sin(x" << "Link: formula=sin(x ignored" << square;
    QTest::newRow("formula with an unknown name") << "?formula=y%2A2" << "Link: formula=y*2 ignored" << square;
    QTest::newRow("empty sum of a set without constant term")
        << "?set=sine&n=-1" << "Link: n=-1 ignored" << int(FourierCoefficientSetSine);
    QTest::newRow("unknown key") << "?colour=red" << "Link: colour=red ignored" << square;
}

void TestWebLinks::badAddressStartsAsAlways() {
    QFETCH(QString, query);
    QFETCH(QString, logged);
    QFETCH(int, set);
    StartWith(query);
    QVERIFY2(!debug->Lines().isEmpty() && debug->Lines().first().startsWith(logged), qPrintable(debug->Lines().join('\n')));
    QCOMPARE(Coefficients.N, NMax);
    QCOMPARE(int(Coefficients.FourierCoefficientSet), set);
    QVERIFY(fixture.Recorder.MessageBoxes.isEmpty()); // the debug log only: the page starts as always
}

void TestWebLinks::copiedLinkNamesWhatIsShown() {
    StartWith(QStringLiteral("?set=sawtooth&n=12&zoom=2"));
    QAction *item = CopyLinkItem();
    QVERIFY(item);
    emit form().PopupMenuGraph->aboutToShow();
    QVERIFY(item->isEnabled());
    item->trigger();
    QCOMPARE(fixture.Recorder.ClipboardTexts, QStringList{Page + "?set=sawtooth&n=12&zoom=2"});

    // A formula's link, read back by the next page as the same set.
    form().PopupMenuItemXzoomFactor[1]->trigger();
    Platform::SetPageAddressForTesting(Page + QStringLiteral("?formula=abs(x%20-%20pi)&n=7"));
    ShowWhatThePageNames(form());
    item->trigger();
    const QString link = fixture.Recorder.ClipboardTexts.last();
    const TPageLinkReading reading = ReadPageLink(QUrl(link));
    QCOMPARE(reading.Link.Formula, std::optional<QString>(QStringLiteral("abs(x - pi)")));
    QCOMPARE(reading.Link.MaxHarmonic, std::optional<int>(7));
}

void TestWebLinks::typedCoefficientsHaveNoLink() {
    StartWith(QString());
    QTest::mouseClick(form().SpeedButtonUserFunction, Qt::LeftButton);
    emit form().PopupMenuGraph->aboutToShow();
    QVERIFY(CopyLinkItem());
    QVERIFY(!CopyLinkItem()->isEnabled());
}

QTEST_MAIN(TestWebLinks)
#include "test_weblinks.moc"
