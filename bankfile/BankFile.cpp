/*
 * Builds a bank import file of transfer orders: one comma-separated line per order, ended with
 * CRLF and encoded in the chosen code page. BankRefusals gives the orders the file cannot carry,
 * with reasons, and WithoutRefused, PastDated and WithoutPastDated let a caller filter before
 * WriteBankFile runs. For each order, LineWriter collects the fields in their fixed order. It
 * checks every text field for characters the file or the code page cannot hold, then cuts the
 * field into lines by a rule chosen per field and joins them with "|". Any breach throws
 * BankFileFault with the order and the field; SaveBankFile writes the bytes through QSaveFile.
 */
#include "BankFile.h"

#include "DateValue.h"
#include "Identifiers.h"

#include <QSaveFile>
#include <algorithm>

namespace {

// Width of one text line within a field; the cutting functions and putLines use it.
constexpr int LineWidth = 35;
// Most lines one text field may take after cutting, counted over all the lines given for that
// field.
constexpr int MaxLines = 4;

QString orderName(qint32 id)
{
    return QStringLiteral("Przelew nr %1").arg(id);
}

bool accountOk(const QString &account)
{
    return !IsBlankIdentifier(account) && IsValidAccount(account);
}

// A bank shows each line on its own: a word cut in two reads as two. Lines break at the
// last space that lets them fit; only a word longer than a line is cut inside.
QStringList cutAtSpaces(const QString &text)
{
    QStringList cut;
    QString rest = text;
    while (rest.size() > LineWidth) {
        // lastIndexOf searches back from index 35, so a space exactly there still gives a full
        // 35-character line; a space at index 0 does not count, and the text is then cut at 35.
        const qsizetype space = rest.lastIndexOf(u' ', LineWidth);
        QString line = space > 0 ? rest.left(space) : rest.left(LineWidth);
        while (line.endsWith(u' '))
            line.chop(1);
        cut << line;
        rest = rest.mid(space > 0 ? space : LineWidth);
        while (rest.startsWith(u' '))
            rest.remove(0, 1);
    }
    // The rest always goes in, so empty text gives one empty line and text of exactly 35
    // characters is not cut.
    cut << rest;
    return cut;
}

// A bank reads the tax tags only whole: lines break in front of a tag's "/", as many
// tags to a line as fit. Every tag fits a line; a longer one is cut as text.
QStringList cutAtTags(const QString &text)
{
    static const QStringList tags{QStringLiteral("/TI/"), QStringLiteral("/OKR/"), QStringLiteral("/SFP/"),
                                  QStringLiteral("/TXT/")};
    // Starts with one empty part, so a tag at position 0 does not open a second part.
    QStringList parts{QString()};
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool tagStarts = std::any_of(tags.cbegin(), tags.cend(), [&](const QString &tag) {
            return QStringView(text).mid(at).startsWith(tag);
        });
        if (tagStarts && !parts.last().isEmpty())
            parts << QString();
        parts.last().append(text.at(at));
    }
    QStringList cut;
    for (const QString &part : parts) {
        // For example "/TI/N1234567890" (15) and "/OKR/24M01" (10) share a line of 25, while
        // "/SFP/VAT-7/" (11) would make 36 and starts a new one; a part that starts a line goes
        // through cutAtSpaces, which cuts one longer than 35.
        if (!cut.isEmpty() && cut.last().size() + part.size() <= LineWidth)
            cut.last() += part;
        else
            cut << cutAtSpaces(part);
    }
    return cut;
}

// A bank finds the split-payment tags only whole: lines break in front of a tag, as many
// to a line as fit, and a tag longer than a line (the /INV/ of a KSeF number) stands whole
// on a line of its own.
QStringList tagsInLines(const QStringList &tags)
{
    QStringList cut;
    for (const QString &tag : tags) {
        // A tag is never cut: one longer than 35 stays over width on a line of its own, and
        // putLines counts only the lines.
        if (!cut.isEmpty() && cut.last().size() + tag.size() <= LineWidth)
            cut.last() += tag;
        else
            cut << tag;
    }
    return cut;
}

// Keeps a reference to the order, so it must not outlive it; orderLine creates and uses it in one
// call.
class LineWriter
{
public:
    LineWriter(const BankOrder &order, CodePage page) : order_(order), page_(page) {}

