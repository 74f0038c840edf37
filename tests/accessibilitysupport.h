// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the tests of what a screen reader is told: Qt's accessibility switched on as a screen
// reader's arrival switches it on (the offscreen platform has no bridge of its own that would), and a
// recorder of every event Qt announces to screen readers, with the object's name and description as
// they were at that moment. The tests that include this link Qt's private Gui headers.
#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>

namespace AccessibilitySupport {

struct TEventRecord {
    const QObject *Object = nullptr;
    QAccessible::Event Type = QAccessible::InvalidEvent;
    QString Name;
    QString Description;
};

class TAccessibilityRecorder {
public:
    TAccessibilityRecorder() {
        QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (accessibility)
            accessibility->setActive(true);
        Recorder() = this;
        QAccessible::installUpdateHandler(&Record);
    }
    ~TAccessibilityRecorder() {
        QAccessible::installUpdateHandler(nullptr);
        Recorder() = nullptr;
    }
    TAccessibilityRecorder(const TAccessibilityRecorder &) = delete;
    TAccessibilityRecorder &operator=(const TAccessibilityRecorder &) = delete;

    static bool Active() { return QAccessible::isActive(); }

    // The events of one object, of one kind.
    QList<TEventRecord> Of(const QObject *object, QAccessible::Event type) const {
        QList<TEventRecord> found;
        for (const TEventRecord &event : Events)
            if (event.Object == object && event.Type == type)
                found << event;
        return found;
    }
    void Clear() { Events.clear(); }

    QList<TEventRecord> Events;

private:
    static TAccessibilityRecorder *&Recorder() {
        static TAccessibilityRecorder *recorder = nullptr;
        return recorder;
    }
    static void Record(QAccessibleEvent *event) {
        TAccessibilityRecorder *recorder = Recorder();
        if (!recorder)
            return;
        TEventRecord record{event->object(), event->type(), {}, {}};
        if (event->type() != QAccessible::ObjectDestroyed) {
            if (QAccessibleInterface *iface = event->accessibleInterface(); iface && iface->isValid()) {
                record.Name = iface->text(QAccessible::Name);
                record.Description = iface->text(QAccessible::Description);
            }
        }
        recorder->Events << record;
    }
};

// What a screen reader reads of a widget: its accessible interface's name, description and role.
inline QAccessibleInterface *Interface(QObject *object) { return QAccessible::queryAccessibleInterface(object); }
inline QString NameOf(QObject *object) { return Interface(object)->text(QAccessible::Name); }
inline QString DescriptionOf(QObject *object) { return Interface(object)->text(QAccessible::Description); }
inline QAccessible::Role RoleOf(QObject *object) { return Interface(object)->role(); }

} // namespace AccessibilitySupport
