// The main window's texts in the current language.
#include "mainwindow.h"

#include "coefficients.h"
#include "state.h"

void TFormMain::ChangeLanguage(TLanguage language) {
    (void)language;
    WindowTitleChanged(MainWindowTitle(Coefficients.FourierCoefficientSet));
}
