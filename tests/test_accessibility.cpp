// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told, through Qt's accessibility interfaces with accessibility switched on as a
// screen reader switches it on: every control of every window has a name (its short purpose, in the
// program's language) and its hint as its description; "i max" is one name; the grid's cells read
// without their aligning blanks; the graph is an image whose description says what it shows and is
// announced when that changes; the formula's message line is an alert named by its message and
// announced as it appears; the analysis and debug windows are windows.
#include "accessibilitysupport.h"
#include "windowsupport.h"

#include "unitanalysis/engine/analysisextension.h"
#include "unitanalysis/engine/analysistexts.h"
#include "unitdebug/window/unitdebug.h"
#include "unitfunction/engine/functiontexts.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

using namespace AccessibilitySupport;
using WindowSupport::TWindowFixture;

Q_DECLARE_METATYPE(TLanguage)

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mainWindowControlsNamed_data();
    void mainWindowControlsNamed();
    void everyControlOfEveryWindowIsNamed_data();
    void everyControlOfEveryWindowIsNamed();
    void iMaxReadsAsOneName();
    void gridCellsReadWithoutBlanks();
    void graphDescription_data();
    void graphDescription();
    void graphDescriptionAnnounced();
    void formulaMessageAnnounced_data();
    void formulaMessageAnnounced();
    void windowsAreWindows();

private:
    TFormMain &form() { return *fixture.FormMain; }
    TWindowFixture fixture;
    std::unique_ptr<TAccessibilityRecorder> Recorder;
};

void TestAccessibility::init() {
    Recorder = std::make_unique<TAccessibilityRecorder>();
    QVERIFY(TAccessibilityRecorder::Active());
}

void TestAccessibility::cleanup() {
    fixture.Stop();
    Recorder.reset();
}

namespace {
void LanguageRows() {
    QTest::addColumn<TLanguage>("language");
    QTest::newRow("English") << English;
    QTest::newRow("German") << German;
}
} // namespace

void TestAccessibility::mainWindowControlsNamed_data() { LanguageRows(); }

// Every button and field of the main window by its name in the program's language; the hint (where a
// control has one) is the description.
void TestAccessibility::mainWindowControlsNamed() {
    QFETCH(TLanguage, language);
    fixture.Start(u'.', language);
    TFormMain &f = form();
    const bool en = language == English;
    const QList<std::pair<QWidget *, QString>> expected{
        {f.SpeedButtonCosine, en ? "Cosine" : "Kosinus"},
        {f.SpeedButtonSine, en ? "Sine" : "Sinus"},
        {f.SpeedButtonSineAbsolute, en ? "Absolute sine" : "Sinus-Betrag"},
        {f.SpeedButtonTriangle, en ? "Triangle" : "Dreieck"},
        {f.SpeedButtonSawtooth, en ? "Sawtooth" : QString::fromUtf8("Sägezahn")},
        {f.SpeedButtonSquareWave, en ? "Square wave" : "Rechteck"},
        {f.SpeedButtonUserFunction, en ? "User-defined" : "Benutzerdefiniert"},
        {f.SpeedButtonResetFourierCoefficientSetUserFunction,
         en ? "Reset coefficients" : QString::fromUtf8("Koeffizienten zurücksetzen")},
        {f.SpeedButtonHelp, en ? "Help" : "Hilfe"},
        {f.SpeedButtonSettings, en ? "Settings" : "Einstellungen"},
        {f.SpeedButtonSound, en ? "Play sound" : "Sound abspielen"},
        {f.SpeedButtonSoundFileSaveAs, en ? "Save sound file" : "Sound-Datei speichern"},
        {f.SpeedButtonCoefficientFileOpen, en ? "Load coefficients" : "Koeffizienten laden"},
        {f.SpeedButtonCoefficientFileSaveAs, en ? "Save coefficients" : "Koeffizienten speichern"},
        {f.EditForeFactor, en ? "Fore factor c" : "Vorfaktor c"},
        {f.SpinEditMaxHarmonic, en ? "Highest harmonic" : QString::fromUtf8("Höchste Harmonische")},
        {f.StringGridCoefficients, en ? "Fourier coefficients" : "Fourier-Koeffizienten"},
        {f.ImageGraph, en ? "Graph of f(x) and s(x)" : "Grafik von f(x) und s(x)"},
    };
    for (const auto &[control, name] : expected) {
        QCOMPARE(NameOf(control), name);
        if (!control->toolTip().isEmpty())
            QCOMPARE(DescriptionOf(control), control->toolTip());
    }
    QCOMPARE(DescriptionOf(f.SpeedButtonHelp), en ? QString("Help (F1)") : QString("Hilfe (F1)"));
    QVERIFY(!DescriptionOf(f.SpinEditMaxHarmonic).isEmpty());
    QVERIFY(DescriptionOf(f.StringGridCoefficients).contains("Ctrl+Tab") ||
            DescriptionOf(f.StringGridCoefficients).contains("Strg+Tab"));
    // The waveform buttons are one group of toggles, the one down checked.
    QVERIFY(Interface(f.SpeedButtonSquareWave)->state().checked);
    QVERIFY(!Interface(f.SpeedButtonSine)->state().checked);
}

