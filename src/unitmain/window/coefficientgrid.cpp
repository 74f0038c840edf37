// SPDX-License-Identifier: GPL-3.0-or-later
// The coefficient grid: the grid widget with its always-open cell editor, and the main window's grid
// handlers that filter the typed characters, take the cell texts into the coefficients, keep the rows in
// step with the highest harmonic and pick the harmonic the graph highlights.
#include "unitmain/window/coefficientgrid.h"
#include "unitmain/window/mainwindow.h"

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/numbertext.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "unitmain/engine/typedcharacter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionHeader>

#include <algorithm>
#include <array>
#include <utility>

// The cell editor: a frameless line edit on the current cell. Its keys go to the grid first, Tab
// included, which a line edit would otherwise spend on moving the focus.
class TStringGridCoefficientsEditor final : public QLineEdit {
public:
    explicit TStringGridCoefficientsEditor(TStringGridCoefficients *grid) : QLineEdit(grid->viewport()), Grid(grid) {
        setFrame(false);
    }

protected:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
                keyPressEvent(keyEvent);
                return true;
            }
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent *event) override {
        if (!Grid->EditorKeyPress(event))
            QLineEdit::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent *event) override {
        QLineEdit::keyReleaseEvent(event);
        Grid->EditorKeyRelease();
    }

private:
    TStringGridCoefficients *Grid;
};

namespace {
bool IsInside(const QWidget *outer, const QWidget *widget) {
    return widget && (widget == outer || outer->isAncestorOf(widget));
}

// The headers have fixed sizes (the title row's height, the index column's width), so their size hint
// is that size: Qt would otherwise measure the texts of hundreds of sections for a value it clamps.
class TFixedHeader final : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override { return minimumSize(); }
};
} // namespace

