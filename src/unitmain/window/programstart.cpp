// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start before its first window, in the modules' order.
#include "unitmain/window/programstart.h"

#include "unitanalysis/engine/analysisextension.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "unitmain/window/programstyle.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"
#include "StdUnits/UnitRunUtils/unitrunutils.h"

bool StartModules() {
    // How the desktop names, groups and shows the program.
    Platform::SetDesktopIdentity(ApplicationTitle[English], QString::fromLatin1(ManufacturerName));

    // The start-up guard comes first of the program's own modules, once a message box can be shown. A
    // refused user language ends the program here: no window exists yet and no setting has been read.
    UnitRunUtils::InitializeRunUtilsModule([](const QString &text, const QString &caption) {
        Platform::ShowMessageBox(text, caption, QMessageBox::Critical);
    });
    if (UnitRunUtils::UserLanguageIsAmongUnwantedUserLanguages)
        return false;

    InitializeLanguageModule();
    InitializeMainModule();
    InitializeAnalysisModule();

    // The look every window shares: the toolkit style with the hints' timing.
    SetProgramStyle();
    return true;
}