void TestAccessibility::everyControlOfEveryWindowIsNamed_data() { LanguageRows(); }

// Every control a user reaches with the keyboard, in every window of the program, has a name: the main
// window, the settings dialog, the debug window, the analysis window and the formula dialog.
void TestAccessibility::everyControlOfEveryWindowIsNamed() {
    QFETCH(TLanguage, language);
    fixture.Start(u'.', language);
    const TFormDebug formDebug(form().windowTitle());
    ShowFormAnalysis(&form());
    TFormFunction formFunction(form());
    FormSettings->ChangeLanguage(language);
    const QList<QWidget *> windows{&form(), FormSettings, const_cast<TFormDebug *>(&formDebug), FormAnalysis,
                                   &formFunction};
    for (QWidget *window : windows) {
        QVERIFY2(!NameOf(window).trimmed().isEmpty(), window->metaObject()->className());
        int checked = 0;
        for (QWidget *control : window->findChildren<QWidget *>()) {
            // (A field inside another, as a spin box's text, hands its focus to that one.)
            if (!(control->focusPolicy() & Qt::TabFocus) || control->isHidden() || control->window() != window ||
                control->focusProxy())
                continue;
            ++checked;
            QVERIFY2(!NameOf(control).trimmed().isEmpty(),
                     qPrintable(QString::fromLatin1(window->metaObject()->className()) + ": " +
                                control->metaObject()->className() + " " + control->objectName()));
            QVERIFY2(RoleOf(control) != QAccessible::Client, control->metaObject()->className());
        }
        QVERIFY2(checked >= 3, window->metaObject()->className());
    }
}

// The "i" and its subscript "max" read as one name, beside the field they name.
void TestAccessibility::iMaxReadsAsOneName() {
    fixture.Start();
    QCOMPARE(NameOf(form().LabelMaxIndex), QString("i max"));
    QCOMPARE(DescriptionOf(form().LabelMaxIndex), QString("highest harmonic"));
    QVERIFY(Interface(form().LabelMaxIndexSubscript)->state().invisible);
    QVERIFY(!Interface(form().LabelMaxIndex)->state().invisible);
    // The label names the field it stands beside.
    const auto labels = Interface(form().SpinEditMaxHarmonic)->relations(QAccessible::Label);
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [this](const auto &relation) { return relation.first->object() == form().LabelMaxIndex; }));
}

// A cell reads as its number, the blanks that align the column left out; the cell the user types in is
// named by its coefficient. The grid shows its texts as designed.
void TestAccessibility::gridCellsReadWithoutBlanks() {
    fixture.Start();
    TStringGridCoefficients *grid = form().StringGridCoefficients;
    QAccessibleTableInterface *table = Interface(grid)->tableInterface();
    QVERIFY(table);
    // The view's cells are the value columns and rows (b[1] in the view's row 1, column 1); the index
    // column and the title row are its headers.
    const QString b1 = grid->Cells(2, 2);
    QVERIFY(b1.startsWith(' '));
    QAccessibleInterface *cell = table->cellAt(1, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), b1.trimmed());
    QCOMPARE(cell->text(QAccessible::Name), QString("1.0000000000"));
    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    QVERIFY(place);
    // Qt makes the header cells' interfaces anew for the caller, outside its cache: they go with the
    // names read.
    auto nameOfHeader = [](const QList<QAccessibleInterface *> &headers) {
        QStringList names;
        for (QAccessibleInterface *header : headers) {
            names << header->text(QAccessible::Name);
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
        }
        return names;
    };
    QCOMPARE(nameOfHeader(place->columnHeaderCells()), QStringList{"b[i]"});
    QCOMPARE(nameOfHeader(place->rowHeaderCells()), QStringList{"1"});
    QCOMPARE(grid->Cells(2, 0), QString("       b[i]"));
    form().SelectHarmonicCell(2, 4);
    QCOMPARE(NameOf(grid->Editor()), QString("b[3]"));
    form().SelectHarmonicCell(1, 1);
    QCOMPARE(NameOf(grid->Editor()), QString("a[0]"));
}