// The grid's texts: the title row, the index column and the value cells, each shown as it was set, and
// read to a screen reader without the blanks that align them. Cells can only be looked at; the grid's
// own editor does all editing.
class TGridTexts final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Cols; }
    QVariant data(const QModelIndex &index, int role) const override {
        if ((role != Qt::DisplayRole && role != Qt::AccessibleTextRole) || !index.isValid())
            return {};
        const QString &cell = Cells[index.row() * Cols + index.column()];
        return role == Qt::AccessibleTextRole ? cell.trimmed() : cell;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if ((role != Qt::DisplayRole && role != Qt::AccessibleTextRole) || section < 0)
            return {};
        if (orientation == Qt::Horizontal ? section >= Cols : section >= Rows)
            return {};
        const QString &header = orientation == Qt::Horizontal ? Titles[section] : Indices[section];
        return role == Qt::AccessibleTextRole ? header.trimmed() : header;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    const QString &Cell(int row, int col) const { return Cells[row * Cols + col]; }
    void SetCell(int row, int col, const QString &text) {
        QString &cell = Cells[row * Cols + col];
        if (cell == text)
            return;
        cell = text;
        const QModelIndex changed = index(row, col);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    const QString &Title(int col) const { return Titles[col]; }
    const QString &Index(int row) const { return Indices[row]; }
    // The index column is written a thousand texts in a row: the headers learn of the changed sections
    // once, in one range, when the program next turns to its events (before any paint).
    void SetHeader(Qt::Orientation orientation, int section, const QString &text) {
        QString &header = orientation == Qt::Horizontal ? Titles[section] : Indices[section];
        if (header == text)
            return;
        header = text;
        const bool announce = ChangedTitles.First < 0 && ChangedIndices.First < 0; // nothing waits yet
        TChangedSections &changed = orientation == Qt::Horizontal ? ChangedTitles : ChangedIndices;
        changed.First = changed.First < 0 ? section : std::min(changed.First, section);
        changed.Last = std::max(changed.Last, section);
        if (announce)
            QMetaObject::invokeMethod(this, &TGridTexts::AnnounceChangedHeaders, Qt::QueuedConnection);
    }

private:
    struct TChangedSections {
        int First = -1;
        int Last = -1;
    };

    void AnnounceChangedHeaders() {
        const TChangedSections titles = std::exchange(ChangedTitles, {});
        const TChangedSections indices = std::exchange(ChangedIndices, {});
        if (titles.First >= 0)
            emit headerDataChanged(Qt::Horizontal, titles.First, titles.Last);
        if (indices.First >= 0)
            emit headerDataChanged(Qt::Vertical, indices.First, indices.Last);
    }

    TChangedSections ChangedTitles;
    TChangedSections ChangedIndices;
    static constexpr int Rows = TStringGridCoefficients::RowCount - 1;
    static constexpr int Cols = TStringGridCoefficients::ColCount - 1;
    std::array<QString, Rows * Cols> Cells;
    std::array<QString, Cols> Titles;
    std::array<QString, Rows> Indices;
};

// ----- the grid ------------------------------------------------------------------------------------

TStringGridCoefficients::TStringGridCoefficients(QWidget *parent) : QTableView(parent) {
    QFont cellFont(QStringLiteral("Courier New"));
    cellFont.setPixelSize(13);
    setFont(cellFont);
    QFont titleFont = cellFont;
    titleFont.setBold(true);

    setHorizontalHeader(new TFixedHeader(Qt::Horizontal, this));
    setVerticalHeader(new TFixedHeader(Qt::Vertical, this));
    FEditor = new TStringGridCoefficientsEditor(this); // before the model: the first current cell fills it
    FTexts = new TGridTexts(this);
    setModel(FTexts);

    QHeaderView *titleRow = horizontalHeader();
    QHeaderView *indexColumn = verticalHeader();
    for (QHeaderView *header : {titleRow, indexColumn}) {
        header->setFont(titleFont);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->viewport()->setMouseTracking(true);
        header->viewport()->installEventFilter(this);
    }
    indexColumn->setMinimumSectionSize(1);
    indexColumn->setDefaultSectionSize(DefaultRowHeight);
    indexColumn->setFixedWidth(titleRow->defaultSectionSize()); // until the window sets the column widths
    titleRow->setFixedHeight(DefaultRowHeight);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setShowGrid(true);
    setWordWrap(false);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    viewport()->setMouseTracking(true);

    // Cell 0,0 is the corner button; it only shows its text.
    FCornerButton = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (FCornerButton) {
        FCornerButton->setFont(titleFont);
        FCornerButton->installEventFilter(this);
    }

    setFocusProxy(FEditor);
    setCurrentIndex(FTexts->index(0, 0));

    connect(titleRow, &QHeaderView::sectionResized, this, &TStringGridCoefficients::PlaceEditor);
    connect(indexColumn, &QHeaderView::sectionResized, this, &TStringGridCoefficients::PlaceEditor);
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget *old, QWidget *now) { FocusChanged(old, now); });
}

TStringGridCoefficients::~TStringGridCoefficients() { disconnect(FFocusConnection); }

TFormMain *TStringGridCoefficients::Form() const { return qobject_cast<TFormMain *>(window()); }

QString TStringGridCoefficients::Cells(int col, int row) const {
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount)
        return {};
    if (row == 0)
        return col == 0 ? FCornerText : FTexts->Title(col - 1);
    if (col == 0)
        return FTexts->Index(row - 1);
    if (col == Col() && row == Row())
        return FEditor->text();
    return FTexts->Cell(row - 1, col - 1);
}

void TStringGridCoefficients::SetCells(int col, int row, const QString &text) {
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount)
        return;
    if (row == 0 && col == 0) {
        FCornerText = text;
        if (FCornerButton)
            FCornerButton->update();
    } else if (row == 0) {
        FTexts->SetHeader(Qt::Horizontal, col - 1, text);
    } else if (col == 0) {
        FTexts->SetHeader(Qt::Vertical, row - 1, text);
    } else {
        FTexts->SetCell(row - 1, col - 1, text);
        if (col == Col() && row == Row() && FEditor->text() != text)
            FEditor->setText(text);
    }
}

int TStringGridCoefficients::Col() const { return currentIndex().column() + 1; }
int TStringGridCoefficients::Row() const { return currentIndex().row() + 1; }
void TStringGridCoefficients::SetCol(int col) { TrySelect(std::max(col, 1), Row()); }
void TStringGridCoefficients::SetRow(int row) { TrySelect(Col(), std::max(row, 1)); }

