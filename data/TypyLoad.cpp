/*
 * Reads transfer orders of three kinds and a tax authority from the data module's one-row queries
 * into their records. Small helpers turn one column into a text, an integer, an amount or a date,
 * each with its default for a value it cannot use. Each transfer Load clears the record and sets
 * Id. It then opens the row and hands it to readRow, which refuses a row holding an unreadable
 * value, fills the record and commits the query's transaction on every path. TZwykly::Load then
 * runs a second query for the recipient's NIP, and TUrzad::Load commits DM->trq itself.
 */
#include "FDM.h"
#include "Identifiers.h"
#include "Money.h"
#include "Typy.h"
#include "UnreadableValue.h"
#include "UserError.h"

#include <QDateTime>

// Loading of the records from the data module's one-row queries. A NULL column
// loads as an empty text, 0 or the zero date.

namespace {

QString text(const Dataset &row, const char *field)
{
    // An invalid variant gives an empty text instead of what toString would make of it.
    const QVariant value = row.value(QLatin1String(field));
    return value.isValid() ? value.toString() : QString();
}

qint32 integer(const Dataset &row, const char *field)
{
    // QVariant::toInt yields 0 for a NULL or a non-numeric value, so a missing contractor id loads
    // as 0.
    return row.value(QLatin1String(field)).toInt();
}

Money money(const Dataset &row, const char *field)
{
    const QVariant value = row.value(QLatin1String(field));
    // Only a variant that holds a Money is taken. Any other type, a plain number included, loads
    // as a default Money.
    return value.metaType() == QMetaType::fromType<Money>() ? value.value<Money>() : Money();
}

QDate date(const Dataset &row, const char *field)
{
    const QVariant value = row.value(QLatin1String(field));
    // A date-and-time column loses its time, and a date column is taken as it is.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return DateValue::zeroDate();
}

// Only exactly "T" is a transfer; "t", "N", NULL or anything else is a cash payment.
bool isTransfer(const Dataset &row)
{
    const QVariant value = row.value(QStringLiteral("PRZELEW"));
    return value.isValid() && value.toString() == QLatin1String("T");
}

// The two parties and the amount, alike in ordinary and tax transfers.
template <typename Record>
void loadParties(Record &record, const Dataset &row)
{
    record.RecipientId = integer(row, "ODBIORCAID");
    record.RecipientName1 = text(row, "NAZWA1_ODB");
    record.RecipientName2 = text(row, "NAZWA2_ODB");
    record.RecipientAccount = text(row, "KONTO_ODB");
    record.SenderId = integer(row, "NADAWCAID");
    record.SenderName1 = text(row, "NAZWA1_NAD");
    record.SenderName2 = text(row, "NAZWA2_NAD");
    record.SenderAccount = text(row, "KONTO_NAD");
    // TZUS has no recipient, so it reads the sender, transfer flag and date columns itself instead
    // of calling this.
    record.IsTransfer = isTransfer(row);
    record.TransferDate = date(row, "DATA_PRZEK");
}

// Fills a record from the one row the query holds, if any, then commits the query's
// transaction, so that no snapshot outlives the printing. A row with a value that
// could not be read is refused: printed, it would show a value that is not stored.
template <typename Fill>
void readRow(Dataset &row, const Fill &fill)
{
    // Committing in the catch as well ends the snapshot when the refusal or fill throws, and the
    // exception still reaches the caller.
    try {
        // With no row the record keeps what Clear() left, with only Id set by the caller.
        if (!row.isEmpty()) {
            if (const std::optional<UnreadableValue> unreadable = row.unreadableValue())
                throw UserError(QStringLiteral("Tego przelewu nie można wydrukować: %1.").arg(unreadable->reason));
            fill(row);
        }
    } catch (...) {
        row.transaction().commit();
        throw;
    }
    row.transaction().commit();
}

}

QString ValidContractorNip(qint32 contractorId)
{
    // Zero, which a NULL contractor id loads as, and negative ids run no query.
    if (contractorId <= 0)
        return QString();
    DM->OpenQuery(QStringLiteral("select NIP from ADRESACI where ADRESATID=%1").arg(contractorId));
    QString nip;
    readRow(DM->q, [&nip](const Dataset &row) { nip = text(row, "NIP"); });
    // The NIP is returned as stored, separators included, and only when it is neither blank nor
    // invalid. Any other NIP gives an empty text.
    return !IsBlankIdentifier(nip) && IsValidNip(nip) ? nip : QString();
}

