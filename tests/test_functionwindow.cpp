// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the function module on the real main window, offscreen: the function dialog's texts,
// its live preview while typing, bad input that keeps the picture, OK, Cancel and Esc that bring back
// everything, Enter; the drawing mode through real mouse events on the graph, Enter, Esc and a click
// elsewhere; the graph menu's items for a known f; and the formula that a restart brings back.
#include "windowsupport.h"

#include "unitmain/engine/coefficientfile.h"
#include "unitfunction/window/drawmode.h"
#include "unitmain/engine/exactfunction.h"
#include "unitfunction/engine/functionsampling.h"
#include "unitmain/engine/graph.h"
#include "unitfunction/window/unitfunction.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"
#include "unitfunction/engine/userfunction.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <numbers>

using WindowSupport::TWindowFixture;

namespace {
constexpr double Pi = std::numbers::pi;

// Everything Cancel and Esc must bring back.
struct TShown {
    TFourierCoefficientSet Set;
    TCoefficients A;
    TCoefficients B;
    double ForeFactor;
    int N;
    QString Title;
    const TExactFunction *Function;
    QImage Graph;

    static TShown Now(const TFormMain &form) {
        return {Coefficients.FourierCoefficientSet, Coefficients.A, Coefficients.B, Coefficients.ForeFactor,
                Coefficients.N, form.windowTitle(), UserExactFunction.get(), GraphBitmap.copy()};
    }
    bool operator==(const TShown &other) const = default;
};

// The pixels of a colour in the graph.
int PixelsOf(const QImage &image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}
} // namespace

class TestFunctionWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.Start(); }
    void cleanup() { fixture.Stop(); }

    void dialogTexts_data();
    void dialogTexts();
    void livePreviewAndOk();
    void badInputKeepsThePicture_data();
    void badInputKeepsThePicture();
    void cancelRestoresEverything_data();
    void cancelRestoresEverything();
    void enterTakesOnlyAValidFormula();
    void menuItemsForAKnownFunction();
    void drawnStroke();
    void drawingCancelledOrTakenByAClickElsewhere();
    void restartBringsTheFormulaBack_data();
    void restartBringsTheFormulaBack();
    void aSavedFileWinsAtTheNextStart();
    void unusedLeavesTheSettingsFileAlone();
    void textbookIntervalChosenAndKept();
    void textbookIntervalCancelled();
    void textbookIntervalExportsAndDrawing();

private:
    TFormMain &form() { return *fixture.FormMain; }
    // Opens the graph menu as a right click on the graph does and clicks the item.
    void clickItem(QAction *item);
    // Runs steps as soon as the function dialog is shown; a dialog they leave open is cancelled, so that
    // no test can hang. The dialog is opened through the graph menu.
    void RunFunctionDialog(const std::function<void(TFormFunction &)> &steps);
    // Draws through the real mouse events on the drawing layer: a press, moves, a release, at points
    // given as (column, value) in the graph's scale.
    void Stroke(TFunctionDrawMode &layer, const QList<QPointF> &columnsAndValues);
    TFunctionDrawMode *StartDrawing();
    TWindowFixture fixture;
};

void TestFunctionWindow::clickItem(QAction *item) {
    QWidget *image = form().ImageGraph;
    const QPoint position(image->width() / 2, image->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, image->mapToGlobal(position));
    QApplication::sendEvent(image, &event);
    QMenu *menu = form().PopupMenuGraph;
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QRect area = menu->actionGeometry(item);
    QVERIFY(area.isValid());
    QVERIFY(item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, area.center());
}

void TestFunctionWindow::RunFunctionDialog(const std::function<void(TFormFunction &)> &steps) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<TFormFunction *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || ran)
            return;
        ran = true;
        poll.stop();
        steps(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    clickItem(PopupMenuItemFunctionFromFormula(form()));
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QApplication::setActiveWindow(&form());
}

TFunctionDrawMode *TestFunctionWindow::StartDrawing() {
    clickItem(PopupMenuItemDrawFunction(form()));
    auto *layer = form().ImageGraph->findChild<TFunctionDrawMode *>();
    return layer;
}

