/*
 * Sets up and holds the program's database objects: the connection Baza, a set of fixed
 * transactions and datasets, and one KeptList per ListDescription, each with its own transaction
 * and Dataset configured from that description. ConnectDatabase opens the database, then brings
 * the schema up to date: contractor columns, the ZUS table, invoice and white-list columns, change
 * triggers and upper-case name indexes. After that it sets the ordinary list's statements to the
 * columns present, reopens the lists marked for connect and starts listening for change events.
 * Identifiers for new rows come from one stored procedure per list, run in TrFunc. Schema changes
 * that need the table owner go through alterAsOwner, which gives up quietly when permission is
 * missing.
 */
#include "FDM.h"

#include "FailureReport.h"
#include "FieldCaptions.h"
#include "MessageSeam.h"
#include "TableColumns.h"

#include <stdexcept>

TDM *DM = nullptr;

namespace {

// Acts only on a duplicate in a unique index; any other error keeps the handler's action as it
// came in. The pending row is cancelled before Abort, so the store ends with the user's warning
// and no further error.
void reportDuplicateName(Dataset &dataset, const FbError &error, Dataset::PostErrorAction &action,
                         const QString &message)
{
    if (!error.hasCode(FbError::DuplicateInUniqueIndex))
        return;
    MessageSeam::warning(message);
    dataset.cancel();
    action = Dataset::PostErrorAction::Abort;
}

}

TDM::KeptList::KeptList(FbConnection &connection, const ListDescription &description)
    : description(description), transaction(connection, description.transactionKind),
      dataset(transaction, description.name)
{
    transaction.setDescription(description.description);
    dataset.setSelectSql(description.select);
    dataset.setKeyField(description.key);
    dataset.setInsertSql(TableColumns::insertSql(description.table));
    // Lists that compare as read get statements naming every value as read, plus the row-count
    // check, so a row someone else changed makes the update or delete fail.
    if (description.comparesAsRead) {
        dataset.setUpdateSql(TableColumns::comparingUpdateSql(description.table, description.key));
        dataset.setDeleteSql(TableColumns::comparingDeleteSql(description.table, description.key));
        dataset.setRowCountCheck();
    } else {
        dataset.setUpdateSql(TableColumns::updateSql(description.table, description.key));
        dataset.setDeleteSql(TableColumns::deleteSql(description.table, description.key));
    }
    dataset.setFieldCaptions(FieldCaptions::of(description.table));
    if (description.keyOrdered)
        dataset.setKeyOrdered();
    // A handler is set only when the description gives a message; the lambda keeps its own copy of
    // that message.
    if (!description.duplicateName.isEmpty())
        dataset.setPostErrorHandler(
            [message = description.duplicateName](Dataset &rows, const FbError &error,
                                                  Dataset::PostErrorAction &action) {
                reportDuplicateName(rows, error, action, message);
            });
}

std::vector<std::unique_ptr<TDM::KeptList>> TDM::keepLists(FbConnection &connection)
{
    std::vector<std::unique_ptr<KeptList>> lists;
    for (const ListDescription &description : ListDescriptions())
        lists.push_back(std::make_unique<KeptList>(connection, description));
    return lists;
}

// Searches the kept lists one by one for the identifier. An unknown identifier is a programming
// error and throws.
Dataset &TDM::List(ListId id) const
{
    for (const auto &list : lists_)
        if (list->description.id == id)
            return list->dataset;
    throw std::logic_error("a list the data module does not keep");
}

const TDM::KeptList &TDM::kept(const Dataset &list) const
{
    for (const auto &kept : lists_)
        if (&kept->dataset == &list)
            return *kept;
    throw std::logic_error("a list the data module does not keep");
}

const ListDescription &TDM::DescriptionOf(const Dataset &list) const
{
    return kept(list).description;
}

