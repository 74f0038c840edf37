// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the main window by keyboard alone: the graph takes the focus in the tab order and shows
// it with a frame (over the picture, not in it); the menu key and Shift+F10 open the graph menu at the
// graph; every item of that menu is chosen with the arrow keys and Enter; inside the grid Tab keeps its
// meaning and Ctrl+Tab, Ctrl+Shift+Tab leave the grid forward and back.
#include "windowsupport.h"

#include "unitanalysis/engine/analysisstate.h"
#include "unitfunction/window/drawmode.h"
#include "unitmain/engine/graph.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using WindowSupport::TWindowFixture;

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture.Start();
        // On the offscreen screen, where a menu opens where it is asked to.
        form().move(0, 0);
        QCoreApplication::processEvents();
    }
    void cleanup() { fixture.Stop(); }

    void graphTakesTheFocusWithAFrame();
    void keysOpenTheGraphMenuAtTheGraph_data();
    void keysOpenTheGraphMenuAtTheGraph();
    void everyGraphMenuItemByKeyboard();
    void ctrlTabLeavesTheGrid_data();
    void ctrlTabLeavesTheGrid();

private:
    TFormMain &form() { return *fixture.FormMain; }
    // The focus on the graph, as Ctrl+Tab brings it there from the grid.
    void FocusGraph() {
        form().StringGridCoefficients->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form().StringGridCoefficients->Editor()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form().ImageGraph));
    }
    QMenu *OpenMenuWithMenuKey() {
        FocusGraph();
        QTest::keyClick(form().ImageGraph, Qt::Key_Menu);
        QMenu *menu = form().PopupMenuGraph;
        if (!QTest::qWaitForWindowExposed(menu))
            return nullptr;
        return menu;
    }
    TWindowFixture fixture;
};

// Tab reaches the graph after the grid, the graph shows the focus with a frame of the highlight colour
// over its picture, the picture itself (what is copied and saved) keeps none, and Tab goes on.
void TestKeyboard::graphTakesTheFocusWithAFrame() {
    TFormMain &f = form();
    QCOMPARE(f.ImageGraph->focusPolicy(), Qt::TabFocus); // a click on the graph leaves the focus where it is
    const QImage unfocused = f.ImageGraph->grab().toImage();
    FocusGraph();
    const QImage focused = f.ImageGraph->grab().toImage();
    const QRgb highlight = f.ImageGraph->palette().color(QPalette::Highlight).rgb();
    for (const QPoint corner : {QPoint(1, 1), QPoint(focused.width() - 2, focused.height() - 2),
                                QPoint(focused.width() / 2, 1), QPoint(1, focused.height() / 2)})
        QCOMPARE(focused.pixel(corner), highlight);
    QVERIFY(unfocused.pixel(1, 1) != highlight);
    QCOMPARE(focused.pixel(focused.width() / 2, focused.height() / 2),
             unfocused.pixel(unfocused.width() / 2, unfocused.height() / 2));
    QVERIFY(GraphBitmap.pixel(1, 1) != highlight);
    QTest::keyClick(f.ImageGraph, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.EditForeFactor));
    QTest::keyClick(f.EditForeFactor, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.ImageGraph));
}

void TestKeyboard::keysOpenTheGraphMenuAtTheGraph_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

// The menu opens at the graph's top left, inside its graph area, and Esc closes it again.
void TestKeyboard::keysOpenTheGraphMenuAtTheGraph() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FocusGraph();
    QMenu *menu = form().PopupMenuGraph;
    QTest::keyClick(form().ImageGraph, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const TGraphPlacement placement = LastGraphPlacement();
    QCOMPARE(menu->pos(), form().ImageGraph->mapToGlobal(QPoint(placement.Left + 20, placement.Top + 20)));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    // F10 alone is no key of the graph.
    QTest::keyClick(form().ImageGraph, Qt::Key_F10);
    QVERIFY(!menu->isVisible());
}