void TZwykly::Load(Dataset &record, qint32 id)
{
    // Clearing first keeps nothing from an earlier load when the row or a column is missing.
    Clear();
    Id = id;
    DM->OpenRecord(record, id);
    readRow(record, [this](const Dataset &row) {
        loadParties(*this, row);
        Amount = money(row, "KWOTA");
        Title1 = text(row, "TYTUL1_ZAPL");
        Title2 = text(row, "TYTUL2_ZAPL");
        // A database its user could not yet upgrade lacks these columns: they read as empty.
        KsefNumber = text(row, "NR_KSEF");
        InvoiceNumber = text(row, "NR_FAKTURY");
        SupplierNip = text(row, "NIP_ODB");
        // Like the transfer flag, only exactly "T" marks a split payment.
        IsSplitPayment = text(row, "MPP") == QLatin1String("T");
        VatAmount = money(row, "KWOTA_VAT");
    });
    // This runs after readRow has committed the record's transaction, and it opens DM->q for a
    // query of its own.
    RecipientNip = ValidContractorNip(RecipientId);
}

void TPodatkowy::Load(Dataset &record, qint32 id)
{
    Clear();
    Id = id;
    DM->OpenRecord(record, id);
    readRow(record, [this](const Dataset &row) {
        loadParties(*this, row);
        SetAmount(money(row, "KWOTA"));
        PayerIdentifier = text(row, "IDENTYF");
        PayerIdentifierType = text(row, "TYPIDENTYF");
        Period = text(row, "OKRES");
        FormSymbol = text(row, "SYMBOLFORM");
        ObligationId = text(row, "IDENTYFZOB");
    });
}

void TZUS::Load(Dataset &record, qint32 id)
{
    Clear();
    Id = id;
    DM->OpenRecord(record, id);
    readRow(record, [this](const Dataset &row) {
        IsTransfer = isTransfer(row);
        // Each component number is both the setter's key and the column suffix: 52 reads
        // TYP_WPL_52, KWOTA_52 and NR_DEC_52.
        for (const int component : {51, 52, 53}) {
            const QByteArray suffix = QByteArray::number(component);
            // The temporary QByteArray lives to the end of the statement, long enough for text to
            // read the column name.
            SetPaymentType(component, text(row, ("TYP_WPL_" + suffix).constData()));
            SetComponentAmount(component, money(row, ("KWOTA_" + suffix).constData()));
            SetDecisionNumber(component, text(row, ("NR_DEC_" + suffix).constData()));
        }
        SenderId = integer(row, "NADAWCAID");
        SenderName1 = text(row, "NAZWA1_NAD");
        SenderName2 = text(row, "NAZWA2_NAD");
        SenderAccount = text(row, "KONTO_NAD");
        PayerNip = text(row, "NIP_NAD");
        SecondIdType = text(row, "TYP_IDENT");
        SecondId = text(row, "IDENT_UZUP");
        DeclarationYear = integer(row, "ROK_DEKL");
        DeclarationMonth = integer(row, "MIES_DEKL");
        DeclarationNumber = text(row, "NR_DEKL");
        const char *const signature[] = {"PODPIS_A", "PODPIS_B", "PODPIS_C", "PODPIS_D"};
        for (int line = 1; line <= 4; ++line)
            SetSignatureLine(line, text(row, signature[line - 1]));
        TransferDate = date(row, "DATA_PRZEK");
    });
}

void TUrzad::Load(qint32 id)
{
    try {
        DM->OpenQuery(QStringLiteral("SELECT *\nFROM Urzedy\nWHERE UrzadId=%1").arg(id));
        const Dataset &row = DM->q;
        // A missing authority is cleared entirely. On a found row Id comes from the URZADID
        // column, not from the argument.
        if (row.isEmpty()) {
            Clear();
        } else {
            Id = integer(row, "URZADID");
            Name = text(row, "NAZWA");
            Name1 = text(row, "NAZWA1");
            Name2 = text(row, "NAZWA2");
            AccountPit = text(row, "KONTOPIT");
            AccountCit = text(row, "KONTOCIT");
            AccountVat = text(row, "KONTOVAT");
            AccountPcc = text(row, "KONTOPCC");
            AccountBud = text(row, "KONTOBUD");
        }
    } catch (...) {
        // The transaction is committed on failure too, so that no snapshot is left open.
        DM->trq.commit();
        throw;
    }
    DM->trq.commit();
}
