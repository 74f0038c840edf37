// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of Sinuflex in front of a class, on a full HD screen (the offscreen platform's screen is
// 1920 × 1080 here, tests/fixtures/screens/fullhd.json, named before the application starts): F11 fills the screen with the main window
// and with the analysis window and brings them back, the graph text size makes the graph's error text
// readable from the back of the room, and the analysis window's texts grow with it.
#include "windowsupport.h"

#include "unitanalysis/engine/analysislayout.h"
#include "unitanalysis/engine/analysispainter.h"
#include "unitanalysis/engine/analysisstate.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/graphlayout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QFontMetrics>
#include <QScreen>

using WindowSupport::TWindowFixture;

class TestProjector : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { fixture.Stop(); }

    void f11FillsTheScreenAndComesBack_data();
    void f11FillsTheScreenAndComesBack();
    void errorTextReadableAtFullHd();
    void analysisWindowFullScreenAndLarger();

private:
    TFormMain &form() { return *fixture.FormMain; }
    void StartAt(int textSize) {
        fixture.Start(u'.', English, [textSize] {
            TWindowFixture::WriteSettingsFile(QByteArray("[GraphText]\nGraphTextSize=") + QByteArray::number(textSize) +
                                              "\n");
        });
    }
    TWindowFixture fixture;
};

void TestProjector::initTestCase() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->geometry(), QRect(0, 0, 1920, 1080));
}

void TestProjector::f11FillsTheScreenAndComesBack_data() {
    QTest::addColumn<bool>("maximised");
    QTest::newRow("from a normal window") << false;
    QTest::newRow("from a maximised window") << true;
}

// F11 anywhere in the main window: the whole screen, and back to the window it came from; the settings
// keep the window it came from.
void TestProjector::f11FillsTheScreenAndComesBack() {
    QFETCH(bool, maximised);
    StartAt(100);
    if (maximised)
        form().showMaximized();
    QCoreApplication::processEvents();
    const QSize before = form().size();
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_F11);
    QTRY_VERIFY(form().isFullScreen());
    QTRY_COMPARE(form().size(), QSize(1920, 1080));
    QCOMPARE(Geometry.PictureWidth, form().PanelGraph->contentsRect().width());
    QCOMPARE(form().SpinEditMaxHarmonic->value(), 999); // the key is the window's, not the field's
    form().StringGridCoefficients->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(!form().isFullScreen());
    QCOMPARE(form().isMaximized(), maximised);
    QTRY_COMPARE(form().size(), before);
}

// At 1920 × 1080 full screen and a graph text size of 200 % the approximation error is at least 28 pixels
// high, its digits a third larger than the designed text's cell.
void TestProjector::errorTextReadableAtFullHd() {
    StartAt(200);
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_F11);
    QTRY_COMPARE(form().size(), QSize(1920, 1080));
    QTRY_COMPARE(GraphBitmap.size(), form().PanelGraph->contentsRect().size());
    const TGraphLayout &g = LastGraphLayout();
    QCOMPARE(g.PictureHeight, GraphBitmap.height());
    const TGraphText &error = g.Texts[GraphTextApproximationError];
    QVERIFY(error.Shown);
    QVERIFY2(error.Height >= 28, qPrintable(QString::number(error.Height)));
    // The painted digits.
    int top = -1;
    int bottom = -1;
    const QRgb axes = QColorOf(Settings.AxesColor).rgb();
    for (int y = error.Top; y < error.Top + error.Height; ++y) {
        for (int x = error.Left; x < error.Left + error.Advance; ++x) {
            if (GraphBitmap.pixel(x, y) == axes) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    QVERIFY(top >= 0);
    QVERIFY2(bottom - top + 1 >= 16 * 4 / 3, qPrintable(QString::number(bottom - top + 1)));
}

// F11 in the analysis window: the whole screen for its pictures, and back; closed while full screen, it
// keeps the place and size of the window it came from. At 200 % its labels and lines are twice as tall.
void TestProjector::analysisWindowFullScreenAndLarger() {
    StartAt(100);
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_F3);
    QVERIFY(FormAnalysis && FormAnalysis->isVisible());
    const int designedLine = FormAnalysis->LabelError->height();
    const int designedCell = QFontMetrics(AnalysisLabelFont()).height();
    const QSize normal = FormAnalysis->size();
    QTest::keyClick(FormAnalysis->ComboBoxSmoothing, Qt::Key_F11);
    QTRY_VERIFY(FormAnalysis->isFullScreen());
    QTRY_COMPARE(FormAnalysis->size(), QSize(1920, 1080));
    QTest::keyClick(FormAnalysis, Qt::Key_F11);
    QTRY_VERIFY(!FormAnalysis->isFullScreen());
    QTRY_COMPARE(FormAnalysis->size(), normal);
    // Closed while full screen, it keeps the window it came from and opens as that window again.
    QTest::keyClick(FormAnalysis, Qt::Key_F11);
    QTRY_VERIFY(FormAnalysis->isFullScreen());
    FormAnalysis->close();
    QCOMPARE(QSize(FormAnalysisWidth, FormAnalysisHeight), normal);
    QApplication::setActiveWindow(&form());
    form().SpinEditMaxHarmonic->setFocus();
    QTest::keyClick(form().SpinEditMaxHarmonic, Qt::Key_F3);
    QVERIFY(FormAnalysis->isVisible());
    QVERIFY(!FormAnalysis->isFullScreen());
    QTRY_COMPARE(FormAnalysis->size(), normal);

    // The settings dialog's OK applies the size; the window follows the next picture of the graph.
    Settings.GraphTextSize = 200;
    RecalculateAndDrawGraph(TRecalculation::Series);
    QVERIFY(QFontMetrics(AnalysisLabelFont()).height() >= 2 * designedCell - 2);
    QVERIFY(FormAnalysis->LabelError->height() >= 2 * designedLine - 4);
    QCOMPARE(LastSpectrumLayout().Plot.Area.L, 124);
    QCOMPARE(LastSpectrumLayout().Plot.Area.T, 52);
}

// The platform is chosen here, not by the environment, which a Windows program under Wine does not see.
int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SINUFLEX_FULLHD_SCREEN);
    QApplication application(argc, argv);
    TestProjector test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_projector.moc"
