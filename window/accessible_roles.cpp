// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "accessible_roles.h"

#include "widget_table.h"

#include "message_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace quorvex {

namespace {

// Notification, not alert, for what appears without taking the focus: Orca speaks an object of
// role notification, with its name and the labels inside it, as soon as it becomes showing; an
// alert that is no window of its own is presented only once it holds the focus, and showing a
// panel must not move the focus. Other AT-SPI readers and the other platforms' bridges map the
// role to their own "notification" or "status" kinds, which they read the same way.
constexpr QAccessible::Role shown_message = QAccessible::Notification;

// The hint line: a status bar whose name and text are what it shows. Qt's own label interface
// offers no text interface here, so a reader asking for the line's text got nothing.
class HintLineAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HintLineAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StatusBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? shown() : QAccessibleWidget::text(kind);
    }

    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int offset) const override {
        const QLabel* label = static_cast<const QLabel*>(widget());
        const QString before = shown().left(offset);
        const QFontMetrics metrics = label->fontMetrics();
        const QRect inside = label->contentsRect();
        return {label->mapToGlobal(
                    QPoint(inside.left() + metrics.horizontalAdvance(before), inside.top())),
                QSize(metrics.horizontalAdvance(shown().mid(offset, 1)), metrics.height())};
    }
    // Nothing to select or to move a caret in: the line is read, not edited.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* form_roles(const QString& class_name, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    const QByteArray name = widget->objectName().toLatin1();
    if (const WidgetRow* row = find_widget_row(std::string_view(name.constData(), name.size()))) {
        switch (row->role) {
        case AccessibleRole::toolkit:
            return nullptr;
        case AccessibleRole::pane:
            return new QAccessibleWidget(widget, QAccessible::Pane);
        case AccessibleRole::notification:
            return new QAccessibleWidget(widget, shown_message);
        case AccessibleRole::status_bar:
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                return new HintLineAccessible(label);
            }
            return nullptr;
        }
    }
    // A plain top-level QWidget reaches the bus as a filler; the window is a window.
    if (name == window_name) {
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
