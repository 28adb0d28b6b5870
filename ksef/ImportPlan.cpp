/*
 * Decides for each invoice file whether it becomes a transfer order, and with which sender,
 * recipient and KSeF number. The constructor takes a snapshot of the contractors and of the stored
 * orders' KSeF and invoice-number keys. plan reads and drafts the invoice, finds its KSeF number,
 * and fills the sender and recipient. It then checks duplicates against the stored keys and those
 * planned earlier by the same planner, and records its own keys. New contractors are remembered by
 * seller NIP, so a seller's later invoices share one.
 */
#include "ImportPlan.h"

#include "FDM.h"
#include "FbQuery.h"
#include "Identifiers.h"
#include "TextFit.h"

#include <QDateTime>

namespace {

// New contractors' names are fitted to this width, including any NIP suffix.
constexpr qsizetype NameWidth = 50;

// The newline keeps the parts apart: NIP "123" with number "4" and NIP "1234" with an empty number
// give different keys.
QString numberKey(const QString &sellerNip, const QString &invoiceNumber)
{
    return sellerNip + u'\n' + invoiceNumber;
}

// Expects ten digits. For example, 1234567890 becomes 123-456-78-90.
QString writtenNip(const QString &digits)
{
    return QStringLiteral("%1-%2-%3-%4").arg(digits.left(3), digits.mid(3, 3), digits.mid(6, 2), digits.mid(8, 2));
}

// Every row of a select, read in a read-only moment of its own.
QList<QVector<QVariant>> rowsOf(const QString &sql)
{
    FbTransaction transaction(DM->Baza);
    transaction.setDescription(QStringLiteral("import faktur KSeF"));
    FbQuery query(transaction);
    query.setSql(sql);
    transaction.start();
    QList<QVector<QVariant>> rows;
    // Rows are committed only after all are fetched. A failure in open or fetch rolls back and
    // rethrows.
    try {
        query.open();
        QVector<QVariant> row;
        while (query.fetch(row))
            rows << row;
    } catch (...) {
        transaction.rollback();
        throw;
    }
    transaction.commit();
    return rows;
}

}