void TestAccessibility::graphDescription_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("n");
    QTest::addColumn<QPoint>("cell"); // column, row; (0, 0) for none
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("smoothing");
    QTest::addColumn<QString>("description"); // %E: the error as the graph writes it

    const int square = FourierCoefficientSetSquareWave;
    QTest::newRow("square wave, b[3]") << English << square << 9 << QPoint(2, 4) << 1 << 0
                                       << "Square wave, highest harmonic 9, b[3] highlighted, approximation error %E";
    QTest::newRow("Rechteck, b[3]") << German << square << 9 << QPoint(2, 4) << 1 << 0
                                    << "Rechteck, höchste Harmonische 9, b[3] markiert, Approximations-Fehler %E";
    QTest::newRow("nothing selected") << English << square << 9 << QPoint(0, 0) << 1 << 0
                                      << "Square wave, highest harmonic 9, approximation error %E";
    QTest::newRow("too many harmonics to draw one") << English << square << 99 << QPoint(2, 4) << 1 << 0
                                                    << "Square wave, highest harmonic 99, approximation error %E";
    QTest::newRow("|sin x| and its constant line") << English << int(FourierCoefficientSetSineAbsolute) << 4
                                                   << QPoint(1, 1) << 1 << 0
                                                   << "Absolute sine, highest harmonic 4, a[0] highlighted, "
                                                      "approximation error %E";
    QTest::newRow("zoomed in") << English << int(FourierCoefficientSetTriangle) << 3 << QPoint(0, 0) << 3 << 0
                               << QString::fromUtf8("Triangle, highest harmonic 3, approximation error %E, "
                                                    "x from 0 to 0.4·π");
    QTest::newRow("smoothed") << English << square << 9 << QPoint(0, 0) << 1 << int(SmoothingFejer)
                              << QString::fromUtf8("Square wave, highest harmonic 9, approximation error %E, "
                                                   "Fejér smoothing");
    QTest::newRow("typed coefficients") << English << int(FourierCoefficientSetUserFunction) << 0 << QPoint(0, 0)
                                        << 1 << 0 << "User-defined coefficients, highest harmonic 0";
}

// The graph is an image whose description says what it shows, made from the state: the set, the highest
// harmonic, the highlighted term, the error as the graph writes it, a smoothing, a zoomed x window.
void TestAccessibility::graphDescription() {
    QFETCH(TLanguage, language);
    QFETCH(int, set);
    QFETCH(int, n);
    QFETCH(QPoint, cell);
    QFETCH(int, zoom);
    QFETCH(int, smoothing);
    QFETCH(QString, description);
    fixture.Start(language == German ? u',' : u'.', language);
    TFormMain &f = form();
    QCOMPARE(RoleOf(f.ImageGraph), QAccessible::Graphic);
    SetSmoothing(TSmoothing(smoothing));
    f.WaveformButton()[set]->click();
    // The single harmonics are drawn once the highest harmonic has been stepped.
    f.SpinEditMaxHarmonic->setValue(n);
    QTest::keyClick(f.SpinEditMaxHarmonic, Qt::Key_Up);
    QTest::keyClick(f.SpinEditMaxHarmonic, Qt::Key_Down);
    if (zoom != 1)
        f.PopupMenuItemXzoomFactor[zoom]->trigger();
    if (!cell.isNull())
        f.SelectHarmonicCell(cell.x(), cell.y());
    QCOMPARE(f.SpinEditMaxHarmonic->value(), n);
    QString error = QString::number(Samples.ApproximationError, 'f', 6);
    if (language == German)
        error.replace(u'.', u',');
    QCOMPARE(DescriptionOf(f.ImageGraph), QString(description).replace(QLatin1String("%E"), error));
}

