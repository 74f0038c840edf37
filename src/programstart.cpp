// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start before its first window, in the modules' order.
#include "programstart.h"

#include "StdUnits/UnitLanguage/unitlanguage.h"
#include "StdUnits/UnitRunUtils/unitrunutils.h"
#include "platform/desktop.h"
#include "platform/fonts.h"
#include "platform/ui.h"
#include "unitanalysis/engine/analysisextension.h"
#include "unitanalysis/window/unitanalysis.h"
#include "unitdebug/window/unitdebug.h"
#include "unitfunction/engine/functionsettings.h"
#include "unitfunction/window/unitfunction.h"
#include "unithearing/engine/hearingextension.h"
#include "unithearing/window/unithearing.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "unitmain/window/programstyle.h"
#include "unitsettings/window/unitsettings.h"

bool StartModules() {
    // How the desktop names, groups and shows the program, and the fonts it asks for by name.
    Platform::SetDesktopIdentity(ApplicationTitle[English], QString::fromLatin1(ManufacturerName));
    Platform::InstallProgramFonts();

    // The start-up guard comes first of the program's own modules, once a message box can be shown. A
    // refused user language ends the program here: no window exists yet and no setting has been read.
    UnitRunUtils::InitializeRunUtilsModule([](const QString &text, const QString &caption) {
        Platform::ShowMessageBox(text, caption, QMessageBox::Critical);
    });
    if (UnitRunUtils::UserLanguageIsAmongUnwantedUserLanguages)
        return false;

    InitializeLanguageModule();
    InitializeModules();

    // The look every window shares: the toolkit style with the hints' timing.
    SetProgramStyle();
    return true;
}

// The computation of every module before the windows: the order of the computations' start steps is that
// of their sections in a new settings file, the order of the windows' that of their graph menu items.
void InitializeModules() {
    InitializeDebugModule();
    InitializeSettingsModule();
    InitializeMainModule();
    InitializeAnalysisModule();
    InitializeFunctionModule();
    InitializeHearingModule();
    InitializeFunctionWindows();
    InitializeAnalysisWindows();
    InitializeHearingWindows();
}
