// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "window_dump.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QTextStream>

namespace quorvex::testing_support {

namespace {

// Turns the widget tree of a window into plain text that can be compared, and records where the
// keyboard focus travels. For a window dump, dump_one walks the tree depth first and asks the
// small helpers for each widget's kind-specific state, palette colours and accessible data; the
// focus chain and the current focus follow. The tab cycle instead sends key presses and reads the
// application's focus after each, so it changes the focus, while the dump only reads widget state.
// Both name widgets through name_of, so their outputs can be matched.
QString quoted(const QString& text) {
    QString escaped = text;
    // Backslashes go first: replaced last, they would also double the ones just inserted, turning
    // a line break into \\n instead of \n.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString rect_text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Null is accepted because a label may have no buddy and the application no focus widget; both
// print as "-". A widget without an object name shows its class in parentheses, such as (QLabel).
QString name_of(const QWidget* widget) {
    if (widget == nullptr) {
        return QStringLiteral("-");
    }
    return widget->objectName().isEmpty()
               ? QStringLiteral("(%1)").arg(QLatin1String(widget->metaObject()->className()))
               : widget->objectName();
}

// The first matching branch wins, so a derived class must be tested before its base. A widget of
// no listed kind gives an empty string.
QString texts_of(const QWidget& widget) {
    QStringList parts;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // Flags print in hexadecimal, so a label aligned left and vertically centred (0x1 and
        // 0x80) reads align=0x81.
        parts << QStringLiteral("text=") + quoted(label->text())
              << QStringLiteral("align=0x%1").arg(int(label->alignment()), 0, 16)
              << QStringLiteral("wrap=%1").arg(label->wordWrap())
              << QStringLiteral("frame=0x%1").arg(label->frameStyle(), 0, 16)
              << QStringLiteral("buddy=") + name_of(label->buddy());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        parts << QStringLiteral("text=") + quoted(button->text())
              << QStringLiteral("checked=%1").arg(button->isChecked());
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        parts << QStringLiteral("text=") + quoted(edit->text())
              << QStringLiteral("read_only=%1").arg(edit->isReadOnly())
              << QStringLiteral("max_length=%1").arg(edit->maxLength());
    } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(&widget)) {
        parts << QStringLiteral("text=") + quoted(box->toPlainText())
              << QStringLiteral("wrap=%1").arg(int(box->lineWrapMode()))
              << QStringLiteral("tab_changes_focus=%1").arg(box->tabChangesFocus())
              << QStringLiteral("undo=%1").arg(box->document()->isUndoAvailable());
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        parts << QStringLiteral("title=") + quoted(frame->title());
    } else if (const auto* slider = qobject_cast<const QSlider*>(&widget)) {
        parts << QStringLiteral("range=%1..%2 value=%3 page=%4 ticks=%5")
                     .arg(slider->minimum())
                     .arg(slider->maximum())
                     .arg(slider->value())
                     .arg(slider->pageStep())
                     .arg(int(slider->tickPosition()));
    } else if (const auto* bar = qobject_cast<const QProgressBar*>(&widget)) {
        parts << QStringLiteral("range=%1..%2 value=%3 text_visible=%4")
                     .arg(bar->minimum())
                     .arg(bar->maximum())
                     .arg(bar->value())
                     .arg(bar->isTextVisible());
    } else if (const auto* frame = qobject_cast<const QFrame*>(&widget)) {
        // Stays last: QLabel and QPlainTextEdit are QFrames too, and an earlier test here would
        // take them and lose their text.
        parts << QStringLiteral("frame=0x%1 line=%2")
                     .arg(frame->frameStyle(), 0, 16)
                     .arg(frame->lineWidth());
    }
    return parts.join(QLatin1Char(' '));
}

QString colours_of(const QWidget& widget) {
    static constexpr QPalette::ColorRole roles[] = {
        QPalette::Window, QPalette::WindowText, QPalette::Base,      QPalette::Text,
        QPalette::Button, QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText};
    const QPalette& palette = widget.palette();
    QStringList parts;
    for (QPalette::ColorRole role : roles) {
        // Reads the Active group whatever state the widget is in, so losing activation or being
        // disabled does not alter these colours.
        parts << QStringLiteral("%1=%2")
                     .arg(
                         QLatin1String(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role)))
                     .arg(palette.color(QPalette::Active, role).name());
    }
    parts << QStringLiteral("autofill=%1").arg(widget.autoFillBackground());
    return parts.join(QLatin1Char(' '));
}