void TStringGridCoefficients::EditorDone() {
    const QModelIndex current = currentIndex();
    if (current.isValid())
        FTexts->SetCell(current.row(), current.column(), FEditor->text());
}

QLineEdit *TStringGridCoefficients::Editor() const { return FEditor; }

int TStringGridCoefficients::ColWidths(int col) const {
    return col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
}

void TStringGridCoefficients::SetColWidths(int col, int width) {
    if (col == 0)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - 1, width);
}

int TStringGridCoefficients::TitleRowHeight() const { return horizontalHeader()->height(); }

// Qt draws each grid line as the last pixel row and column of a cell.
int TStringGridCoefficients::GridLineWidth() const { return showGrid() ? 1 : 0; }

void TStringGridCoefficients::MouseToCell(const QPoint &point, int &col, int &row) const {
    const QRect cells = viewport()->geometry();
    if (point.x() < cells.left()) {
        col = 0;
    } else {
        const int c = columnAt(point.x() - cells.left());
        col = c < 0 ? -1 : c + 1;
    }
    if (point.y() < cells.top()) {
        row = 0;
    } else {
        const int r = rowAt(point.y() - cells.top());
        row = r < 0 ? -1 : r + 1;
    }
}

void TStringGridCoefficients::SetHint(const QString &hint) {
    FHint = hint;
    if (FShowHint)
        setToolTip(FHint);
}

void TStringGridCoefficients::SetShowHint(bool show) {
    FShowHint = show;
    setToolTip(show ? FHint : QString());
}

bool TStringGridCoefficients::TrySelect(int col, int row) {
    if (col < 1 || col >= ColCount || row < 1 || row >= RowCount)
        return false;
    if (col == Col() && row == Row())
        return true;
    bool canSelect = true;
    if (TFormMain *form = Form())
        form->StringGridCoefficientsOnSelectCell(col, row, canSelect);
    if (!canSelect)
        return false;
    setCurrentIndex(FTexts->index(row - 1, col - 1));
    return true;
}

void TStringGridCoefficients::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    if (previous.isValid())
        FTexts->SetCell(previous.row(), previous.column(), FEditor->text());
    QTableView::currentChanged(current, previous);
    FEditor->setText(current.isValid() ? FTexts->Cell(current.row(), current.column()) : QString());
    // A screen reader names the field being edited by its coefficient: "a[3]", "b[3]".
    if (current.isValid())
        FEditor->setAccessibleName((current.column() == 0 ? QStringLiteral("a[") : QStringLiteral("b[")) +
                                   QString::number(current.row()) + u']');
    FEditor->selectAll();
    PlaceEditor();
}

void TStringGridCoefficients::PlaceEditor() {
    const QModelIndex current = currentIndex();
    if (current.isValid())
        FEditor->setGeometry(visualRect(current));
}

void TStringGridCoefficients::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    PlaceEditor();
}

void TStringGridCoefficients::updateGeometries() {
    QTableView::updateGeometries();
    PlaceEditor();
}

// ----- keys: the window's key-down handler, then the grid's navigation or the key-press handler -----

bool TStringGridCoefficients::EditorKeyPress(QKeyEvent *event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool hasSelection = FEditor->hasSelectedText();
    const int selectionStart = hasSelection ? FEditor->selectionStart() : FEditor->cursorPosition();
    const bool allSelected = hasSelection && FEditor->selectedText().size() == FEditor->text().size();

    // Tab keeps its meaning inside the grid; Ctrl+Tab and Ctrl+Shift+Tab leave it forward and back, as
    // leaving it by any other way does (the focus going takes what is typed).
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier) &&
        !(modifiers & Qt::AltModifier)) {
        focusNextPrevChild(!(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier)));
        event->accept();
        return true;
    }

    // Left and Right move the caret inside the text and leave the cell only from its edges.
    bool navigation = false;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: navigation = !(modifiers & (Qt::ControlModifier | Qt::AltModifier)); break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: navigation = true; break;
    case Qt::Key_Left: navigation = plain && selectionStart == 0; break;
    case Qt::Key_Right: navigation = plain && (allSelected || (!hasSelection && selectionStart >= FEditor->text().size())); break;
    default: break;
    }
    const bool caretOnly = (key == Qt::Key_Left || key == Qt::Key_Right) && !navigation;

    TFormMain *form = Form();
    if (form && !caretOnly) {
        int keyDown = key;
        form->StringGridCoefficientsOnKeyDown(keyDown, modifiers);
        if (keyDown == 0) {
            event->accept();
            return true;
        }
    }
    if (navigation) {
        Navigate(key, modifiers);
        event->accept();
        return true;
    }
    QChar character = TypedCharacter(event, true);
    if (form && !character.isNull()) {
        const QChar typed = character;
        form->StringGridCoefficientsOnKeyPress(character);
        if (character.isNull()) {
            event->accept();
            return true;
        }
        if (character != typed) {
            FEditor->insert(QString(character));
            event->accept();
            return true;
        }
    }
    return false;
}