    void number(const QString &value) { fields_ << value; }
    // Adds no escaping; check keeps quotes and "|" out of the text fields that pass through it.
    void quoted(const QString &value) { fields_ << u'"' + value + u'"'; }
    // Text lines, each cut to the file's width by the given rule, joined by "|".
    void lines(const QStringList &given, const QString &field, QStringList (*cutLine)(const QString &))
    {
        QStringList cut;
        for (const QString &line : given) {
            check(line, field);
            cut << cutLine(line);
        }
        // The limit applies after cutting, to all given lines together: two 50-character names
        // become four lines and just fit.
        putLines(cut, field);
    }
    // The split-payment tags, each whole.
    void tags(const QStringList &given, const QString &field)
    {
        for (const QString &tag : given)
            check(tag, field);
        putLines(tagsInLines(given), field);
    }
    // Fields are joined by commas and CRLF is added, then the whole line is encoded at once.
    QByteArray bytes() const { return CodePages::Encode(page_, fields_.join(u',') + QStringLiteral("\r\n")); }

private:
    void putLines(const QStringList &cut, const QString &field)
    {
        if (cut.size() > MaxLines)
            fail(field, QStringLiteral("%1: pole „%2” nie mieści się w %3 wierszach po %4 znaków.")
                            .arg(orderName(order_.Id), field)
                            .arg(MaxLines)
                            .arg(LineWidth));
        // "|" marks line breaks inside the one quoted field, which is why check refuses "|" in the
        // text.
        quoted(cut.join(u'|'));
    }
    void check(const QString &text, const QString &field) const
    {
        for (const QChar c : text)
            if (c == u'"' || c == u'|' || c.category() == QChar::Other_Control)
                fail(field, QStringLiteral("%1: pole „%2” zawiera znak %3, którego plik do banku nie przenosi.")
                                .arg(orderName(order_.Id), field, shown(c)));
        // FirstUnheld gives the index of the first character the page cannot hold, or a negative
        // value when every character fits.
        if (const qsizetype at = CodePages::FirstUnheld(page_, text); at >= 0)
            fail(field, QStringLiteral("%1: pole „%2” zawiera znak %3, którego strona kodowa %4 nie obejmuje.")
                            .arg(orderName(order_.Id), field, shown(text.at(at)), CodePages::Caption(page_)));
    }
    static QString shown(QChar c)
    {
        // A tab gives "U+0009"; a printable "ą" gives „ą” (U+0105).
        const QString code = QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        return c.isPrint() ? QStringLiteral("„%1” (%2)").arg(QString(c), code) : code;
    }
    [[noreturn]] void fail(const QString &field, const QString &message) const
    {
        throw BankFileFault(order_.Id, field, message);
    }

    const BankOrder &order_;
    CodePage page_;
    QStringList fields_;
};

bool isPastDated(const BankOrder &order, const QDate &today)
{
    // An order with no date is never past-dated.
    return DateValue::isSet(order.TransferDate) && order.TransferDate < today;
}

QByteArray orderLine(const BankOrder &order, CodePage page, const BankProfile &profile, const QDate &today)
{
    const QString sender = StripSeparators(order.SenderAccount);
    const QString recipient = StripSeparators(order.RecipientAccount);
    // An unset or past date is written as today.
    const QDate date = DateValue::isSet(order.TransferDate) && !isPastDated(order, today) ? order.TransferDate : today;
    LineWriter line(order, page);
    line.number(QStringLiteral("110"));
    line.number(date.toString(QStringLiteral("yyyyMMdd")));
    line.number(QString::number(order.Amount.grosze()));
    // The eight characters after the first two of the stripped sender account; field 542 takes the
    // same slice of the recipient's.
    line.number(sender.mid(2, 8));
    line.number(QStringLiteral("0"));
    line.quoted(sender);
    line.quoted(recipient);
    line.lines(order.SenderName, QStringLiteral("Nazwa nadawcy"), cutAtSpaces);
    line.lines(order.RecipientName, QStringLiteral("Nazwa odbiorcy"), cutAtSpaces);
    line.number(QStringLiteral("0"));
    line.number(recipient.mid(2, 8));
    // Split-payment titles are placed as whole tags; other titles are cut at tax tags for tax
    // orders and at spaces otherwise.
    if (order.IsSplitPayment)
        line.tags(order.Title, QStringLiteral("Tytuł"));
    else
        line.lines(order.Title, QStringLiteral("Tytuł"), order.IsTax ? cutAtTags : cutAtSpaces);
    line.quoted(QString());
    line.quoted(QString());
    // Tax orders take the profile's tax code, split payments the profile's split-payment code, and
    // all other orders "51".
    line.quoted(order.IsTax ? profile.TaxClassification
                : order.IsSplitPayment ? profile.SplitPaymentClassification
                                       : QStringLiteral("51"));
    line.quoted(order.IsSplitPayment ? profile.SplitPaymentFlag : QString());
    return line.bytes();
}

}