TDM::TDM(QObject *parent) : QObject(parent)
{
    // DM points at the most recently built TDM; the destructor clears it only while it still
    // points here.
    DM = this;
    Baza.setDatabaseName(QString::fromLatin1(InitialDatabaseName));

    // Named in the message that lists what could not be saved at the end of the run.
    const std::pair<FbTransaction &, const char *> descriptions[] = {
        {trZwykly, "odczyt przelewu zwykłego"}, {trPodatkowy, "odczyt przelewu podatkowego"},
        {trZus, "odczyt przelewu ZUS"}, {trq, "zapytanie pomocnicze"},
        {TrFunc, "numeracja pozycji"}, {trUpg, "aktualizacja bazy danych"},
    };
    for (const auto &[transaction, description] : descriptions)
        transaction.setDescription(QString::fromUtf8(description));

    // Lists that name the same procedure share one query, because the map entry is created only
    // the first time a name is seen.
    for (const ListDescription &list : ListDescriptions()) {
        auto &query = identifierQueries_[list.identifierProcedure];
        if (!query) {
            query = std::make_unique<FbQuery>(TrFunc);
            query->setSql(QStringLiteral("EXECUTE PROCEDURE ") + list.identifierProcedure);
        }
    }

    // Each select takes the PrzelewId parameter, which OpenRecord sets before it opens the
    // dataset.
    Zwykly.setSelectSql(QStringLiteral("select  *\nfrom ZWYKLE\nwhere PrzelewId=:PrzelewId"));
    Podatkowy.setSelectSql(QStringLiteral("select  *\nfrom Podatkowe\nwhere PrzelewId=:PrzelewId"));
    Zus.setSelectSql(QStringLiteral("select  *\nfrom ZUS\nwhere PrzelewId=:PrzelewId"));
}

TDM::~TDM()
{
    // The user learns what could not be saved; a connection already reported lost is not reported again.
    try {
        // A failure while closing is reported rather than thrown, since an exception must not
        // leave a destructor.
        Baza.close();
    } catch (const FbError &error) {
        ReportFailure(error);
    }
    if (DM == this)
        DM = nullptr;
}

void TDM::ShowWarning(const QString &text)
{
    MessageSeam::warning(text);
}

bool TDM::AskConfirmation(const QString &text)
{
    return MessageSeam::confirm(text);
}

qint32 TDM::NewId(const Dataset &list)
{
    FbQuery &procedure = *identifierQueries_.at(kept(list).description.identifierProcedure);
    // Committing before the start gives the procedure a fresh transaction. The commit after it
    // ends the work separately from the later store that uses the number.
    TrFunc.commit();
    TrFunc.start();
    procedure.execute();
    const QVariant number = procedure.output(QStringLiteral("NUM"));
    TrFunc.commit();
    return checkedId(procedure, number);
}

qint32 TDM::IdFrom(FbQuery &procedure)
{
    procedure.execute();
    return checkedId(procedure, procedure.output(QStringLiteral("NUM")));
}

qint32 TDM::checkedId(const FbQuery &procedure, const QVariant &number)
{
    // Identifiers are positive: a row numbered NULL or 0 could never be found again.
    if (!number.isValid() || number.toLongLong() <= 0)
        throw FbError(QStringLiteral("Baza danych nie wydała numeru nowej pozycji (procedura %1 zwróciła %2).")
                          .arg(procedure.sql().section(u' ', -1),
                               number.isValid() ? number.toString() : QStringLiteral("pustą wartość")));
    return number.toInt();
}

void TDM::reopen(Dataset &list, const QList<qint32> &ids)
{
    const bool suspendViews = kept(list).description.suspendsViews;
    // disableControls and enableControls are paired on both the normal and the failing path, so a
    // failed reopen never leaves views frozen.
    if (suspendViews)
        list.disableControls();
    try {
        // The list's transaction is ended and started anew before the open, so the list reads in a
        // new transaction.
        list.transaction().commit();
        list.transaction().start();
        list.open();
        // Identifiers are positive: 0 asks for the first row, and must not read the whole list.
        for (const qint32 id : ids)
            if (id <= 0 || list.locate(list.keyField(), id))
                break;
    } catch (...) {
        if (suspendViews)
            list.enableControls();
        throw;
    }
    if (suspendViews)
        list.enableControls();
}

void TDM::Reopen(Dataset &list, qint32 id)
{
    reopen(list, {id});
}

std::function<void(qint32 id)> TDM::ReopenOf(Dataset &list)
{
    // The lambda keeps a reference to the list and a pointer to this module, so both must outlive
    // it.
    return [this, &list](qint32 id) { Reopen(list, id); };
}

void TDM::ReopenTaxTemplates(qint32 contractorId, qint32 templateId)
{
    // The parameter is set before the reopen, so the select reads this contractor's templates.
    szPodatkowe.setParam(QStringLiteral("KontrahId"), contractorId);
    Reopen(szPodatkowe, templateId);
}

void TDM::OpenRecord(Dataset &record, qint32 id)
{
    record.transaction().commit();
    record.transaction().start();
    record.setParam(QStringLiteral("PrzelewId"), id);
    record.open();
}


void TDM::OpenQuery(const QString &sql)
{
    trq.commit();
    trq.start();
    q.setSelectSql(sql);
    q.open();
}

