// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style: Qt's own style for the platform, with the hint timing of the program.
#include "unitmain/window/programstyle.h"

#include <QApplication>
#include <QProxyStyle>

namespace {
class THintTimingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 50;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void SetProgramStyle() {
    if (!dynamic_cast<THintTimingStyle *>(QApplication::style()))
        QApplication::setStyle(new THintTimingStyle);
}
