#pragma once

#include <QString>
#include <QVector>
#include <stdexcept>

// A refusal or failure the user is told about as it stands: the message is a Polish
// sentence ready to be shown. Codes, when there are any, are those of the system
// that refused (the first is the primary one); the general error report shows the
// message of every one of them.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString &message, QVector<long> codes = {})
        : std::runtime_error(message.toStdString()), message_(message), codes_(std::move(codes))
    {
    }

    const QString &message() const { return message_; }
    long code() const { return codes_.isEmpty() ? 0 : codes_.first(); }
    bool hasCode(long code) const { return codes_.contains(code); }

protected:
    void setMessage(const QString &message) { message_ = message; }

private:
    QString message_;
    QVector<long> codes_;
};
