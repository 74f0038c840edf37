// SPDX-License-Identifier: GPL-3.0-or-later
// The places where the program's other modules attach to the main window: items of its graph menu and of
// the speaker button's menu, keys of its key preview, the command of its settings button and the curves
// whose looks the settings dialog offers beside the designed ones. A module registers them in its start step,
// before any main window exists; every main window then puts in place what was registered, in the order
// of registration. The main window names none of these modules. What a module needs to hear comes through
// the main module's notices (unitmain/engine/mainnotices.h), its settings sections through the settings
// file's (unitmain/engine/files.h), its start values through RegisterResetStep.
#pragma once

#include "StdUnits/UnitLanguage/unitlanguage.h"
#include "unitmain/engine/state.h"

#include <QKeySequence>

#include <vector>

class QAction;
class TFormMain;

// An item of the graph menu, after the designed items and a separator of their own.
struct TGraphMenuItem {
    // Applied with the window's language; null makes the item a separator.
    const TMultilingualString *Caption = nullptr;
    // A check item's mark when the window is made, which the settings have given by then; null for a
    // plain command.
    bool (*StartChecked)() = nullptr;
    // Whether the item can be chosen, asked each time the menu opens; null: always. A greyed check item
    // keeps its mark.
    bool (*Enabled)() = nullptr;
    // A key only named beside the caption; the module handles the key itself (TWindowKey).
    QKeySequence Shortcut;
    // The item was chosen; a check item has changed its mark first.
    void (*Triggered)(TFormMain &form, QAction &item) = nullptr;
    // A check item's mark, asked each time the menu opens, for a mark that other places change too;
    // null: the mark only changes when the item is chosen.
    bool (*Checked)() = nullptr;
};

// Returns the item's number, by which TFormMain::AttachedGraphMenuItem finds it in a window.
int AttachGraphMenuItem(const TGraphMenuItem &item);
const std::vector<TGraphMenuItem> &AttachedGraphMenuItems();

// The menu of the speaker button, which opens when the button is held down or right-clicked, or
// from the graph menu, whose last item it is (a submenu with the title given): its items, in the order
// of registration, made like those of the graph menu. Without items the button has no menu.
int AttachSpeakerMenuItem(const TGraphMenuItem &item);
const std::vector<TGraphMenuItem> &AttachedSpeakerMenuItems();
void AttachSpeakerMenuTitle(const TMultilingualString *title, const TMultilingualString *hint);
const TMultilingualString *AttachedSpeakerMenuTitle();
const TMultilingualString *AttachedSpeakerMenuHint();

// A key of the main window: its key preview hands it to the module after the designed keys, and
// consumes it.
struct TWindowKey {
    int Key = 0;
    // Exactly these of Shift, Ctrl, Alt and Meta are held.
    Qt::KeyboardModifiers Modifiers;
    void (*Pressed)(TFormMain &form) = nullptr;
    // Whether the key is the module's now (Space while something runs); null: always. A key that is
    // not goes on to the focused control.
    bool (*Active)() = nullptr;
};

void AttachWindowKey(const TWindowKey &key);
const std::vector<TWindowKey> &AttachedWindowKeys();

// What the settings button does: open the settings dialog and apply what it staged. Without it the
// button does nothing.
using TSettingsCommand = void (*)(TFormMain &form);
void AttachSettingsCommand(TSettingsCommand command);
TSettingsCommand AttachedSettingsCommand();

// A curve a module draws over the graph (the error curve): the settings dialog offers its width and its
// colour in rows after the designed curves', stages them as it stages those, and OK writes them into
// the module's variables, which the module keeps in its own settings section.
struct TCurveSetting {
    // The rows' caption, applied with the dialog's language.
    const TMultilingualString *Caption = nullptr;
    // The colour dialog's title, German in both languages as the designed curves' titles.
    const char *ColorDialogTitle = nullptr;
    TColor *Color = nullptr;
    int *Width = nullptr; // MinLineWidth..MaxCurveWidth, as the designed curves
};
void AttachCurveSetting(const TCurveSetting &setting);
const std::vector<TCurveSetting> &AttachedCurveSettings();