QString accessible_of(QWidget& widget) {
    // Qt's accessibility cache owns the interface, so it is not deleted here. The query takes a
    // non-const object, which is why the widget is passed by non-const reference.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (accessible == nullptr) {
        return QStringLiteral("role=none");
    }
    return QStringLiteral("role=%1 name=%2 description=%3")
        .arg(QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(accessible->role())))
        .arg(quoted(accessible->text(QAccessible::Name)))
        .arg(quoted(accessible->text(QAccessible::Description)));
}

void dump_one(QWidget& widget, int depth, QTextStream& out) {
    // "visible" tells whether the widget would show once its window does; "shown" whether it is on
    // show now. In a hidden window a child can have visible=1 and shown=0.
    out << QString(depth * 2, QLatin1Char(' ')) << widget.metaObject()->className() << ' '
        << name_of(&widget) << " at " << rect_text(widget.geometry())
        << " visible=" << widget.isVisibleTo(widget.window()) << " shown=" << widget.isVisible()
        << " enabled=" << widget.isEnabled() << " focus_policy=" << int(widget.focusPolicy())
        << " mouse_tracking=" << widget.hasMouseTracking() << '\n';
    // Details sit four columns deeper than their widget's heading: at depth 1 the heading has 2
    // spaces and the details 6.
    const QString prefix = QString(depth * 2 + 4, QLatin1Char(' '));
    if (const QString texts = texts_of(widget); !texts.isEmpty()) {
        out << prefix << texts << '\n';
    }
    out << prefix << "font=" << quoted(widget.font().toString()) << '\n';
    out << prefix << colours_of(widget) << '\n';
    out << prefix << accessible_of(widget) << '\n';
    for (QObject* child : widget.children()) {
        // Children also include layouts and other plain objects; this check is what makes the
        // static_cast valid.
        if (child->isWidgetType()) {
            dump_one(*static_cast<QWidget*>(child), depth + 1, out);
        }
    }
}

} // namespace

QString dump_widgets(const QWidget& window) {
    QString dump;
    QTextStream out(&dump);
    out << "window " << quoted(window.windowTitle()) << " at " << rect_text(window.geometry())
        << '\n';
    // The cast serves the accessibility query; the walk itself sets nothing on the widgets.
    dump_one(const_cast<QWidget&>(window), 0, out);
    out << "focus chain:";
    const QWidget* w = &window;
    // The chain is a ring, so coming back to the window ends it; the bound caps the output at 200
    // names.
    for (int i = 0; i < 200; ++i) {
        w = w->nextInFocusChain();
        if (w == &window) {
            break;
        }
        out << ' ' << name_of(w);
    }
    out << "\nfocus: " << name_of(QApplication::focusWidget()) << '\n';
    return dump;
}

QString dump_tab_cycle(QWidget& first) {
    first.setFocus(Qt::OtherFocusReason);
    QStringList visited{name_of(&first)};
    for (int i = 0; i < 64; ++i) {
        // Asked anew each round, since the previous Tab may have moved the focus or left none. In
        // the latter case the list ends with "- (no focus)".
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            visited << QStringLiteral("(no focus)");
            break;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        visited << name_of(QApplication::focusWidget());
        // Tested after the name is added, so a full cycle lists the first widget at both ends: a,
        // b, a for two widgets.
        if (QApplication::focusWidget() == &first) {
            break;
        }
    }
    return QStringLiteral("tab cycle: ") + visited.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

} // namespace quorvex::testing_support