void TestFunctionWindow::Stroke(TFunctionDrawMode &layer, const QList<QPointF> &columnsAndValues) {
    const TGraphPlacement p = LastGraphPlacement();
    auto at = [&](QPointF cv) {
        return QPoint(int(std::lround(p.Left + cv.x() * p.Width / 1000.0)),
                      int(std::lround(p.CenterY - cv.y() * p.YScaleFactor)));
    };
    QTest::mousePress(&layer, Qt::LeftButton, {}, at(columnsAndValues.front()));
    for (qsizetype k = 1; k < columnsAndValues.size(); ++k) {
        QMouseEvent move(QEvent::MouseMove, at(columnsAndValues[k]), layer.mapToGlobal(at(columnsAndValues[k])),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&layer, &move);
    }
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, at(columnsAndValues.back()));
}

void TestFunctionWindow::dialogTexts_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("names");
    QTest::newRow("English") << int(English) << " Sinuflex - Function f(x)" << "Cancel" << "Allowed: x, pi, e, 1.5;";
    QTest::newRow("German") << int(German) << " Sinuflex - Funktion f(x)" << "Abbrechen" << "Erlaubt: x, pi, e, 1,5;";
}

// The dialog speaks the program's language; under German here also with the decimal comma.
void TestFunctionWindow::dialogTexts() {
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, cancel);
    QFETCH(QString, names);
    const bool german = language == German;
    fixture.Start(german ? u',' : u'.', TLanguage(language));
    RunFunctionDialog([&](TFormFunction &d) {
        QCOMPARE(d.windowTitle(), title);
        QCOMPARE(d.LabelFormula->text(), QString("f(x) ="));
        QCOMPARE(d.BitBtnOk->text(), QString("OK"));
        QCOMPARE(d.BitBtnCancel->text(), cancel);
        QVERIFY(d.LabelNames->text().startsWith(names));
        QVERIFY(d.isModal());
        // Every control can be told apart by a screen reader, and the label leads to the field.
        QVERIFY(!d.EditFormula->accessibleName().isEmpty());
        QVERIFY(!d.EditFormula->accessibleDescription().isEmpty());
        // The message line's name is its message (test_accessibility); its description says what it is.
        QVERIFY(!d.LabelError->accessibleDescription().isEmpty());
        QCOMPARE(d.LabelFormula->buddy(), d.EditFormula);
        // Nothing to take yet.
        QVERIFY(d.EditFormula->text().isEmpty());
        QVERIFY(!d.BitBtnOk->isEnabled());
    });
    QCOMPARE(PopupMenuItemFunctionFromFormula(form())->text(),
             german ? QString("Funktion aus Formel ...") : QString("Function from formula ..."));
}

// While the user types, each valid formula becomes the user-defined set at once, with f in the graph;
// an invalid one says why and leaves the last valid picture. OK keeps it.
void TestFunctionWindow::livePreviewAndOk() {
    RunFunctionDialog([&](TFormFunction &d) {
        QTest::keyClicks(d.EditFormula, "x");
        QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetUserFunction);
        QVERIFY(form().SpeedButtonUserFunction->isChecked());
        QCOMPARE(form().windowTitle(), QString(" Sinuflex - f(x) = x"));
        QTest::keyClicks(d.EditFormula, " ^ 2");
        QCOMPARE(form().windowTitle(), QString(" Sinuflex - f(x) = x ^ 2"));
        QVERIFY(std::abs(Coefficients.A[1] - 4.0) < 1e-6); // x² on [0, 2π): a[i] = 4/i²
        QVERIFY(d.LabelError->text().isEmpty());
        const TShown valid = TShown::Now(form());

        QTest::keyClicks(d.EditFormula, "+");
        QCOMPARE(d.LabelError->text(), QString("The formula ends too early"));
        QVERIFY(!d.BitBtnOk->isEnabled());
        QVERIFY(TShown::Now(form()) == valid);

        QTest::keyClicks(d.EditFormula, " 1");
        QVERIFY(d.BitBtnOk->isEnabled());
        QCOMPARE(form().windowTitle(), QString(" Sinuflex - f(x) = x ^ 2+ 1"));
        QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    });
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetUserFunction);
    QCOMPARE(Coefficients.ForeFactor, 1.0);
    QVERIFY(std::abs(Coefficients.A[0] - (4 * Pi * Pi / 3 + 1)) < 1e-6);
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - f(x) = x ^ 2+ 1"));
    QCOMPARE(form().EditForeFactor->isReadOnly(), false);
    // f is drawn in its colour, and the error is there.
    QVERIFY(PixelsOf(GraphBitmap, QColorOf(Settings.FunctionColor)) > 100);
    QVERIFY(Samples.ApproximationError > 0);
    QCOMPARE(Samples.FFlt[500], Pi * Pi + 1);
}

