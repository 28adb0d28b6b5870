/*
 * Collects KSeF numbers from export metadata JSON and from UPO receipt XML, and picks one for an
 * invoice file. addMetadata and addReceipt fill two entry lists. find asks the metadata, then the
 * receipts, then the file's base name, and takes the first number Refusal accepts, noting each one
 * it turns down. Refusal checks a number's validity and that it begins with the seller's NIP.
 */
#include "KsefNumberSources.h"

#include "KsefNumber.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

// The NIP is compared exactly as given against KsefNumberNip's result. Planning passes the trimmed
// ten-digit seller NIP.
QString KsefNumberSources::Refusal(const QString &number, const QString &sellerNip)
{
    if (!IsValidKsefNumber(number))
        return QStringLiteral("numer KSeF „%1” jest nieprawidłowy").arg(number);
    if (KsefNumberNip(number) != sellerNip)
        return QStringLiteral("numer KSeF „%1” nie zaczyna się od NIP sprzedawcy").arg(number);
    return QString();
}

QString KsefNumberSources::Hash(const QByteArray &bytes)
{
    // The raw 32-byte digest is Base64-encoded, not its hex text.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toBase64());
}

bool KsefNumberSources::addMetadata(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A malformed document, or one with a different shape, adds nothing. Missing fields in an
    // entry become empty strings.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(QLatin1String("invoices")).isArray())
        return false;
    for (const QJsonValue &value : document.object().value(QLatin1String("invoices")).toArray()) {
        const QJsonObject invoice = value.toObject();
        // A non-object array element still adds an entry, made of empty strings.
        metadata_.append({invoice.value(QLatin1String("ksefNumber")).toString(),
                          invoice.value(QLatin1String("invoiceNumber")).toString(),
                          invoice.value(QLatin1String("invoiceHash")).toString(),
                          invoice.value(QLatin1String("seller")).toObject().value(QLatin1String("nip")).toString()});
    }
    return true;
}

bool KsefNumberSources::addReceipt(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QList<Entry> found;
    while (!reader.atEnd()) {
        reader.readNext();
        // Any DTD or entity reference rejects the whole receipt.
        if (reader.tokenType() == QXmlStreamReader::DTD || reader.tokenType() == QXmlStreamReader::EntityReference)
            return false;
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        // Each Dokument starts a new entry, and fields before the first Dokument are ignored. A
        // repeated field within one entry overwrites the earlier value.
        if (name == QLatin1String("Dokument")) {
            found.append(Entry{});
        } else if (!found.isEmpty()) {
            // A pointer to member picks which field of the current entry the element's text fills.
            QString Entry::*field = name == QLatin1String("NumerKSeFDokumentu") ? &Entry::ksefNumber
                                  : name == QLatin1String("NumerFaktury")       ? &Entry::invoiceNumber
                                  : name == QLatin1String("SkrotDokumentu")     ? &Entry::hash
                                  : name == QLatin1String("NipSprzedawcy")      ? &Entry::sellerNip
                                                                                : nullptr;
            if (field)
                found.last().*field = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        }
    }
    // Entries are gathered in found first, so a parse error or a receipt without Dokument leaves
    // receipts_ unchanged.
    if (reader.hasError() || found.isEmpty())
        return false;
    receipts_ += found;
    return true;
}

const KsefNumberSources::Entry *KsefNumberSources::match(const QList<Entry> &entries, const QString &hash,
                                                         const QString &sellerNip, const QString &invoiceNumber)
{
    // A hash match over all entries wins before any NIP-and-number match is tried.
    for (const Entry &entry : entries)
        if (entry.hash == hash)
            return &entry;
    for (const Entry &entry : entries)
        if (entry.sellerNip.trimmed() == sellerNip && entry.invoiceNumber.trimmed() == invoiceNumber)
            return &entry;
    return nullptr;
}

KsefNumberSources::Found KsefNumberSources::find(const QByteArray &invoiceBytes, const QString &fileName,
                                                 const QString &sellerNip, const QString &invoiceNumber) const
{
    Found found;
    // Without metadata or receipts, as for files named one by one, the hash is not needed.
    const QString hash = metadata_.isEmpty() && receipts_.isEmpty() ? QString() : Hash(invoiceBytes);
    // Returns whether the number was taken. A refused number is added to notes with its source,
    // e.g. "… (UPO)".
    const auto tried = [&](const QString &number, const QString &source) {
        const QString why = Refusal(number, sellerNip);
        if (why.isEmpty())
            found.number = number;
        else
            found.notes << (why + QStringLiteral(" (%1)").arg(source));
        return why.isEmpty();
    };
    // An entry whose number is refused does not end the search, and the next source is asked.
    if (const Entry *entry = match(metadata_, hash, sellerNip, invoiceNumber);
        entry && tried(entry->ksefNumber, QStringLiteral("_metadata.json")))
        return found;
    if (const Entry *entry = match(receipts_, hash, sellerNip, invoiceNumber);
        entry && tried(entry->ksefNumber, QStringLiteral("UPO")))
        return found;
    const QString name = QFileInfo(fileName).completeBaseName();
    // Only base names 35 or 36 characters long are tried, so ordinary file names add no note.
    // completeBaseName keeps everything before the last dot.
    if (name.size() == 35 || name.size() == 36)
        tried(name, QStringLiteral("nazwa pliku"));
    return found;
}
