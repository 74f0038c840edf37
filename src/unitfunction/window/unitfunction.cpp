// SPDX-License-Identifier: GPL-3.0-or-later
// The function dialog.
#include "unitfunction/window/unitfunction.h"

#include "unitfunction/engine/functiontexts.h"
#include "unitmain/window/accessibility.h"
#include "unitmain/window/mainwindow.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QString FormulaToEdit() {
    const QString kept = UserDefinedSetFormula();
    return FormulaInNotation(kept, TFormulaNotation::DecimalPoint, UserFormulaNotation());
}

TFormFunction::TFormFunction(TFormMain &formMain)
    : QDialog(&formMain), FormMain(formMain), Notation(UserFormulaNotation()) {
    const TLanguage L = Language;
    setWindowTitle(u' ' + ApplicationTitle[L] + QStringLiteral(" - ") + FormFunctionCaption[L]);
    setModal(true);

    LabelFormula = new QLabel(LabelFormulaCaption[L], this);
    EditFormula = new QLineEdit(this);
    LabelFormula->setBuddy(EditFormula);
    // The period: the one the set's formula was read on, else the designed one.
    LabelInterval = new QLabel(LabelFormulaIntervalCaption[L], this);
    RadioButtonZeroToTwoPi = new QRadioButton(RadioButtonIntervalZeroToTwoPiCaption[L], this);
    RadioButtonMinusPiToPi = new QRadioButton(RadioButtonIntervalMinusPiToPiCaption[L], this);
    RadioGroupInterval = new QButtonGroup(this);
    RadioGroupInterval->addButton(RadioButtonZeroToTwoPi, int(TPeriodInterval::ZeroToTwoPi));
    RadioGroupInterval->addButton(RadioButtonMinusPiToPi, int(TPeriodInterval::MinusPiToPi));
    (UserDefinedSetInterval() == TPeriodInterval::MinusPiToPi ? RadioButtonMinusPiToPi : RadioButtonZeroToTwoPi)
        ->setChecked(true);
    for (QRadioButton *choice : {RadioButtonZeroToTwoPi, RadioButtonMinusPiToPi})
        choice->setAccessibleName(LabelFormulaIntervalCaption[L].chopped(1) + u' ' + choice->text());
    ShowIntervalInName();
    LabelNames = new QLabel(FormulaNamesText(L, Notation), this);
    LabelNames->setWordWrap(true);
    EditFormula->setAccessibleDescription(LabelNames->text());
    // The message line reads as an alert whose name is the message: a screen reader says it as it
    // appears (shown) and as it changes. Hidden while there is none, its room kept.
    LabelError = new QLabel(this);
    SetAccessibleRole(LabelError, QAccessible::AlertMessage);
    LabelError->setAccessibleDescription(LabelFormulaErrorAccessibleName[L]);
    LabelError->setWordWrap(true);
    LabelError->setTextFormat(Qt::PlainText);
    QSizePolicy errorPolicy = LabelError->sizePolicy();
    errorPolicy.setRetainSizeWhenHidden(true);
    LabelError->setSizePolicy(errorPolicy);
    LabelError->hide();
    QPalette errorPalette = LabelError->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    LabelError->setPalette(errorPalette);
    // One line's height also while there is no message, so that the dialog does not jump.
    LabelError->setMinimumHeight(LabelError->fontMetrics().height());

    BitBtnOk = new QPushButton(ButtonOkCaption[L], this);
    BitBtnCancel = new QPushButton(ButtonCancelCaption[L], this);
    BitBtnOk->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(LabelFormula, 0, 0);
    grid->addWidget(EditFormula, 0, 1);
    auto *interval = new QHBoxLayout;
    interval->addWidget(RadioButtonZeroToTwoPi);
    interval->addSpacing(12);
    interval->addWidget(RadioButtonMinusPiToPi);
    interval->addStretch(1);
    grid->addWidget(LabelInterval, 1, 0);
    grid->addLayout(interval, 1, 1);
    grid->addWidget(LabelNames, 2, 1);
    grid->addWidget(LabelError, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(560);

    // The formula the set comes from is the one to start with; it is shown again only when changed or
    // taken with OK.
    const QString start = FormulaToEdit();
    EditFormula->setText(start);
    if (start.isEmpty())
        BitBtnOk->setEnabled(false);
    else
        ShowOutcome(MakeFormulaFunction(start, Notation, Interval()));

    connect(EditFormula, &QLineEdit::textChanged, this, &TFormFunction::EditFormulaOnChange);
    connect(RadioGroupInterval, &QButtonGroup::idClicked, this, &TFormFunction::RadioGroupIntervalOnClick);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormFunction::ShowOutcome(const std::variant<TUserFunction, TFormulaError> &outcome) {
    if (const auto *error = std::get_if<TFormulaError>(&outcome)) {
        Current.reset();
        LabelError->setText(FormulaErrorText(*error, Language, MainWindow.MyFormatSettings.DecimalSeparator));
        LabelError->show();
        BitBtnOk->setEnabled(false);
        return;
    }
    Current = std::get<TUserFunction>(outcome);
    LabelError->hide();
    LabelError->clear();
    BitBtnOk->setEnabled(true);
}

TPeriodInterval TFormFunction::Interval() const {
    return RadioButtonMinusPiToPi->isChecked() ? TPeriodInterval::MinusPiToPi : TPeriodInterval::ZeroToTwoPi;
}

// The field says over which period the formula is read.
void TFormFunction::ShowIntervalInName() {
    const TLanguage L = Language;
    EditFormula->setAccessibleName(Interval() == TPeriodInterval::MinusPiToPi ? EditFormulaCentredAccessibleName[L]
                                                                               : EditFormulaAccessibleName[L]);
}

void TFormFunction::RadioGroupIntervalOnClick() {
    ShowIntervalInName();
    if (!EditFormula->text().trimmed().isEmpty())
        EditFormulaOnChange();
}

void TFormFunction::EditFormulaOnChange() {
    ShowOutcome(MakeFormulaFunction(EditFormula->text(), Notation, Interval()));
    if (Current) {
        ShowUserFunction(FormMain, *Current);
        Previewed = true;
    }
}

void TFormFunction::done(int result) {
    if (result == QDialog::Accepted) {
        // OK is offered only for a valid formula; Enter on an invalid one does nothing.
        if (!Current)
            return;
        // Every change was shown as it came; a formula taken as the dialog started is shown now.
        if (!Previewed)
            ShowUserFunction(FormMain, *Current);
    } else if (Previewed) {
        Before.Restore(FormMain);
    }
    QDialog::done(result);
}
