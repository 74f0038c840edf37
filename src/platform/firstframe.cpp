// SPDX-License-Identifier: GPL-3.0-or-later
// After the first frame, on the desktops.
#include "platform/firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace Platform {

namespace {

// Watches every event until the first update request of a window; a window paints and shows its frame
// while it handles that request, and the zero timer runs once that is done. It goes after the work.
class TAfterFirstFrame final : public QObject {
public:
    explicit TAfterFirstFrame(std::function<void()> work)
        : QObject(QCoreApplication::instance()), Work(std::move(work)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (event->type() == QEvent::UpdateRequest && widget && widget->isWindow() && !Scheduled) {
            Scheduled = true;
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                Work();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> Work;
    bool Scheduled = false;
};

} // namespace

void RunAfterFirstFrame(std::function<void()> work) { new TAfterFirstFrame(std::move(work)); }

} // namespace Platform
