/*
 * A masked dd.MM.yyyy line that may stay blank, with a trailing calendar button that opens a popup
 * under the field. Picking a date there fills the field and closes the popup. Date gives a null
 * date for blank or unparsable text, and leaving the field marks text that has digits but no date.
 */
#include "NullableDateEdit.h"

#include "DateValue.h"
#include "FieldLeave.h"
#include "Identifiers.h"
#include "ValidityMark.h"

#include <QAction>
#include <QCalendarWidget>
#include <QPainter>
#include <QPixmap>

namespace {

const QString Format = QStringLiteral("dd.MM.yyyy");

// Draws a 16-by-16 icon: a frame, a dark header band and a grid of three rows of four day marks.
QIcon calendarIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(0, 0, 128));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.fillRect(3 + column * 3, 7 + row * 2, 2, 1, Qt::black);
    return QIcon(picture);
}

}

NullableDateEdit::NullableDateEdit(QWidget *parent) : QLineEdit(parent), calendar_(new QCalendarWidget(this))
{
    setInputMask(QStringLiteral("00.00.0000;_"));
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setGridVisible(true);
    calendar_->hide();
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate &date) {
        SetDate(date);
        calendar_->hide();
    });
    // Besides a click, a date chosen with Return or a double-click also fills the field and closes
    // the popup.
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate &date) {
        SetDate(date);
        calendar_->hide();
    });

    QAction *drop = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("CalendarBtn"));
    connect(drop, &QAction::triggered, this, &NullableDateEdit::ShowCalendar);

    OnFieldLeave(this, [this] { MarkValidity(this, !HasInvalidText(), QStringLiteral("Nieprawidłowa data")); });
}

QDate NullableDateEdit::Date() const
{
    const QDate date = QDate::fromString(text(), Format);
    // A parsed date that DateValue does not count as set also reads as null.
    return DateValue::isSet(date) ? date : QDate();
}

void NullableDateEdit::SetDate(const QDate &date)
{
    // A year above 9999 does not fit the four-digit mask, so the field is left blank. Filling from
    // code always clears any failure mark.
    setText(DateValue::isSet(date) && date.year() <= 9999 ? date.toString(Format) : QString());
    MarkValidity(this, true, {});
}

bool NullableDateEdit::HasInvalidText() const
{
    // A blank mask holds no digits and is not invalid; "31.02.2024" has digits but no date, so it
    // is.
    return !DigitsOnly(text()).isEmpty() && Date().isNull();
}

void NullableDateEdit::ShowCalendar()
{
    const QDate shown = Date();
    // An empty or invalid field opens the calendar on today.
    calendar_->setSelectedDate(shown.isNull() ? QDate::currentDate() : shown);
    // Places the popup at the field's lower left corner, in screen coordinates.
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}