QString TDM::ContractorsUpgradeStatement()
{
    // Builds the ADD clauses from 3 forms times 4 letters, PODPIS_A_ZW through PODPIS_D_ZUS, each
    // ending with a comma; the chop then removes the last line's comma.
    QStringList lines{QStringLiteral("ALTER TABLE Adresaci"), QStringLiteral("ADD TYP_ID_ZUS VARCHAR(1),")};
    for (const char *form : {"ZW", "POD", "ZUS"})
        for (const char *line : {"A", "B", "C", "D"})
            lines << QStringLiteral("ADD PODPIS_%1_%2 VARCHAR(30) CHARACTER SET WIN1250 COLLATE PXW_PLK,")
                         .arg(QLatin1String(line), QLatin1String(form));
    lines.last().chop(1);
    return lines.join(u'\n');
}

QString TDM::ZusTableStatement()
{
    static const char *const lines[] = {
        "CREATE TABLE ZUS (",
        "PRZELEWID INTEGER NOT NULL,",
        "PRZELEW\tD_BOOL,",
        "TYP_WPL_51  CHAR(1),",
        "TYP_WPL_52  CHAR(1),",
        "TYP_WPL_53  CHAR(1),",
        "KWOTA_51 D_CURRENCY NOT NULL,",
        "KWOTA_52 D_CURRENCY NOT NULL,",
        "KWOTA_53 D_CURRENCY NOT NULL,",
        "NR_DEC_51 VARCHAR(50) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "NR_DEC_52 VARCHAR(50) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "NR_DEC_53 VARCHAR(50) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "NADAWCAID INTEGER,",
        "NAZWA1_NAD VARCHAR(50) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "NAZWA2_NAD VARCHAR(50) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "KONTO_NAD\tVARCHAR(50) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "NIP_NAD VARCHAR(20) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "TYP_IDENT CHAR(1),",
        "IDENT_UZUP VARCHAR(50) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "ROK_DEKL INTEGER,",
        "MIES_DEKL INTEGER,",
        "NR_DEKL VARCHAR(2),",
        "PODPIS_A\tVARCHAR(30) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "PODPIS_B\tVARCHAR(30) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "PODPIS_C\tVARCHAR(30) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "PODPIS_D VARCHAR(30) CHARACTER SET WIN1250 COLLATE PXW_PLK,",
        "DATA_PRZEK\tTIMESTAMP,",
        "DATA_WPR\tTIMESTAMP NOT NULL,",
        "OPERATORID INTEGER,",
        "WYDRUKOWANO D_BOOL,",
        "CONSTRAINT PK_ZUS_PRZELEWID PRIMARY KEY (PRZELEWID) );",
    };
    QStringList text;
    for (const char *line : lines)
        text << QString::fromLatin1(line);
    return text.join(u'\n');
}

QString TDM::OrdinaryInvoiceColumnsStatement()
{
    return QStringLiteral("ALTER TABLE ZWYKLE\n"
                          "ADD NIP_ODB VARCHAR(10) CHARACTER SET WIN1250 COLLATE PXW_PLK,\n"
                          "ADD NR_FAKTURY VARCHAR(256) CHARACTER SET WIN1250 COLLATE PXW_PLK,\n"
                          "ADD NR_KSEF VARCHAR(36) CHARACTER SET WIN1250 COLLATE PXW_PLK,\n"
                          "ADD MPP D_BOOL DEFAULT 'N',\n"
                          "ADD KWOTA_VAT D_CURRENCY");
}

QString TDM::WhitelistColumnsStatement()
{
    return QStringLiteral("ALTER TABLE ZWYKLE\n"
                          "ADD WYKAZ_DATA DATE,\n"
                          "ADD WYKAZ_WYNIK CHAR(1) CHARACTER SET WIN1250 COLLATE PXW_PLK");
}

bool TDM::hasOrdinaryColumn(const char *column)
{
    // OpenQuery ends and restarts trq before it runs. Any row returned means the column exists.
    OpenQuery(QStringLiteral("SELECT RDB$FIELD_NAME\nFROM RDB$RELATION_FIELDS\n"
                             "WHERE RDB$RELATION_NAME = 'ZWYKLE' AND RDB$FIELD_NAME = '%1'")
                  .arg(QLatin1String(column)));
    const bool present = !q.isEmpty();
    trq.commit();
    return present;
}

bool TDM::HasWhitelistColumns()
{
    return hasOrdinaryColumn("WYKAZ_WYNIK");
}

