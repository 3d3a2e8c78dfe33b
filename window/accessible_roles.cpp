#include "accessible_roles.h"

#include "main_window.h"
#include "message_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

namespace quorvex {

namespace {

// Notification, not alert, for what appears without taking the focus: Orca speaks an object of
// role notification, with its name and the labels inside it, as soon as it becomes showing; an
// alert that is no window of its own is presented only once it holds the focus, and showing a
// panel must not move the focus. Other AT-SPI readers and the other platforms' bridges map the
// role to their own "notification" or "status" kinds, which they read the same way.
constexpr QAccessible::Role shown_message = QAccessible::Notification;

QAccessible::Role role_of_frame(const QString& name) {
    if (name == QLatin1String("Frame1")) {
        return QAccessible::Pane;
    }
    if (name == QLatin1String("SSPanel1") || name == QLatin1String("SSPanel2") ||
        name == QLatin1String("SSPanel3")) {
        return shown_message;
    }
    return QAccessible::NoRole;
}

QAccessibleInterface* form_roles(const QString& class_name, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (class_name == QLatin1String("QFrame")) {
        const QAccessible::Role role = role_of_frame(widget->objectName());
        return role == QAccessible::NoRole ? nullptr : new QAccessibleWidget(widget, role);
    }
    // A plain top-level QWidget reaches the bus as a filler; the window is a window.
    if (class_name == QLatin1String(MainWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (class_name == QLatin1String(MessageAnnouncer::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, shown_message);
    }
    return nullptr;
}

} // namespace

void install_accessible_roles() {
    // Factories installed later are asked first, so this one comes before Qt's own.
    QAccessible::installFactory(form_roles);
}

} // namespace quorvex
