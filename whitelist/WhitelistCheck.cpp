/*
 * Checks a NIP and an account against a loaded white-list index for one day. The path-taking
 * overload opens the index and hands it to the index overload, which validates both numbers and
 * requires the day to be the list's own day. It then looks up a digest of date, NIP and account;
 * when that finds nothing, it tries each mask that fits the account. A result is either an answer
 * with a status or an error with a fault, and errors carry the list date when one is known.
 */
#include "WhitelistCheck.h"

#include "Identifiers.h"
#include "WhitelistIndex.h"
#include "WhitelistPlace.h"

#include <QFileInfo>

namespace {

// The digits of a number typed with blanks or hyphens; empty when anything else is in it.
QByteArray digitsOf(const QString &text)
{
    QByteArray digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += char(c.unicode());
        else if (c != u' ' && c != u'-')
            return {};
    }
    return digits;
}

// Only the mask's digit positions must equal the account's; every other mask character matches any
// digit.
bool maskFits(const char *mask, const QByteArray &account)
{
    for (int i = 0; i < MaskLength; ++i)
        if (mask[i] >= '0' && mask[i] <= '9' && mask[i] != account[i])
            return false;
    return true;
}

// Positions marked 'X' in the mask become 'X'; the rest keep the account's digits, giving the form
// that is looked up as its own entry.
QByteArray masked(const char *mask, const QByteArray &account)
{
    QByteArray out = account;
    for (int i = 0; i < MaskLength; ++i)
        if (mask[i] == 'X')
            out[i] = 'X';
    return out;
}

// Carries the list date so the caller can still show which list failed.
WhitelistError unreadable(const WhitelistIndex &index)
{
    return {WhitelistFault::Unreadable,
            QStringLiteral("Indeksu wykazu nie można odczytać; wczytaj plik płaski ponownie."),
            index.summary().date};
}

}

WhitelistResult CheckOnWhitelist(const QString &indexDirectory, const QString &nip, const QString &account,
                                 const QDate &day)
{
    // A missing index file is NoList, kept apart from a file that exists but will not open, which
    // is Unreadable.
    const QString path = WhitelistIndexPath(indexDirectory);
    if (!QFileInfo::exists(path))
        return WhitelistError{WhitelistFault::NoList, QStringLiteral("Nie wczytano jeszcze wykazu podatników VAT."), {}};
    WhitelistIndex index;
    if (const QString failure = index.open(path); !failure.isEmpty())
        return WhitelistError{WhitelistFault::Unreadable, failure, {}};
    return CheckOnWhitelist(index, nip, account, day);
}

WhitelistResult CheckOnWhitelist(WhitelistIndex &index, const QString &nip, const QString &account, const QDate &day)
{
    const QDate listDate = index.summary().date;
    const QByteArray nipDigits = digitsOf(nip);
    // The NIP is tested first, so when both numbers are bad only BadNip is reported.
    if (!NipDigitsOk(QString::fromLatin1(nipDigits)))
        return WhitelistError{WhitelistFault::BadNip, QStringLiteral("„%1” nie jest poprawnym numerem NIP.").arg(nip),
                              listDate};
    const QByteArray accountDigits = digitsOf(account);
    // The length is tested before IsValidAccount, and maskFits later relies on these 26 digits.
    if (accountDigits.size() != 26 || !IsValidAccount(QString::fromLatin1(accountDigits)))
        return WhitelistError{WhitelistFault::BadAccount,
                              QStringLiteral("„%1” nie jest poprawnym numerem rachunku (NRB).").arg(account), listDate};
    // A list answers only for its own day; any other day is OtherDay, with both dates in the
    // message.
    if (day != listDate)
        return WhitelistError{WhitelistFault::OtherDay,
                              QStringLiteral("Wczytany wykaz jest z dnia %1 i odpowiada tylko za ten dzień, nie za %2.")
                                  .arg(listDate.toString(QStringLiteral("dd.MM.yyyy")),
                                       day.toString(QStringLiteral("dd.MM.yyyy"))),
                              listDate};
    // Every entry key starts with the list date as yyyyMMdd followed by the NIP digits; the
    // account, plain or masked, follows.
    const QByteArray prefix = listDate.toString(QStringLiteral("yyyyMMdd")).toLatin1() + nipDigits;
    const int rounds = index.summary().rounds;
    // An Unreadable lookup ends the check at once without trying any mask.
    switch (index.find(DigestOfEntry(prefix + accountDigits, rounds))) {
    case WhitelistIndex::Found::Active:
        return WhitelistAnswer{WhitelistStatus::Active, listDate};
    case WhitelistIndex::Found::Exempt:
        return WhitelistAnswer{WhitelistStatus::Exempt, listDate};
    case WhitelistIndex::Found::Unreadable:
        return unreadable(index);
    case WhitelistIndex::Found::No:
        break;
    }
    const QByteArray &masks = index.masks();
    // Masks lie back to back, MaskLength characters each. The first fitting mask whose entry is
    // found makes the account Virtual, whether that entry is active or exempt.
    for (qsizetype at = 0; at < masks.size(); at += MaskLength) {
        const char *mask = masks.constData() + at;
        if (!maskFits(mask, accountDigits))
            continue;
        switch (index.find(DigestOfEntry(prefix + masked(mask, accountDigits), rounds))) {
        case WhitelistIndex::Found::Active:
        case WhitelistIndex::Found::Exempt:
            return WhitelistAnswer{WhitelistStatus::Virtual, listDate};
        case WhitelistIndex::Found::Unreadable:
            return unreadable(index);
        case WhitelistIndex::Found::No:
            break;
        }
    }
    // Not being listed is an answer, not an error, so the caller can ask the user about it.
    return WhitelistAnswer{WhitelistStatus::NotListed, listDate};
}

QString WhitelistStatusText(WhitelistStatus status)
{
    switch (status) {
    case WhitelistStatus::Active:
        return QStringLiteral("czynny podatnik VAT");
    case WhitelistStatus::Exempt:
        return QStringLiteral("zwolniony podatnik VAT");
    case WhitelistStatus::Virtual:
        return QStringLiteral("rachunek wirtualny");
    case WhitelistStatus::NotListed:
        break;
    }
    return QStringLiteral("brak na wykazie");
}
