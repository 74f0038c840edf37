// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the program's own widgets where Qt's defaults say too little or the
// wrong thing: a role of their own (the graph is an image, the analysis window a window, the formula's
// message line an alert whose name is its message) and a widget that is only part of another's name
// (the "max" below the "i" of i max). Every window of the program uses these; each is set once, right
// after the widget is made.
#pragma once

#include <QAccessible>

class QWidget;

// The widget reads with that role. Its name and description are its accessible name and description;
// a label without an accessible name is named by its text.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);

// The widget is not read on its own: a screen reader skips it, as it skips what is not shown.
void HideFromScreenReaders(QWidget *widget);