// Rows: what is typed (or put) into the field, and the message in English.
void TestFunctionWindow::badInputKeepsThePicture_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QString withNul = QStringLiteral("sin(x)");
    withNul.insert(3, QChar(0));
    QTest::newRow("empty") << "" << "The formula is empty";
    QTest::newRow("10,000 characters") << QString(10000, u'1') << "The formula is longer than 2000 characters";
    QTest::newRow("deeply nested") << QString(150, u'(') + "x" + QString(150, u')')
                                   << "Parentheses are nested deeper than 100 levels";
    QTest::newRow("division by zero") << "1/0" << "f(x) is not finite at x = 0.000";
    QTest::newRow("0^-1") << "0^-1" << "f(x) is not finite at x = 0.000";
    QTest::newRow("sqrt(-1)") << "sqrt(-1)" << "f(x) is not finite at x = 0.000";
    QTest::newRow("1e999") << "1e999" << "The number '1e999' at position 1 is too large";
    QTest::newRow("unknown name") << "x + y" << "Unknown name 'y' at position 5";
    QTest::newRow("NUL byte") << withNul << "Invalid character 'U+0000' at position 4";
}

void TestFunctionWindow::badInputKeepsThePicture() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    RunFunctionDialog([&](TFormFunction &d) {
        QTest::keyClicks(d.EditFormula, "abs(sin(x))");
        const TShown before = TShown::Now(form());
        d.EditFormula->setText(text.isEmpty() ? QStringLiteral("?") : text);
        if (text.isEmpty())
            d.EditFormula->clear();
        QCOMPARE(d.LabelError->text(), message);
        QVERIFY(!d.BitBtnOk->isEnabled());
        QVERIFY(TShown::Now(form()) == before);
        QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
    });
}

// Rows: the set shown before the dialog, and how the dialog is left.
void TestFunctionWindow::cancelRestoresEverything_data() {
    QTest::addColumn<bool>("userSetFromFormula");
    QTest::addColumn<int>("way"); // 0 Cancel button, 1 Esc, 2 the window's close button
    QTest::newRow("preset, Cancel") << false << 0;
    QTest::newRow("preset, Esc") << false << 1;
    QTest::newRow("preset, close") << false << 2;
    QTest::newRow("user set from a formula, Cancel") << true << 0;
    QTest::newRow("user set from a formula, Esc") << true << 1;
}

void TestFunctionWindow::cancelRestoresEverything() {
    QFETCH(bool, userSetFromFormula);
    QFETCH(int, way);
    if (userSetFromFormula) {
        RunFunctionDialog([](TFormFunction &d) {
            QTest::keyClicks(d.EditFormula, "cos(2*x) + sin(3*x)");
            QTest::keyClick(d.EditFormula, Qt::Key_Return);
        });
        QCOMPARE(form().windowTitle(), QString(" Sinuflex - f(x) = cos(2*x) + sin(3*x)"));
    }
    // A few harmonics, so that their curves are in the picture too.
    form().SpinEditMaxHarmonic->setValue(5);
    const TShown before = TShown::Now(form());
    const TExactFunction *function = UserExactFunction.get();
    RunFunctionDialog([&](TFormFunction &d) {
        if (userSetFromFormula)
            QCOMPARE(d.EditFormula->text(), QString("cos(2*x) + sin(3*x)"));
        d.EditFormula->selectAll();
        QTest::keyClicks(d.EditFormula, "x < pi ? 1 : -1");
        QVERIFY(!(TShown::Now(form()) == before));
        switch (way) {
        case 0: QTest::mouseClick(d.BitBtnCancel, Qt::LeftButton); break;
        case 1: QTest::keyClick(d.EditFormula, Qt::Key_Escape); break;
        default: d.close(); break;
        }
        QVERIFY(!d.isVisible());
    });
    QVERIFY(TShown::Now(form()) == before);
    QCOMPARE(UserExactFunction.get(), function);
    QCOMPARE(form().SpinEditMaxHarmonic->value(), 5);
    QCOMPARE(Coefficients.LastMaxHarmonic, 5);
}