// Checks run in order and only the first failing one is reported: a cash deposit with bad accounts
// is refused only as a deposit. Amounts must be multiples of 100 in raw units, so the grosze
// written in orderLine are whole.
QList<BankRefusal> BankRefusals(const QList<BankOrder> &orders)
{
    QList<BankRefusal> refused;
    for (const BankOrder &order : orders) {
        QString reason;
        if (!order.IsTransfer)
            reason = QStringLiteral("wpłata gotówkowa nie jest przelewem");
        else if (!accountOk(order.SenderAccount))
            reason = QStringLiteral("brak prawidłowego rachunku nadawcy");
        else if (!accountOk(order.RecipientAccount))
            reason = QStringLiteral("brak prawidłowego rachunku odbiorcy");
        else if (order.IsTax && !order.MissingTaxTags.isEmpty())
            reason = QStringLiteral("brak ") + order.MissingTaxTags.join(QStringLiteral(", "));
        else if (order.IsSplitPayment && !order.SplitPaymentGaps.isEmpty())
            reason = QStringLiteral("podzielona płatność bez ") + order.SplitPaymentGaps.join(QStringLiteral(", "));
        else if (order.Amount.raw() <= 0 || order.Amount.raw() % 100 != 0)
            reason = QStringLiteral("kwota nie jest dodatnią liczbą groszy");
        if (!reason.isEmpty())
            refused << BankRefusal{.Id = order.Id, .Reason = orderName(order.Id) + QStringLiteral(": ") + reason};
    }
    return refused;
}

// Matches by Id, so if one order is refused, every order sharing its Id is dropped too.
QList<BankOrder> WithoutRefused(const QList<BankOrder> &orders)
{
    QList<qint32> refused;
    for (const BankRefusal &refusal : BankRefusals(orders))
        refused << refusal.Id;
    QList<BankOrder> kept;
    for (const BankOrder &order : orders)
        if (!refused.contains(order.Id))
            kept << order;
    return kept;
}

// Complements WithoutPastDated: each order lands in exactly one of the two lists.
QList<BankOrder> PastDated(const QList<BankOrder> &orders, const QDate &today)
{
    QList<BankOrder> past;
    std::copy_if(orders.cbegin(), orders.cend(), std::back_inserter(past),
                 [&today](const BankOrder &order) { return isPastDated(order, today); });
    return past;
}

QList<BankOrder> WithoutPastDated(const QList<BankOrder> &orders, const QDate &today)
{
    QList<BankOrder> kept;
    std::copy_if(orders.cbegin(), orders.cend(), std::back_inserter(kept),
                 [&today](const BankOrder &order) { return !isPastDated(order, today); });
    return kept;
}

QString PastDatedNames(const QList<BankOrder> &orders)
{
    // Thirteen orders show ten names and then "i 3 innych".
    constexpr int Shown = 10;
    QStringList names;
    for (const BankOrder &order : orders.mid(0, Shown))
        names << QStringLiteral("%1 (%2)").arg(orderName(order.Id),
                                               order.TransferDate.toString(QStringLiteral("dd.MM.yyyy")));
    if (orders.size() > Shown)
        names << QStringLiteral("i %1 innych").arg(orders.size() - Shown);
    return names.join(QStringLiteral(", "));
}

QByteArray WriteBankFile(const QList<BankOrder> &orders, CodePage page, const BankProfile &profile, const QDate &today)
{
    QByteArray file;
    // orderLine throws on the first order it cannot write, so no partial file is returned.
    for (const BankOrder &order : orders)
        file += orderLine(order, page, profile, today);
    return file;
}

void SaveBankFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw UserError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, file.errorString()));
}
