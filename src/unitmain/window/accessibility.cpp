// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interface of the widgets given a role of their own, and the factory that hands it out.
#include "unitmain/window/accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace {
// Dynamic properties that mark the widgets: the role, and whether they are read at all.
constexpr const char *RoleProperty = "sinuflexAccessibleRole";
constexpr const char *HiddenProperty = "sinuflexHiddenFromScreenReaders";

class TRoleAccessible final : public QAccessibleWidget {
public:
    TRoleAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                return label->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget()->property(HiddenProperty).toBool())
            state.invisible = true;
        return state;
    }
};

QAccessibleInterface *RoleFactory(const QString &, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new TRoleAccessible(widget, QAccessible::Role(role.toInt()));
}

// The factory once, and an interface made for the widget before it was marked forgotten, so that the
// next one asked for comes from the factory.
void Mark(QWidget *widget, const char *property, const QVariant &value) {
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(property, value);
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        if (!dynamic_cast<TRoleAccessible *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
} // namespace

void SetAccessibleRole(QWidget *widget, QAccessible::Role role) { Mark(widget, RoleProperty, int(role)); }

void HideFromScreenReaders(QWidget *widget) {
    Mark(widget, HiddenProperty, true);
    if (!widget->property(RoleProperty).isValid())
        Mark(widget, RoleProperty, int(QAccessible::StaticText));
}