void TestFunctionWindow::enterTakesOnlyAValidFormula() {
    RunFunctionDialog([&](TFormFunction &d) {
        QTest::keyClicks(d.EditFormula, "sin(x");
        QTest::keyClick(d.EditFormula, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(d.LabelError->text(), QString("Missing ')'"));
        QTest::keyClicks(d.EditFormula, ")");
        QTest::keyClick(d.EditFormula, Qt::Key_Enter);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - f(x) = sin(x)"));
    QVERIFY(std::abs(Coefficients.B[1] - 1) < 1e-12);
}

// With f known the exact function and the error can be switched on the user-defined set; typing a
// coefficient keeps f, and the error then measures the edited series against it. Drawing needs the
// full period.
void TestFunctionWindow::menuItemsForAKnownFunction() {
    RunFunctionDialog([](TFormFunction &d) {
        QTest::keyClicks(d.EditFormula, "sin(x)");
        QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    });
    form().PopupMenuGraphOnPopup();
    QVERIFY(form().PopupMenuItemShowFunction->isEnabled());
    QVERIFY(form().PopupMenuItemShowApproximationError->isEnabled());
    QVERIFY(PopupMenuItemDrawFunction(form())->isEnabled());
    QVERIFY(Samples.ApproximationError < 1e-9);

    // a[1] := 1 in the grid: s = cos x + sin x against f = sin x, RMS √½ over the period.
    TStringGridCoefficients *grid = form().StringGridCoefficients;
    const QModelIndex a1 = grid->model()->index(1, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(a1).center());
    QCOMPARE(QApplication::focusWidget(), grid->Editor());
    QTest::keyClicks(grid->Editor(), "1");
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QCOMPARE(Coefficients.A[1], 1.0);
    QVERIFY(UserExactFunction);
    QVERIFY(std::abs(Samples.ApproximationError - std::sqrt(0.5)) < 1e-6);

    clickItem(form().PopupMenuItemXzoomFactor[2]);
    form().PopupMenuGraphOnPopup();
    QVERIFY(!PopupMenuItemDrawFunction(form())->isEnabled());
    // The reset button makes f unknown again.
    clickItem(form().PopupMenuItemXzoomFactor[1]);
    QTest::mouseClick(form().SpeedButtonResetFourierCoefficientSetUserFunction, Qt::LeftButton);
    form().PopupMenuGraphOnPopup();
    QVERIFY(!form().PopupMenuItemShowFunction->isEnabled());
    QCOMPARE(form().windowTitle(), QString(" Sinuflex"));
}

// A stroke drawn with the mouse on the graph: a square wave of height 1 at the graph's own scale.
void TestFunctionWindow::drawnStroke() {
    const TGraphPlacement placement = LastGraphPlacement();
    TFunctionDrawMode *layer = StartDrawing();
    QVERIFY(layer);
    QVERIFY(layer->isVisible());
    QCOMPARE(layer->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(layer->geometry(), form().ImageGraph->rect());
    QTRY_VERIFY(layer->hasFocus());
    // The instruction is in the picture of the layer.
    QCOMPARE(layer->accessibleDescription(), QString("Draw f(x) with the left mouse button; Enter takes it, Esc cancels"));

    Stroke(*layer, {{0, 1}, {250, 1}, {499.4, 1}, {500.6, -1}, {999, -1}});
    // At release the drawing is the user-defined set, f at the graph's scale of the stroke.
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetUserFunction);
    const double onePixel = 1 / placement.YScaleFactor;
    QVERIFY(std::abs(Samples.FFlt[250] - 1) <= onePixel);
    QVERIFY(std::abs(Samples.FFlt[750] + 1) <= onePixel);
    QVERIFY(std::abs(Coefficients.B[1] - 4 / Pi) < 0.02);
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - f(x) = drawn"));

    // Drawing again over a stretch replaces it.
    Stroke(*layer, {{600, 0.5}, {700, 0.5}});
    QVERIFY(std::abs(Samples.FFlt[650] - 0.5) <= onePixel);
    QVERIFY(std::abs(Samples.FFlt[750] + 1) <= onePixel);

    QTest::keyClick(layer, Qt::Key_Return);
    QTRY_VERIFY(!form().ImageGraph->findChild<TFunctionDrawMode *>());
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetUserFunction);
    QVERIFY(std::abs(Samples.FFlt[650] - 0.5) <= onePixel);
    form().ChangeLanguage(German);
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - f(x) = gezeichnet"));
}

void TestFunctionWindow::drawingCancelledOrTakenByAClickElsewhere() {
    const TShown before = TShown::Now(form());
    TFunctionDrawMode *layer = StartDrawing();
    QVERIFY(layer);
    Stroke(*layer, {{100, 0.5}, {900, -0.5}});
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetUserFunction);
    QTest::keyClick(layer, Qt::Key_Escape);
    QTRY_VERIFY(!form().ImageGraph->findChild<TFunctionDrawMode *>());
    QVERIFY(TShown::Now(form()) == before);

    // A click on another control takes the drawing, and the click does its own work as well.
    layer = StartDrawing();
    QVERIFY(layer);
    Stroke(*layer, {{100, 0.5}, {900, -0.5}});
    QTest::mouseClick(form().SpeedButtonSquareWave, Qt::LeftButton);
    QTRY_VERIFY(!form().ImageGraph->findChild<TFunctionDrawMode *>());
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetSquareWave);
    QVERIFY(dynamic_cast<const TExactFunction *>(UserExactFunction.get()));
    QCOMPARE(UserExactFunction->Name(English), QString("f(x) = drawn"));
    // The graph menu is not offered while drawing.
    layer = StartDrawing();
    QVERIFY(layer);
    const QPoint middle = layer->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, layer->mapToGlobal(middle));
    QApplication::sendEvent(layer, &event);
    QVERIFY(!form().PopupMenuGraph->isVisible());
    QTest::keyClick(layer, Qt::Key_Escape);
}