// Every new picture that says something new is announced to a screen reader as a change of the graph's
// description; a repaint that shows the same says nothing.
void TestAccessibility::graphDescriptionAnnounced() {
    fixture.Start();
    TFormMain &f = form();
    f.SpeedButtonSquareWave->click();
    f.SpinEditMaxHarmonic->setValue(11);
    Recorder->Clear();
    QTest::keyClick(f.SpinEditMaxHarmonic, Qt::Key_Down);
    QList<TEventRecord> changes = Recorder->Of(f.ImageGraph, QAccessible::DescriptionChanged);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0].Description, QStringLiteral("Square wave, highest harmonic 9, approximation error ") +
                                         QString::number(Samples.ApproximationError, 'f', 6));
    Recorder->Clear();
    DrawGraph();
    QVERIFY(Recorder->Of(f.ImageGraph, QAccessible::DescriptionChanged).isEmpty());
    f.SelectHarmonicCell(2, 4);
    changes = Recorder->Of(f.ImageGraph, QAccessible::DescriptionChanged);
    QCOMPARE(changes.size(), 1);
    QVERIFY(changes[0].Description.contains("b[3] highlighted"));
}

void TestAccessibility::formulaMessageAnnounced_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << English << "Unknown name 'y' at position 5";
    QTest::newRow("German") << German << "Unbekannter Name 'y' an Position 5";
}

// The formula dialog's message line reads its message: an alert whose name is the message, announced as
// it appears and as it changes, gone while the formula is valid.
void TestAccessibility::formulaMessageAnnounced() {
    QFETCH(TLanguage, language);
    QFETCH(QString, message);
    fixture.Start(u'.', language);
    TFormFunction dialog(form());
    dialog.show();
    QLabel *line = dialog.LabelError;
    QCOMPARE(RoleOf(line), QAccessible::AlertMessage);
    QCOMPARE(DescriptionOf(line), LabelFormulaErrorAccessibleName[language]);
    QVERIFY(line->isHidden());
    Recorder->Clear();
    dialog.EditFormula->setText(QStringLiteral("x + y"));
    QCOMPARE(line->text(), message);
    QCOMPARE(NameOf(line), message);
    QVERIFY(!line->isHidden());
    const QList<TEventRecord> shown = Recorder->Of(line, QAccessible::ObjectShow);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].Name, message);
    // Another mistake: the new message is announced as a change of its name.
    Recorder->Clear();
    dialog.EditFormula->setText(QStringLiteral("x +"));
    const QList<TEventRecord> renamed = Recorder->Of(line, QAccessible::NameChanged);
    QVERIFY(!renamed.isEmpty());
    QCOMPARE(renamed.last().Name, line->text());
    QVERIFY(line->text() != message);
    // A valid formula: no message left to read.
    dialog.EditFormula->setText(QStringLiteral("x"));
    QVERIFY(line->isHidden());
    dialog.reject();
}

// The analysis window and the debug window read as windows named by their titles, not as fillers.
void TestAccessibility::windowsAreWindows() {
    fixture.Start();
    ShowFormAnalysis(&form());
    QCOMPARE(RoleOf(FormAnalysis), QAccessible::Window);
    QCOMPARE(NameOf(FormAnalysis), FormAnalysis->windowTitle());
    const TFormDebug formDebug(form().windowTitle());
    QCOMPARE(RoleOf(const_cast<TFormDebug *>(&formDebug)), QAccessible::Window);
    QCOMPARE(RoleOf(&form()), QAccessible::Window);
    // The analysis window's pictures are images, its lines of numbers text.
    QCOMPARE(RoleOf(FormAnalysis->ImageSpectrum), QAccessible::Graphic);
    QCOMPARE(RoleOf(FormAnalysis->LabelError), QAccessible::StaticText);
    QCOMPARE(NameOf(FormAnalysis->LabelError), FormAnalysis->LabelError->text());
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