void TStringGridCoefficients::EditorKeyRelease() {
    if (TFormMain *form = Form())
        form->StringGridCoefficientsOnKeyUp();
}

// Arrows move one cell; Tab walks the value cells row by row past the ones that refuse the selection
// and leaves the grid at either end; Page Up and Page Down jump a page, or as far as the rows allow.
void TStringGridCoefficients::Navigate(int key, Qt::KeyboardModifiers modifiers) {
    const int col = Col();
    const int row = Row();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        int c = col;
        int r = row;
        for (;;) {
            if (back && --c < 1) {
                c = ColCount - 1;
                --r;
            } else if (!back && ++c >= ColCount) {
                c = 1;
                ++r;
            }
            if (r < 1 || r >= RowCount) {
                focusNextPrevChild(!back);
                return;
            }
            if (TrySelect(c, r))
                return;
        }
    }
    case Qt::Key_Left: TrySelect(col - 1, row); return;
    case Qt::Key_Right: TrySelect(col + 1, row); return;
    case Qt::Key_Up: TrySelect(col, row - 1); return;
    case Qt::Key_Down: TrySelect(col, row + 1); return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int step = key == Qt::Key_PageDown ? 1 : -1;
        const int page = std::max(1, viewport()->height() / DefaultRowHeight);
        for (int r = std::clamp(row + step * page, 1, RowCount - 1); r != row; r -= step)
            if (TrySelect(col, r))
                return;
        return;
    }
    default: return;
    }
}

// Keys that the editor passes on do not move the grid: all navigation is the editor's.
void TStringGridCoefficients::keyPressEvent(QKeyEvent *event) { event->ignore(); }
void TStringGridCoefficients::keyboardSearch(const QString &) {}

// ----- mouse: the window's mouse-down handler runs before the selection moves ------------------------

void TStringGridCoefficients::mousePressEvent(QMouseEvent *event) {
    bool abort = false;
    if (TFormMain *form = Form())
        form->StringGridCoefficientsOnMouseDown(abort);
    if (!abort && event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            TrySelect(index.column() + 1, index.row() + 1);
    }
    event->accept();
}

void TStringGridCoefficients::mouseDoubleClickEvent(QMouseEvent *event) { mousePressEvent(event); }

void TStringGridCoefficients::mouseMoveEvent(QMouseEvent *event) {
    MouseMoved(viewport()->mapTo(this, event->position().toPoint()));
    event->accept();
}

void TStringGridCoefficients::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void TStringGridCoefficients::FixedCellsMouseDown() {
    bool abort = false;
    if (TFormMain *form = Form())
        form->StringGridCoefficientsOnMouseDown(abort);
}

void TStringGridCoefficients::MouseMoved(const QPoint &point) {
    if (TFormMain *form = Form())
        form->StringGridCoefficientsMouseOnMove(point.x(), point.y());
}

bool TStringGridCoefficients::eventFilter(QObject *watched, QEvent *event) {
    if (watched == FCornerButton && event->type() == QEvent::Paint) {
        PaintCorner();
        return true;
    }
    auto *fixedCells = qobject_cast<QWidget *>(watched);
    if (fixedCells && (watched == FCornerButton || watched == horizontalHeader()->viewport() ||
                       watched == verticalHeader()->viewport())) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: FixedCellsMouseDown(); return true;
        case QEvent::MouseButtonRelease: return true;
        case QEvent::MouseMove:
            MouseMoved(fixedCells->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint()));
            return false;
        default: break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TStringGridCoefficients::PaintCorner() {
    QPainter painter(FCornerButton);
    QStyleOptionHeader option;
    option.initFrom(FCornerButton);
    option.state |= QStyle::State_Enabled | QStyle::State_Raised;
    option.rect = FCornerButton->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = FCornerText;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter.setFont(horizontalHeader()->font());
    style()->drawControl(QStyle::CE_Header, &option, &painter, FCornerButton);
}