void TestFunctionWindow::restartBringsTheFormulaBack_data() {
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("decimal point") << QChar(u'.') << "min(x, 1.5) - 0.5" << "min(x, 1.5) - 0.5";
    QTest::newRow("decimal comma") << QChar(u',') << "min(x; 1,5) - 0,5" << "min(x, 1.5) - 0.5";
}

void TestFunctionWindow::restartBringsTheFormulaBack() {
    QFETCH(QChar, decimalSeparator);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    fixture.Start(decimalSeparator);
    RunFunctionDialog([&](TFormFunction &d) {
        QTest::keyClicks(d.EditFormula, typed);
        QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    });
    const TCoefficients a = Coefficients.A;
    const TCoefficients b = Coefficients.B;
    fixture.Restart();
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetUserFunction);
    // The same coefficients; the grid's current cell (a[0]) holds its ten decimals, which the grid
    // takes back when it loses the focus at start, as for every user-defined set.
    for (int i = 0; i <= NMax; ++i) {
        QVERIFY(std::abs(Coefficients.A[i] - a[i]) < 1e-10);
        QVERIFY(std::abs(Coefficients.B[i] - b[i]) < 1e-10);
    }
    QCOMPARE(form().windowTitle(), " Sinuflex - f(x) = " + typed);
    QCOMPARE(Samples.FFlt[500], 1.0); // min(π, 1.5) − 0.5

    // Kept in its own section after the designed ones, with the decimal point.
    QFile file(fixture.IniFileSpec());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains("[FunctionFormula]\r\nFormula=" + kept + "\r\n"));
    QVERIFY(text.indexOf("[FunctionFormula]") > text.indexOf("[SoundFile]"));
    RunFunctionDialog([&](TFormFunction &d) { QCOMPARE(d.EditFormula->text(), typed); });
}