// Each item of the graph menu, the other modules' included, opened by the menu key, reached with the
// arrow keys and chosen with Enter, does what its click does.
void TestKeyboard::everyGraphMenuItemByKeyboard() {
    TFormMain &f = form();
    // Dialogs that an item opens are answered at once: file dialogs through the recorder (cancelled), the
    // formula dialog and the analysis window closed as soon as they are up.
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, this, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start();
    const QList<QAction *> items = f.PopupMenuGraph->actions();
    int chosen = 0;
    for (QAction *item : items) {
        if (item->isSeparator())
            continue;
        // Each from the designed start: the full period, so that the drawing may be chosen too.
        f.PopupMenuItemXzoomFactor[1]->trigger();
        QApplication::setActiveWindow(&f);
        QMenu *menu = OpenMenuWithMenuKey();
        QVERIFY(menu);
        QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        const QSignalSpy triggered(item, &QAction::triggered);
        const bool checked = item->isChecked();
        for (int step = 0; step < items.size() && menu->activeAction() != item; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY2(menu->activeAction() == item, qPrintable(item->text()));
        if (QMenu *submenu = item->menu()) {
            // An item with a menu of its own (what the speaker plays): Enter opens it, and its items
            // are reached as the graph menu's; Esc goes back.
            QTest::keyClick(menu, Qt::Key_Return);
            QTRY_VERIFY2(submenu->isVisible(), qPrintable(item->text()));
            QTest::keyClick(submenu, Qt::Key_Down);
            QVERIFY2(submenu->activeAction() != nullptr, qPrintable(item->text()));
            QTest::keyClick(submenu, Qt::Key_Escape);
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!f.PopupMenuGraph->isVisible());
            ++chosen;
            continue;
        }
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY2(triggered.count() == 1, qPrintable(item->text()));
        ++chosen;
        // A switch changed its mark; it is put back for the items after it (one greys another).
        if (item->isCheckable() && item->actionGroup() == nullptr) {
            QCOMPARE(item->isChecked(), !checked);
            item->trigger();
        }
        if (auto *layer = f.ImageGraph->findChild<TFunctionDrawMode *>()) // the drawing mode began
            QTest::keyClick(layer, Qt::Key_Escape);
        if (FormAnalysis && FormAnalysis->isVisible())
            FormAnalysis->close();
        QTRY_VERIFY(!f.PopupMenuGraph->isVisible());
    }
    QVERIFY(chosen >= 20);
    // What some of them did: the copy reached the clipboard, the last zoom item the step, a view switch
    // its flag.
    QCOMPARE(fixture.Recorder.ClipboardImages.size(), 1);
    QVERIFY(fixture.Recorder.FileDialogs.size() >= 2);
    QCOMPARE(View.XZoomFactorIndex, 1);
    QVERIFY(View.ShowFunctionFlag); // switched off by its item, and on again
}

void TestKeyboard::ctrlTabLeavesTheGrid_data() {
    QTest::addColumn<bool>("userDefined");
    QTest::newRow("preset") << false;
    QTest::newRow("user-defined, a value being typed") << true;
}

// Tab walks the cells as designed; Ctrl+Tab leaves the grid for the graph, Ctrl+Shift+Tab for the control
// before the grid, and a value being typed is taken as leaving the grid takes it.
void TestKeyboard::ctrlTabLeavesTheGrid() {
    QFETCH(bool, userDefined);
    TFormMain &f = form();
    if (userDefined)
        f.SpeedButtonUserFunction->click();
    f.StringGridCoefficients->setFocus(Qt::TabFocusReason);
    f.SelectHarmonicCell(1, 2);
    QLineEdit *editor = f.StringGridCoefficients->Editor();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(f.StringGridCoefficients->Col(), 2); // b[1]: Tab keeps its meaning
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor));
    if (userDefined) {
        editor->selectAll();
        QTest::keyClicks(editor, "0.5");
    }
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.ImageGraph));
    if (userDefined)
        QCOMPARE(Coefficients.B[1], 0.5);
    f.StringGridCoefficients->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor));
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget *before = QApplication::focusWidget();
    QVERIFY(before && before != editor && !f.StringGridCoefficients->isAncestorOf(before));
    // The grid is the window's first stop: back from it is the last, and Tab from there is the grid.
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(QApplication::focusWidget() == editor);
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