// The grid is entered and left as a whole: moving between its own parts is neither. Only a move to
// another control of the window leaves it; switching to another window does not.
void TStringGridCoefficients::FocusChanged(QWidget *old, QWidget *now) {
    TFormMain *form = Form();
    if (!form)
        return;
    const bool wasInside = IsInside(this, old);
    const bool isInside = IsInside(this, now);
    if (wasInside && !isInside && now && now->window() == window())
        form->StringGridCoefficientsOnExit();
    else if (!wasInside && isInside && old)
        form->StringGridCoefficientsOnEnter();
}

// ----- the window's grid handlers ------------------------------------------------------------------

void TFormMain::SetStringGridCoefficientsColWidths() {
    const QFontMetrics metrics(StringGridCoefficients->font());
    auto &widths = Editor.StringGridCoefficientsColWidths;
    widths[0] = metrics.horizontalAdvance(QStringLiteral("_999__"));
    widths[1] = metrics.horizontalAdvance(QStringLiteral("-1000.0000000000")) + 8;
    widths[2] = widths[1];
    // The grid is as wide as the row of fields below it: the fore-factor field in its larger font
    // needs more than the column above it, and the two value columns share the difference.
    const int gridWidth = widths[0] + widths[1] + widths[2] + Editor.ScrollBarWidth + 4;
    const int missing = FieldRowWidth(widths[0]) - gridWidth;
    if (missing > 0) {
        widths[1] += (missing + 1) / 2;
        widths[2] += missing / 2;
    }
    for (int col = 0; col < TStringGridCoefficients::ColCount; ++col)
        StringGridCoefficients->SetColWidths(col, widths[col]);
}

void TFormMain::FillStringGridCoefficientsFixedColAndRow() {
    TStringGridCoefficients *g = StringGridCoefficients;
    g->SetCells(0, 0, QStringLiteral("  i"));
    g->SetCells(1, 0, QStringLiteral("       a[i]"));
    g->SetCells(2, 0, QStringLiteral("       b[i]"));
    for (int row = 1; row < TStringGridCoefficients::RowCount; ++row)
        g->SetCells(0, row, QString::asprintf("%4d", row - 1));
}

bool TFormMain::CellTextIsValid(int col, int row) {
    if (row - 1 > Coefficients.N)
        return true;
    if (NumberTextIsValid(StringGridCoefficients->Cells(col, row)))
        return true;
    Platform::MessageBeep(Platform::TBeepKind::Default);
    StringGridCoefficients->SetCells(col, row, FormattedFloatStr(0));
    return false;
}

// A valid text can still fail to convert: pasted with the other decimal separator, or too large for a
// double (1e400). Then the coefficient keeps its value and the cell shows it again, so that the grid
// never shows a number the series does not use.
bool TFormMain::UpdateFourierCoefficients(int col, int row) {
    auto &c = Coefficients;
    const int i = row - 1;
    if (i >= 0 && i <= c.N && !(col == 2 && i == 0)) {
        double &value = col == 1 ? c.A[i] : c.B[i];
        double &kept = col == 1 ? c.AUser[i] : c.BUser[i];
        double converted = 0;
        if (!NumberTextToDouble(StringGridCoefficients->Cells(col, row), MainWindow.MyFormatSettings.DecimalSeparator,
                                converted)) {
            Platform::MessageBeep(Platform::TBeepKind::Default);
            StringGridCoefficients->SetCells(col, row, FormattedFloatStr(value));
            return false;
        }
        value = converted;
        StringGridCoefficients->SetCells(col, row, FormattedFloatStr(value));
        kept = value;
    }
    ApplyLowerBoundRule();
    return true;
}