void TDM::EnsureWhitelistColumns()
{
    if (!HasWhitelistColumns())
        alterAsOwner({WhitelistColumnsStatement()});
}

bool TDM::EnsureOrdinaryInvoiceColumns()
{
    // The default applies to rows stored from now on; the older ones were all typed by hand.
    return hasOrdinaryColumn("NR_KSEF") ||
           alterAsOwner({OrdinaryInvoiceColumnsStatement(), QStringLiteral("UPDATE ZWYKLE SET MPP = 'N'")});
}

bool TDM::alterAsOwner(const QStringList &statements)
{
    // An empty list counts as done and leaves trUpg untouched.
    if (statements.isEmpty())
        return true;
    // Each statement runs in its own transaction and is committed before the next, so a later
    // failure leaves the earlier statements done.
    trUpg.commit();
    try {
        for (const QString &statement : statements) {
            trUpg.start();
            Upg.setSql(statement);
            Upg.execute();
            trUpg.commit();
        }
    } catch (const FbError &error) {
        // The rollback drops only the failing statement's transaction. Any error other than
        // missing permission goes on to the caller.
        trUpg.rollback();
        // The office role may not alter tables: the owner's next start makes the change.
        if (!error.hasCode(FbError::NoPermission))
            throw;
        return false;
    }
    return true;
}

void TDM::UpgradeContractorsTable()
{
    OpenQuery(QStringLiteral("SELECT *\nFROM Adresaci\nWHERE AdresatId=0"));
    // Only the select's columns matter here: fieldNames lists them whatever rows come back.
    const bool upgraded = q.fieldNames().contains(QStringLiteral("TYP_ID_ZUS"));
    // Only the columns mattered: no snapshot of the start is kept for the whole run.
    trq.commit();
    if (upgraded)
        return;
    trUpg.commit();
    trUpg.start();
    Upg.setSql(ContractorsUpgradeStatement());
    Upg.execute();
    trUpg.commit();
}

void TDM::EnsureZusTable()
{
    OpenQuery(QStringLiteral("SELECT RDB$RELATION_NAME\nFROM RDB$RELATIONS\nWHERE RDB$RELATION_NAME = 'ZUS'"));
    const bool present = !q.isEmpty();
    trq.commit();
    if (present)
        return;
    trUpg.commit();
    trUpg.start();
    // The table and its index are made in the same transaction, which is committed after both have
    // run.
    try {
        Upg.setSql(ZusTableStatement());
        Upg.execute();
        Upg.setSql(QStringLiteral("CREATE DESC INDEX Zus_Natural ON ZUS(PrzelewId)"));
        Upg.execute();
    } catch (...) {
        trUpg.commit();
        throw;
    }
    trUpg.commit();
}

bool TDM::ConnectDatabase()
{
    return ConnectDatabase(ReadConnectionSettings());
}

bool TDM::ConnectDatabase(const ConnectionSettings &settings)
{
    try {
        // An error while closing the old connection is ignored, so a new one can still be opened.
        Baza.close();
    } catch (const FbError &) {
        // A connection that cannot even close cleanly is gone either way.
    }
    try {
        Baza.setDatabaseName(settings.database);
        Baza.setLogin(settings.user, settings.password);
        Baza.open();
    } catch (const FbError &) {
        return false;
    }
    UpgradeContractorsTable();
    // Adresaci opens only after its table has been upgraded, so it reads the new columns too.
    Adresaci.open();
    EnsureZusTable();
    // The ordinary list stores the invoice an order pays, and its check on the white
    // list, where the table has their columns.
    QStringList more;
    // more collects only columns the table really has. Without permission to add them, the
    // ordinary list stores without them.
    if (EnsureOrdinaryInvoiceColumns())
        more << TableColumns::OrdinaryInvoiceColumns;
    EnsureWhitelistColumns();
    if (HasWhitelistColumns())
        more << QStringLiteral("WYKAZ_DATA") << QStringLiteral("WYKAZ_WYNIK");
    Zwykle.setInsertSql(TableColumns::insertSql(QStringLiteral("ZWYKLE"), more));
    Zwykle.setUpdateSql(TableColumns::updateSql(QStringLiteral("ZWYKLE"), QStringLiteral("PRZELEWID"), more));
    EnsureChangeTriggers();
    EnsureNameSearchIndexes();
    for (const auto &list : lists_)
        if (list->description.openedOnConnect)
            Reopen(list->dataset, 0);
    // Listening starts after the triggers that post the events have been ensured.
    Changes.listen();
    return true;
}

