// SPDX-License-Identifier: GPL-3.0-or-later
// TStringGridCoefficients is the coefficient grid of the main window: a table of 3 columns and 1001 rows
// addressed as the program addresses it everywhere (column 0 and row 0 are the fixed index column and
// title row, row i + 1 holds harmonic i, column 1 a[i], column 2 b[i]), with the current cell always
// open for editing. The main window's grid handlers drive it.
#pragma once

#include <QTableView>

class QAbstractButton;
class QLineEdit;
class TFormMain;
class TGridTexts;
class TStringGridCoefficientsEditor;

// The fixed row and column are Qt's horizontal and vertical headers (with the corner button as cell
// 0,0), so they stay in place while the rows scroll. The texts live in a plain table model; the view
// lays out and paints only the rows in sight. Every change of the current cell, by key, mouse
// or program, first asks the window's selection handler, which may refuse it; key and mouse events
// reach the window's handlers before the grid acts on them.
class TStringGridCoefficients : public QTableView {
    Q_OBJECT
public:
    static constexpr int ColCount = 3;
    static constexpr int RowCount = 1001;
    static constexpr int DefaultRowHeight = 18;

    explicit TStringGridCoefficients(QWidget *parent = nullptr);
    ~TStringGridCoefficients() override;

    // Cell texts; row 0 and column 0 are the fixed title row and index column. The current cell's text
    // is the text in its editor.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    // The current cell (a data cell: col 1..2, row 1..1000). Setting it asks the selection handler
    // first; a refused cell leaves the current cell where it is. Row 0 stands for row 1.
    int Col() const;
    int Row() const;
    void SetCol(int col);
    void SetRow(int row);

    // Ends editing of the current cell, keeping its text in the cell.
    void EditorDone();
    // The editor of the current cell; it is always open.
    QLineEdit *Editor() const;

    // Column widths in pixels (column 0 is the index column) and the height of the title row.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int TitleRowHeight() const;
    int GridLineWidth() const;

    // The cell under a point in the grid's own coordinates; -1 where there is no cell.
    void MouseToCell(const QPoint &point, int &col, int &row) const;
    // The grid's hint and whether it is shown.
    void SetHint(const QString &hint);
    void SetShowHint(bool show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyboardSearch(const QString &search) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    friend class TStringGridCoefficientsEditor;

    TFormMain *Form() const;
    bool TrySelect(int col, int row);
    // The editor's key events: true when the grid has dealt with the key.
    bool EditorKeyPress(QKeyEvent *event);
    void EditorKeyRelease();
    void Navigate(int key, Qt::KeyboardModifiers modifiers);
    void FixedCellsMouseDown();
    void MouseMoved(const QPoint &point);
    void FocusChanged(QWidget *old, QWidget *now);
    void PlaceEditor();
    void PaintCorner();

    TGridTexts *FTexts = nullptr;
    TStringGridCoefficientsEditor *FEditor = nullptr;
    QAbstractButton *FCornerButton = nullptr;
    QString FCornerText;
    QString FHint;
    bool FShowHint = false;
    QMetaObject::Connection FFocusConnection;
};