bool TFormMain::CommitStringGridCoefficientsCell() {
    const int col = StringGridCoefficients->Col();
    const int row = StringGridCoefficients->Row();
    if (CellTextIsValid(col, row) && !UpdateFourierCoefficients(col, row))
        return false;
    RecalculateAndDrawGraph(TRecalculation::Series);
    return true;
}

// Brings the grid to the rows 0..nextMaxHarmonic of the current set: a[0] while it is part of the sum
// (N ≥ 0), a[i] and b[i] up to N, every row above empty. Filling and emptying stop at the first row that
// is already right, so a change of the highest harmonic by one touches one row.
// A last value of −1 says nothing about the rows: it is both the empty sum and the mark of a set just
// assigned (whose rows show its old N), so from −1 every row up to the target is written and the rows
// above are emptied, also when the target is −1 itself. An unchanged count leaves the field's minimum
// alone: the set's own step decides where the field goes from −1.
void TFormMain::DisplayFourierCoefficients(int lastMaxHarmonic, int nextMaxHarmonic) {
    TStringGridCoefficients *g = StringGridCoefficients;
    // Only the user-defined set can be typed into; this also keeps pasting out of the presets' cells.
    g->Editor()->setReadOnly(!Coefficients.FourierCoefficientSetIsUserDefined);
    const bool countChanges = lastMaxHarmonic != nextMaxHarmonic;
    if (!countChanges && lastMaxHarmonic >= 0)
        return;
    const auto &a = Coefficients.A;
    const auto &b = Coefficients.B;
    const int currentCol = g->Col();
    const int currentRow = g->Row();
    bool currentRewritten = false;
    auto write = [&](int col, int row, const QString &text) {
        g->SetCells(col, row, text);
        currentRewritten = currentRewritten || (col == currentCol && row == currentRow);
    };

    if (countChanges)
        ApplyLowerBoundRule();
    const int next = std::clamp(nextMaxHarmonic, -1, NMax);
    if (next >= 0)
        write(1, 1, FormattedFloatStr(a[0]));
    if (lastMaxHarmonic < 0) {
        for (int i = 1; i <= next; ++i) {
            write(1, i + 1, FormattedFloatStr(a[i]));
            write(2, i + 1, FormattedFloatStr(b[i]));
        }
    } else if (next > lastMaxHarmonic) {
        for (int i = next; i >= 1; --i) {
            const QString aText = FormattedFloatStr(a[i]);
            const QString bText = FormattedFloatStr(b[i]);
            if (g->Cells(1, i + 1) == aText && g->Cells(2, i + 1) == bText)
                break;
            write(1, i + 1, aText);
            write(2, i + 1, bText);
        }
    }
    // Row 1 has no b[0]; its a[0] cell is emptied only for the empty sum.
    for (int i = next + 1; i <= NMax; ++i) {
        if (g->Cells(1, i + 1).isEmpty())
            break;
        write(1, i + 1, QString());
        if (i > 0)
            write(2, i + 1, QString());
    }
    // Esc brings back what the current cell showed when it was selected; when the program has put
    // other coefficients there since, that is what it shows now.
    if (currentRewritten)
        Editor.InitialCellText = g->Cells(currentCol, currentRow);
}

void TFormMain::ApplyLowerBoundRule() { SpinEditMaxHarmonic->setMinimum(Coefficients.A[0] != 0 ? -1 : 0); }

void TFormMain::StringGridCoefficientsOnEnter() {}

void TFormMain::StringGridCoefficientsOnExit() {
    TStringGridCoefficients *g = StringGridCoefficients;
    if (Coefficients.FourierCoefficientSetIsUserDefined && g->Row() - 1 <= Coefficients.N)
        CommitStringGridCoefficientsCell();
    Editor.HarmonicsColRowValid = false;
}

void TFormMain::StringGridCoefficientsOnSelectCell(int aCol, int aRow, bool &canSelect) {
    if (!MainWindow.ApplicationInitialized)
        return;
    canSelect = !(aRow == 1 && aCol == 2) && aRow <= Coefficients.N + 1;
    if (canSelect) {
        Editor.InitialCellText = StringGridCoefficients->Cells(aCol, aRow);
        Editor.HarmonicsCol = aCol;
        Editor.HarmonicsRow = aRow;
    }
    Editor.HarmonicsColRowValid = canSelect;
    if (canSelect)
        DrawGraph();
}