QStringList TDM::ChangeEventTables()
{
    QStringList tables;
    for (const ListDescription &list : ListDescriptions())
        if (list.followsChanges)
            tables << list.table;
    return tables;
}

QString TDM::ChangeTriggerName(const QString &table)
{
    return table + QStringLiteral("_ZMIANY");
}

QString TDM::ChangeTriggerStatement(const QString &table)
{
    // Example: ZWYKLE gets the trigger ZWYKLE_ZMIANY, which posts the event 'ZWYKLE'.
    // ListOfChangeEvent maps that event name back to the list by its table.
    return QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0 AS\n"
                          "BEGIN\n  POST_EVENT '%2';\nEND")
        .arg(ChangeTriggerName(table), table);
}

void TDM::EnsureChangeTriggers()
{
    OpenQuery(QStringLiteral("SELECT RDB$TRIGGER_NAME\nFROM RDB$TRIGGERS\nWHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    q.fetchAll();
    QStringList present;
    for (int row = 0; row < q.fetchedCount(); ++row)
        present << q.valueAt(row, 0).toString().trimmed();
    trq.commit();
    QStringList statements;
    for (const QString &table : ChangeEventTables())
        if (!present.contains(ChangeTriggerName(table)))
            statements << ChangeTriggerStatement(table);
    alterAsOwner(statements);
}

QList<TDM::NameSearchIndex> TDM::NameSearchIndexes()
{
    const std::pair<const char *, QStringList> searched[] = {
        {"ZWYKLE", {"NAZWA1_NAD", "NAZWA2_NAD", "NAZWA1_ODB", "NAZWA2_ODB"}},
        {"PODATKOWE", {"NAZWA1_NAD", "NAZWA2_NAD", "NAZWA1_ODB", "NAZWA2_ODB"}},
        {"ZUS", {"NAZWA1_NAD", "NAZWA2_NAD"}},
    };
    QList<NameSearchIndex> indexes;
    for (const auto &[table, columns] : searched)
        for (const QString &column : columns)
            indexes.append({QStringLiteral("%1_%2_UP").arg(QLatin1String(table), column), QLatin1String(table), column});
    return indexes;
}

QString TDM::NameSearchIndex::statement() const
{
    // The index is computed on UPPER of the column, so a test on UPPER(column) can use it.
    return QStringLiteral("CREATE INDEX %1 ON %2 COMPUTED BY (UPPER(%3))").arg(name, table, column);
}

void TDM::EnsureNameSearchIndexes()
{
    OpenQuery(QStringLiteral("SELECT RDB$INDEX_NAME\nFROM RDB$INDICES\nWHERE RDB$EXPRESSION_SOURCE IS NOT NULL"));
    q.fetchAll();
    QStringList present;
    for (int row = 0; row < q.fetchedCount(); ++row)
        present << q.valueAt(row, 0).toString().trimmed();
    // A table made otherwise than this program makes it may lack a column: the list
    // itself then tells the user, not the index.
    OpenQuery(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME)\nFROM RDB$RELATION_FIELDS\n"
                             "WHERE RDB$RELATION_NAME IN ('ZWYKLE', 'PODATKOWE', 'ZUS')"));
    q.fetchAll();
    QStringList columns;
    for (int row = 0; row < q.fetchedCount(); ++row)
        columns << q.valueAt(row, 0).toString();
    trq.commit();
    QStringList statements;
    for (const NameSearchIndex &index : NameSearchIndexes())
        if (!present.contains(index.name) && columns.contains(index.table + u'.' + index.column))
            statements << index.statement();
    alterAsOwner(statements);
}

Dataset *TDM::ListOfChangeEvent(const QString &name)
{
    // The event name must match the description's table exactly; null when no list following
    // changes has that table.
    for (const auto &list : lists_)
        if (list->description.followsChanges && name == list->description.table)
            return &list->dataset;
    return nullptr;
}

void TDM::ReopenOnCurrentRow(Dataset &list)
{
    // A row another desktop deleted leaves the list on its neighbour, the row below it
    // (above it at the end), not on the first row, far from where the user was.
    QList<qint32> ids;
    const int row = list.currentRow();
    // Example: with 10 rows read and row 5 current, the keys of rows 5, 6 and 4 are tried in that
    // order. On row 9 only rows 9 and 8 are tried. With no current row the list is empty, and the
    // reopen stands on the first row.
    for (const int at : {row, row + 1, row - 1})
        if (row >= 0 && at >= 0 && at < list.fetchedCount())
            ids << list.valueAt(at, list.keyField()).toInt();
    reopen(list, ids);
}