// A set last saved as a coefficient file comes back from the file, with f unknown.
void TestFunctionWindow::aSavedFileWinsAtTheNextStart() {
    RunFunctionDialog([](TFormFunction &d) {
        QTest::keyClicks(d.EditFormula, "x/pi - 1");
        QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    });
    const QString spec = QDir(fixture.ConfigHome->path()).filePath("saw.csv");
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1};
    QTest::mouseClick(form().SpeedButtonCoefficientFileSaveAs, Qt::LeftButton);
    QVERIFY(QFileInfo::exists(spec));
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - saw.csv"));
    QVERIFY(UserExactFunction); // still known in this run
    fixture.Restart();
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - saw.csv"));
    QVERIFY(!UserExactFunction);
    QVERIFY(std::abs(Coefficients.B[1] + 2 / Pi) < 1e-9);
    TIniFile ini;
    LoadIniFile(fixture.IniFileSpec(), ini);
    QVERIFY(ini.ReadString(u"FunctionFormula", u"Formula", QString()).isEmpty());
}

void TestFunctionWindow::unusedLeavesTheSettingsFileAlone() {
    form().close();
    TIniFile ini;
    QCOMPARE(LoadIniFile(fixture.IniFileSpec(), ini), TIniFileLoadStatus::Loaded);
    QVERIFY(ini.SectionExists(u"Graphics"));
    QVERIFY(!ini.SectionExists(u"FunctionFormula"));
}

// The dialog offers the designed period [0, 2π) and the textbooks' [−π, π): with the second the formula is
// read on −π..π, the graph's window is centred on 0 at once (the preview), and the choice is kept with
// the formula, in the settings and at the next start.
void TestFunctionWindow::textbookIntervalChosenAndKept() {
    RunFunctionDialog([](TFormFunction &d) {
        QVERIFY(d.RadioButtonZeroToTwoPi->isChecked()); // as designed
        QCOMPARE(d.RadioButtonZeroToTwoPi->text(), QString::fromUtf8("0 ≤ x < 2π"));
        QCOMPARE(d.RadioButtonMinusPiToPi->text(), QString::fromUtf8("−π ≤ x < π"));
        QCOMPARE(d.LabelInterval->text(), QString("Period:"));
        QTest::keyClicks(d.EditFormula, "abs(x)");
        QVERIFY(!XWindowCentred());
        QVERIFY(std::abs(Coefficients.B[1] + 2) < 1e-9); // the ramp x on [0, 2π)
        QTest::mouseClick(d.RadioButtonMinusPiToPi, Qt::LeftButton);
        QCOMPARE(d.Interval(), TPeriodInterval::MinusPiToPi);
        QCOMPARE(d.EditFormula->accessibleName(), QString::fromUtf8("Formula of f(x) over one period from −π to π"));
        // The preview: |x| on [−π, π), the window from −π to π.
        QVERIFY(XWindowCentred());
        QCOMPARE(Samples.XFlt[0], -Pi);
        QVERIFY(std::abs(Coefficients.A[1] + 4 / Pi) < 1e-12);
        QVERIFY(std::abs(Coefficients.B[1]) < 1e-12);
        QCOMPARE(Geometry.XAxisLabel[0], QString::fromUtf8("–π"));
        QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    });
    QCOMPARE(form().windowTitle(), QString::fromUtf8(" Sinuflex - f(x) = abs(x) on [−π, π)"));
    QCOMPARE(Samples.FFlt[0], Pi);
    QVERIFY(std::abs(Samples.FFlt[500]) < 1e-12);
    // A preset brings the designed window back; the user-defined set its centred one.
    form().SpeedButtonTriangle->click();
    QVERIFY(!XWindowCentred());
    QCOMPARE(Geometry.XAxisLabel[4], QString::fromUtf8("2π"));
    form().SpeedButtonUserFunction->click();
    QVERIFY(XWindowCentred());

    fixture.Restart();
    QCOMPARE(form().windowTitle(), QString::fromUtf8(" Sinuflex - f(x) = abs(x) on [−π, π)"));
    QVERIFY(XWindowCentred());
    QVERIFY(std::abs(Coefficients.A[0] - Pi / 2) < 1e-10);
    TIniFile ini;
    LoadIniFile(fixture.IniFileSpec(), ini);
    QCOMPARE(ini.ReadString(u"FunctionFormula", u"Formula", {}), QString("abs(x)"));
    QCOMPARE(ini.ReadString(u"FunctionFormula", u"Interval", {}), QString("[-pi, pi)"));
    RunFunctionDialog([](TFormFunction &d) {
        QVERIFY(d.RadioButtonMinusPiToPi->isChecked());
        QCOMPARE(d.EditFormula->text(), QString("abs(x)"));
    });
}

