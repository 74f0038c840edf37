// SPDX-License-Identifier: GPL-3.0-or-later
// The character that a key press types.
#include "unitmain/engine/typedcharacter.h"

#include "unitmain/engine/state.h"

#include <QKeyEvent>

QChar TypedCharacter(const QKeyEvent *event, bool tabTypes) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    // Ctrl with Alt is AltGr on some keyboards: it types the key's text, which the fields then judge.
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(CR);
    case Qt::Key_Escape: return QChar(ESC);
    case Qt::Key_Backspace: return control ? QChar(0x7F) : QChar(BS);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return tabTypes ? QChar(TAB) : QChar();
    default: break;
    }
    if (control)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? QChar(key - Qt::Key_A + 1) : QChar();
    const QString text = event->text();
    return !text.isEmpty() && text[0].isPrint() ? text[0] : QChar();
}
