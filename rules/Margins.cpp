/*
 * Stores and reads margin pairs per printer and per form in the current user's native settings,
 * under the group Marginesy/printer/form with both names escaped. LoadMargins treats a group with
 * no keys as never saved and returns zeros. A group with a missing value, or a value that is not
 * an integer, throws MarginsError with a ready message. SaveMargins writes both values, syncs, and
 * throws if the settings report an error.
 */
#include "Margins.h"

#include <QSettings>

namespace {

// QSettings reads both '/' and '\' as a separator of groups, and network printers
// are named like "\\server\printer"; the name is therefore kept as one group with
// those two characters, and the escape character itself, percent-encoded.
QString escapedGroup(const QString &name)
{
    QString escaped;
    escaped.reserve(name.size());
    for (const QChar c : name) {
        // Escaping '%' as well keeps names distinct: "a/b" becomes "a%2Fb", while "a%2Fb" becomes
        // "a%252Fb".
        if (c == u'%')
            escaped += QStringLiteral("%25");
        else if (c == u'/')
            escaped += QStringLiteral("%2F");
        else if (c == u'\\')
            escaped += QStringLiteral("%5C");
        else
            escaped += c;
    }
    return escaped;
}

QString entryGroup(const QString &printerName, const QString &formName)
{
    return QStringLiteral("Marginesy/") + escapedGroup(printerName) + u'/' + escapedGroup(formName);
}

QSettings userSettings()
{
    // Each call builds a new object with the same format, scope and identifiers, so loading and
    // saving see the same store.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tevalo"),
                     QStringLiteral("Zanderol"));
}

int readValue(QSettings &settings, const QString &value, const QString &printerName, const QString &formName)
{
    const QString where = QStringLiteral("drukarki „%1” i formularza %2").arg(printerName, formName);
    if (!settings.contains(value))
        throw MarginsError(QStringLiteral("Zapisane marginesy %1 są niepełne: brak wartości „%2”. "
                                          "Ustaw marginesy ponownie przyciskiem „Marginesy”.")
                               .arg(where, value));
    bool ok = false;
    // Trimming lets " 3 " read as 3; toInt rejects "3.5" and empty text.
    const int number = settings.value(value).toString().trimmed().toInt(&ok);
    if (!ok)
        throw MarginsError(QStringLiteral("Zapisane marginesy %1 są nieczytelne: wartość „%2” nie jest liczbą "
                                          "całkowitą. Ustaw marginesy ponownie przyciskiem „Marginesy”.")
                               .arg(where, value));
    return number;
}

}

Margins LoadMargins(const QString &printerName, const QString &formName)
{
    QSettings settings = userSettings();
    settings.beginGroup(entryGroup(printerName, formName));
    // allKeys is limited to the current group, so only this printer and form count.
    if (settings.allKeys().isEmpty())
        return Margins();
    Margins margins;
    margins.left = readValue(settings, QStringLiteral("Lewy"), printerName, formName);
    margins.top = readValue(settings, QStringLiteral("Gora"), printerName, formName);
    return margins;
}

void SaveMargins(const QString &printerName, const QString &formName, int left, int top)
{
    QSettings settings = userSettings();
    settings.beginGroup(entryGroup(printerName, formName));
    settings.setValue(QStringLiteral("Lewy"), left);
    settings.setValue(QStringLiteral("Gora"), top);
    settings.endGroup();
    // sync writes now, so status() reflects this write rather than a later one.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw MarginsError(QStringLiteral("Nie udało się zapisać marginesów drukarki „%1” i formularza %2.")
                               .arg(printerName, formName));
}