// Cancel brings back everything, the designed window with it; a formula that cannot be read on the new
// period says where, in that period.
void TestFunctionWindow::textbookIntervalCancelled() {
    const TShown before = TShown::Now(form());
    RunFunctionDialog([](TFormFunction &d) {
        QTest::mouseClick(d.RadioButtonMinusPiToPi, Qt::LeftButton);
        QTest::keyClicks(d.EditFormula, "x^2");
        QVERIFY(XWindowCentred());
        QVERIFY(std::abs(Coefficients.A[2] - 1) < 1e-12); // 4(−1)²/2²
        d.EditFormula->setText(QStringLiteral("1/(x + pi/2)"));
        QCOMPARE(d.LabelError->text(), QString("f(x) is not finite at x = -1.571"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QVERIFY(!XWindowCentred());
    QVERIFY(TShown::Now(form()) == before);
}

// The function-values file takes the x values the graph shows, from −π; a drawing over the centred graph
// fills −π..π and keeps that period.
void TestFunctionWindow::textbookIntervalExportsAndDrawing() {
    RunFunctionDialog([](TFormFunction &d) {
        QTest::mouseClick(d.RadioButtonMinusPiToPi, Qt::LeftButton);
        QTest::keyClicks(d.EditFormula, "x");
        QTest::mouseClick(d.BitBtnOk, Qt::LeftButton);
    });
    const QString spec = QDir(fixture.ConfigHome->path()).filePath("values.csv");
    fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1};
    clickItem(form().PopupMenuItemSaveFunctionValues);
    QFile file(spec);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() > 1001);
    QVERIFY2(lines[1].startsWith("-3.14159265E+000;"), lines[1].constData());
    QVERIFY2(lines[1001].startsWith("3.14159265E+000;"), lines[1001].constData());

    TFunctionDrawMode *layer = StartDrawing();
    QVERIFY(layer);
    Stroke(*layer, {QPointF(0, 1), QPointF(500, -1), QPointF(999, 1)});
    QTest::keyClick(layer, Qt::Key_Return);
    QTRY_VERIFY(!form().ImageGraph->findChild<TFunctionDrawMode *>());
    QVERIFY(UserExactFunction);
    QCOMPARE(UserExactFunction->Interval(), TPeriodInterval::MinusPiToPi);
    QVERIFY(XWindowCentred());
    // Drawn at the window's left end (−π) 1, in its middle (0) −1.
    const double x[] = {-Pi, 0};
    double f[2];
    UserExactFunction->Evaluate(x, f, 2);
    QVERIFY2(std::abs(f[0] - 1) < 0.05 && std::abs(f[1] + 1) < 0.05, qPrintable(QString("%1 %2").arg(f[0]).arg(f[1])));
}

QTEST_MAIN(TestFunctionWindow)
#include "test_functionwindow.moc"
