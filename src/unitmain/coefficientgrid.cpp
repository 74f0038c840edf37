// The coefficient grid and its editor.
#include "coefficientgrid.h"
#include "mainwindow.h"

#include "coefficients.h"
#include "state.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>

// The base table counts only data cells, 1000 rows by 2 columns, because the fixed row and column
// live in Qt's headers. The other methods therefore subtract 1 from each index: row 5, column 1 is
// item(4, 0), which is a[4].
TStringGridCoefficients::TStringGridCoefficients(QWidget *parent) : QTableWidget(RowCount - 1, ColCount - 1, parent) {
    verticalHeader()->setDefaultSectionSize(18);
    // TitleRowHeight() returns this same 18 as a constant, so the two must change together.
    horizontalHeader()->setFixedHeight(18);
}

// Row 0 is tested first, so the corner (0, 0) asks for header item -1, which does not exist, and
// gives an empty text.
QString TStringGridCoefficients::Cells(int col, int row) const {
    if (row == 0)
        return horizontalHeaderItem(col - 1) ? horizontalHeaderItem(col - 1)->text() : QString();
    if (col == 0)
        return verticalHeaderItem(row - 1) ? verticalHeaderItem(row - 1)->text() : QString();
    // A cell never written has no item and reads as empty.
    const QTableWidgetItem *cell = item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

// An existing data item is reused and only its text changes; new items pass into the table's
// ownership.
void TStringGridCoefficients::SetCells(int col, int row, const QString &text) {
    if (row == 0)
        setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
    else if (col == 0)
        setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
    else if (QTableWidgetItem *cell = item(row - 1, col - 1))
        cell->setText(text);
    else
        setItem(row - 1, col - 1, new QTableWidgetItem(text));
}

// Qt reports -1 while no cell is current, so Col() and Row() then give 0.
int TStringGridCoefficients::Col() const { return currentColumn() + 1; }
int TStringGridCoefficients::Row() const { return currentRow() + 1; }
void TStringGridCoefficients::SetCol(int col) { setCurrentCell(currentRow(), col - 1); }
void TStringGridCoefficients::SetRow(int row) { setCurrentCell(row - 1, currentColumn()); }
void TStringGridCoefficients::EditorDone() {}
QLineEdit *TStringGridCoefficients::Editor() const { return nullptr; }
int TStringGridCoefficients::ColWidths(int col) const {
    return col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
}
void TStringGridCoefficients::SetColWidths(int col, int width) {
    if (col == 0)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - 1, width);
}
int TStringGridCoefficients::TitleRowHeight() const { return 18; }
int TStringGridCoefficients::GridLineWidth() const { return 1; }

void TFormMain::SetStringGridCoefficientsColWidths() {
    const QFontMetrics metrics(StringGridCoefficients->font());
    // Column widths follow the grid's font, so this has to run again after a font change.
    StringGridCoefficients->SetColWidths(0, metrics.horizontalAdvance(QStringLiteral("_999__")));
    for (int col = 1; col <= 2; ++col)
        StringGridCoefficients->SetColWidths(col, metrics.horizontalAdvance(QStringLiteral("-1000.0000000000")) + 8);
}

void TFormMain::FillStringGridCoefficientsFixedColAndRow() {
    StringGridCoefficients->SetCells(1, 0, QStringLiteral("       a[i]"));
    StringGridCoefficients->SetCells(2, 0, QStringLiteral("       b[i]"));
    // Row 1 gets "   0" and the last row, 1000, gets " 999".
    for (int row = 1; row < TStringGridCoefficients::RowCount; ++row)
        StringGridCoefficients->SetCells(0, row, QString::asprintf("%4d", row - 1));
}

bool TFormMain::CellTextIsValid(int, int) { return true; }
void TFormMain::UpdateFourierCoefficients(int, int) {}

void TFormMain::DisplayFourierCoefficients(int lastMaxHarmonic, int nextMaxHarmonic) {
    // Equal bounds leave the grid untouched, even if coefficients have changed; a caller that
    // needs a refresh must pass two different values.
    if (lastMaxHarmonic == nextMaxHarmonic)
        return;
    // a[0] stays visible even when nextMaxHarmonic is -1.
    StringGridCoefficients->SetCells(1, 1, FormattedFloatStr(Coefficients.A[0]));
    // Every row is rewritten, so lowering the bound from 10 to 5 blanks harmonics 6 and up.
    for (int i = 1; i <= NMax; ++i) {
        StringGridCoefficients->SetCells(1, i + 1, i <= nextMaxHarmonic ? FormattedFloatStr(Coefficients.A[i]) : QString());
        StringGridCoefficients->SetCells(2, i + 1, i <= nextMaxHarmonic ? FormattedFloatStr(Coefficients.B[i]) : QString());
    }
}

// With a nonzero a[0] the bound may go down to -1, one step below harmonic 0. When a[0] is 0 the
// minimum is 0, and Qt raises a current value of -1 to it.
void TFormMain::ApplyLowerBoundRule() { SpinEditMaxHarmonic->setMinimum(Coefficients.A[0] != 0 ? -1 : 0); }
void TFormMain::StringGridCoefficientsOnEnter() {}
void TFormMain::StringGridCoefficientsOnExit() {}
void TFormMain::StringGridCoefficientsOnSelectCell(int, int, bool &) {}
void TFormMain::StringGridCoefficientsOnMouseDown() {}
void TFormMain::StringGridCoefficientsOnKeyDown(int &, Qt::KeyboardModifiers) {}
void TFormMain::StringGridCoefficientsOnKeyPress(QChar &) {}
void TFormMain::StringGridCoefficientsOnKeyUp() {}
void TFormMain::StringGridCoefficientsMouseOnMove(int, int) {}
