#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLatin1String>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

// The control of that name in a window; a missing one fails the test where it is looked up.
template<typename Control = QWidget>
Control *control(const QObject &window, const char *name)
{
    auto *found = window.findChild<Control *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void type(const QObject &window, const char *field, const QString &text)
{
    control<QLineEdit>(window, field)->setText(text);
}

inline void click(const QObject &window, const char *button)
{
    control<QAbstractButton>(window, button)->click();
}

// The focus goes out of the field: by Tab, the user leaves it.
inline void leave(QWidget *field, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent event(QEvent::FocusOut, reason);
    QApplication::sendEvent(field, &event);
}
