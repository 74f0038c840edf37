// SPDX-License-Identifier: GPL-3.0-or-later
// TFormFunction is the function dialog, " Sinuflex - Function f(x)": one line "f(x) =" for a formula in
// x over one period, the period it is read on ([0, 2π) as designed, or the textbooks' [−π, π), the graph
// then centred on 0), a line naming what may be used, a line for messages, OK and Cancel. While
// the user types, every valid formula shows at once in the main window as the user-defined set (f and
// its partial sum); an invalid one leaves the last valid picture and says what is wrong and where. OK
// keeps the set made from the formula; Cancel (Esc, the close button) brings back everything as it was
// before the dialog. The main window's graph menu opens it, modal, in the program's language.
#pragma once

#include "unitfunction/window/functionpreview.h"
#include "unitfunction/engine/userfunction.h"

#include <QDialog>

#include <optional>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormMain;

class TFormFunction : public QDialog {
    Q_OBJECT
public:
    explicit TFormFunction(TFormMain &formMain);

    QLabel *LabelFormula = nullptr;
    QLineEdit *EditFormula = nullptr;
    QLabel *LabelInterval = nullptr;
    QRadioButton *RadioButtonZeroToTwoPi = nullptr;
    QRadioButton *RadioButtonMinusPiToPi = nullptr;
    QButtonGroup *RadioGroupInterval = nullptr;
    QLabel *LabelNames = nullptr;
    QLabel *LabelError = nullptr;
    QPushButton *BitBtnOk = nullptr;
    QPushButton *BitBtnCancel = nullptr;

    // Reads the formula as typed: a valid one is shown at once, an invalid one only named.
    void EditFormulaOnChange();
    // The period changed: the formula is read on the new one, as when it is typed.
    void RadioGroupIntervalOnClick();
    // The period the formula is read on, as the dialog shows it.
    TPeriodInterval Interval() const;

protected:
    void done(int result) override;

private:
    TFormMain &FormMain;
    const TFormulaNotation Notation;
    const TUserSetSnapshot Before;
    // The function of the formula in the field while it is valid.
    std::optional<TUserFunction> Current;
    bool Previewed = false;
    // Sets the message line and the OK button from what the field holds.
    void ShowOutcome(const std::variant<TUserFunction, TFormulaError> &outcome);
    void ShowIntervalInName();
};

// The formula the user-defined set comes from, in the user's notation, for the dialog to start with;
// empty when the set comes from anything else.
QString FormulaToEdit();

// The start step of the module's windows, after its computation's (InitializeFunctionModule): its two
// items of the main window's graph menu, after those of the designed menu: "Function from formula ..." opens the dialog,
// "Draw function with the mouse" (at zoom step 1 only) starts the drawing mode (drawmode.h).
void InitializeFunctionWindows();
void PopupMenuItemFunctionFromFormulaOnClick(TFormMain &form);
void PopupMenuItemDrawFunctionOnClick(TFormMain &form);
// The two items in a main window.
QAction *PopupMenuItemFunctionFromFormula(const TFormMain &form);
QAction *PopupMenuItemDrawFunction(const TFormMain &form);