void TFormMain::StringGridCoefficientsOnMouseDown(bool &abort) {
    if (Coefficients.FourierCoefficientSetIsUserDefined && !CommitStringGridCoefficientsCell())
        abort = true;
}

void TFormMain::StringGridCoefficientsOnKeyDown(int &key, Qt::KeyboardModifiers) {
    if (!Coefficients.FourierCoefficientSetIsUserDefined)
        return;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!CommitStringGridCoefficientsCell())
            key = 0;
        break;
    default: break;
    }
}

void TFormMain::StringGridCoefficientsOnKeyPress(QChar &key) {
    auto &c = Coefficients;
    TStringGridCoefficients *g = StringGridCoefficients;
    const QChar separator = MainWindow.MyFormatSettings.DecimalSeparator;
    auto refuse = [&key] {
        Platform::MessageBeep(Platform::TBeepKind::Default);
        key = QChar();
    };

    if (!c.FourierCoefficientSetIsUserDefined) {
        if (key.unicode() != 3)
            refuse();
        return;
    }
    key = WithLocaleDecimalSeparator(key, separator);
    if (!NumberFieldTakesCharacter(TNumberField::CoefficientGrid, key, separator)) {
        refuse();
        return;
    }
    const int col = g->Col();
    const int row = g->Row();
    const int i = row - 1;
    const QString text = g->Cells(col, row);
    if (key == separator && text.contains(separator)) {
        refuse();
        return;
    }
    Editor.LastCellText = text;

    if (key == QChar(CR)) {
        if (i <= c.N) {
            if (CellTextIsValid(col, row) && !UpdateFourierCoefficients(col, row)) {
                key = QChar();
                return;
            }
            if (row == TStringGridCoefficients::RowCount - 1)
                Platform::MessageBeep(Platform::TBeepKind::Default);
            else
                g->SetRow(row + 1);
            key = QChar();
            RecalculateAndDrawGraph(TRecalculation::Series);
        }
    } else if (key == QChar(ESC)) {
        if (i <= c.N)
            g->SetCells(col, row, Editor.InitialCellText);
    } else if (key == u'+' || key == u'-') {
        // Where the sign stands is left to the key-up check.
        if (text.contains(u'+') || text.contains(u'-')) {
            refuse();
            return;
        }
    }
    ApplyLowerBoundRule();
}

void TFormMain::StringGridCoefficientsOnKeyUp() {
    if (!Coefficients.FourierCoefficientSetIsUserDefined)
        return;
    TStringGridCoefficients *g = StringGridCoefficients;
    const int col = g->Col();
    const int row = g->Row();
    QString text = g->Cells(col, row).trimmed();
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    // A lone sign and the empty text occur while a number is being typed.
    if (text.isEmpty() || text == u"+" || text == u"-")
        return;
    if (!NumberTextIsValid(text)) {
        Platform::MessageBeep(Platform::TBeepKind::Default);
        g->SetCells(col, row, Editor.LastCellText);
    }
}

void TFormMain::StringGridCoefficientsMouseOnMove(int x, int y) {
    TStringGridCoefficients *g = StringGridCoefficients;
    int col = 0;
    int row = 0;
    g->MouseToCell(QPoint(x, y), col, row);
    if (row != 0 || col < 1) {
        g->SetShowHint(false);
        Editor.LastMouseCol = 0;
        return;
    }
    if (col != Editor.LastMouseCol) {
        g->SetHint(StringGridCoefficientsHeaderColHint[col][Language]);
        g->SetShowHint(true);
    }
    Editor.LastMouseCol = col;
}

void TFormMain::SelectHarmonicCell(int col, int row) {
    bool abort = false;
    StringGridCoefficientsOnMouseDown(abort);
    if (abort)
        return;
    TStringGridCoefficients *g = StringGridCoefficients;
    bool canSelect = true;
    StringGridCoefficientsOnSelectCell(col, row, canSelect);
    if (canSelect && (g->Col() != col || g->Row() != row))
        g->setCurrentIndex(g->model()->index(row - 1, col - 1));
}