ImportPlanner::ImportPlanner()
{
    // Contractors are kept in ADRESATID order, and byNip returns the first match. When several
    // share a NIP, the lowest id wins.
    for (const auto &row : rowsOf(QStringLiteral("select ADRESATID, NAZWA, NAZWA1_NAD, NAZWA2_NAD, KONTO, NIP\n"
                                                 "from ADRESACI\norder by ADRESATID"))) {
        contractors_.append({row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toString(),
                             row[4].toString(), DigitsOnly(row[5].toString())});
        // Names are kept lower-cased, so a new contractor's name clashes regardless of case.
        takenNames_.insert(row[1].toString().toLower());
    }
    for (const auto &row : rowsOf(QStringLiteral("select PRZELEWID, DATA_WPR, NR_KSEF, NIP_ODB, NR_FAKTURY\n"
                                                 "from ZWYKLE\nwhere NR_KSEF is not null or NR_FAKTURY is not null"))) {
        // This is the text a duplicate is said to repeat: the order's number and its entry date as
        // dd.MM.yyyy.
        const QString order = QStringLiteral("przelew nr %1 z dnia %2")
                                  .arg(row[0].toInt())
                                  .arg(row[1].toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")));
        // Only non-empty keys are kept. An order with a KSeF number but no invoice number is found
        // only by its KSeF number.
        if (!row[2].toString().isEmpty())
            storedByKsef_.insert(row[2].toString(), order);
        if (!row[4].toString().isEmpty())
            storedByNumber_.insert(numberKey(row[3].toString(), row[4].toString()), order);
    }
}

const ImportPlanner::Contractor *ImportPlanner::byNip(const QString &nip) const
{
    // An empty NIP matches nothing, so an invoice without a buyer NIP falls to the chosen sender.
    if (nip.isEmpty())
        return nullptr;
    for (const Contractor &contractor : contractors_)
        if (contractor.nipDigits == nip)
            return &contractor;
    return nullptr;
}

const ImportPlanner::Contractor *ImportPlanner::byId(qint32 id) const
{
    for (const Contractor &contractor : contractors_)
        if (contractor.id == id)
            return &contractor;
    return nullptr;
}

bool ImportPlanner::hasContractor(qint32 id) const
{
    return byId(id) != nullptr;
}

void ImportPlanner::fillSender(PlannedInvoice &planned, qint32 chosenSender) const
{
    // The buyer's NIP decides first. Only when it names no contractor is the chosen sender used
    // and senderChosen set. This happens even when chosenSender is 0 and none is found, which
    // leaves senderId 0, and plan turns that into a skip.
    const Contractor *sender = byNip(planned.draft->buyerNip);
    if (!sender) {
        planned.senderChosen = true;
        sender = byId(chosenSender);
    }
    if (!sender)
        return;
    planned.senderId = sender->id;
    planned.senderName1 = sender->name1Sender;
    planned.senderName2 = sender->name2Sender;
    planned.senderAccount = DigitsOnly(sender->account);
}

// An existing contractor with the seller's NIP is used by id. Otherwise a new contractor already
// planned for that NIP is reused, and failing that, one is made from the draft.
void ImportPlanner::fillRecipient(PlannedInvoice &planned)
{
    const OrderDraft &draft = *planned.draft;
    if (const Contractor *seller = byNip(draft.sellerNip)) {
        planned.recipientId = seller->id;
        return;
    }
    if (const auto known = newByNip_.constFind(draft.sellerNip); known != newByNip_.constEnd()) {
        planned.newRecipient = *known;
        return;
    }
    NewContractor added{draft.recipientName, draft.recipientName, draft.recipientAddress, draft.account,
                        writtenNip(draft.sellerNip)};
    // A taken name gets the NIP appended, with the seller name shortened so the whole fits
    // NameWidth. For example, the suffix " (123-456-78-90)" is 16 characters long, which leaves 34
    // for the name.
    if (takenNames_.contains(added.name.toLower())) {
        const QString suffix = QStringLiteral(" (%1)").arg(added.nip);
        added.name = FitText(draft.recipientName, NameWidth - suffix.size()) + suffix;
    }
    // The name is recorded even when unchanged, so a later seller with the same name gets the
    // suffix.
    takenNames_.insert(added.name.toLower());
    newByNip_.insert(draft.sellerNip, added);
    planned.newRecipient = added;
}

// Sources are asked in a fixed order: stored KSeF number, stored invoice number, then planned KSeF
// number, then planned invoice number. A stored order is named before an earlier file, and the
// result is empty when none matches.
QString ImportPlanner::duplicate(const PlannedInvoice &planned) const
{
    const QString key = numberKey(planned.sellerNip, planned.invoiceNumber);
    if (!planned.ksefNumber.isEmpty() && storedByKsef_.contains(planned.ksefNumber))
        return storedByKsef_.value(planned.ksefNumber);
    if (storedByNumber_.contains(key))
        return storedByNumber_.value(key);
    if (!planned.ksefNumber.isEmpty() && plannedByKsef_.contains(planned.ksefNumber))
        return plannedByKsef_.value(planned.ksefNumber);
    return plannedByNumber_.value(key);
}

PlannedInvoice ImportPlanner::plan(const InvoiceFile &file, const InvoiceChoices &choices)
{
    PlannedInvoice planned;
    planned.file = file.name;
    // Each early return leaves draft empty and reason set.
    if (!file.problem.isEmpty()) {
        planned.reason = file.problem;
        return planned;
    }
    const auto invoice = ReadInvoice(file.bytes);
    if (const QString *reason = std::get_if<QString>(&invoice)) {
        planned.reason = *reason;
        return planned;
    }
    auto drafted = DraftOrder(std::get<Invoice>(invoice));
    if (const QString *reason = std::get_if<QString>(&drafted)) {
        planned.reason = *reason;
        return planned;
    }
    planned.draft = std::get<OrderDraft>(drafted);
    planned.sellerNip = planned.draft->sellerNip;
    planned.invoiceNumber = planned.draft->invoiceNumber;
    QString typedRefused;
    // A typed number replaces the sources entirely. If it is refused, ksefNumber stays empty and
    // no source is asked.
    if (!choices.ksefNumber.isEmpty()) {
        typedRefused = KsefNumberSources::Refusal(choices.ksefNumber, planned.sellerNip);
        if (typedRefused.isEmpty())
            planned.ksefNumber = choices.ksefNumber;
    } else if (file.numbers) {
        const auto found = file.numbers->find(file.bytes, file.fileName, planned.sellerNip, planned.invoiceNumber);
        planned.ksefNumber = found.number;
        planned.ksefNotes = found.notes;
    }
    fillSender(planned, choices.sender);
    fillRecipient(planned);

    // The duplicate check runs before this invoice's own keys are recorded, so it never matches
    // itself. Only the first file with a key is recorded, so every later one names that first
    // file.
    planned.duplicateOf = duplicate(planned);
    const QString here = QStringLiteral("plik %1").arg(file.name);
    if (!planned.ksefNumber.isEmpty() && !plannedByKsef_.contains(planned.ksefNumber))
        plannedByKsef_.insert(planned.ksefNumber, here);
    if (const QString key = numberKey(planned.sellerNip, planned.invoiceNumber); !plannedByNumber_.contains(key))
        plannedByNumber_.insert(key, here);

    // Reasons rank in order: a refused typed number, then an unwanted duplicate, then a missing
    // sender. A wanted duplicate keeps duplicateOf but gets no reason.
    if (!typedRefused.isEmpty())
        planned.reason = typedRefused;
    else if (!planned.duplicateOf.isEmpty() && !choices.duplicateWanted)
        planned.reason = QStringLiteral("duplikat: ta faktura to już %1").arg(planned.duplicateOf);
    else if (planned.senderId == 0)
        planned.reason = QStringLiteral("żaden kontrahent nie ma NIP nabywcy „%1”, a zleceniodawcy nie wskazano")
                             .arg(planned.draft->buyerNip);
    return planned;
}
