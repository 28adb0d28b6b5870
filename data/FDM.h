#pragma once

#include "ChangeEvents.h"
#include "ConnectionSettings.h"
#include "Dataset.h"
#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "ListDescription.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The one object through which the program reaches the database: the connection,
// one dataset per list with a transaction of its own, the one-row queries, the
// identifier procedures and the start-up upgrade.
class TDM : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *InitialDatabaseName = "ZANDEROL.DAT";

    explicit TDM(QObject *parent = nullptr);
    // Closing the connection commits every transaction still active.
    ~TDM() override;

    FbConnection Baza;

private:
    struct KeptList
    {
        KeptList(FbConnection &connection, const ListDescription &description);
        const ListDescription &description;
        FbTransaction transaction;
        Dataset dataset;
    };
    // One list per description, in the descriptions' order; their transactions come first
    // on the connection, which commits them in that order when it closes.
    std::vector<std::unique_ptr<KeptList>> lists_ = keepLists(Baza);

public:
    FbTransaction trZwykly{Baza}, trPodatkowy{Baza}, trZus{Baza};
    FbTransaction trq{Baza}, TrFunc{Baza}, trUpg{Baza};

    Dataset &List(ListId id) const;
    const ListDescription &DescriptionOf(const Dataset &list) const;

    // The lists by the names their windows know them by.
    Dataset &Zwykle{List(ListId::Ordinary)};
    Dataset &Podatkowe{List(ListId::Tax)};
    Dataset &Zusowe{List(ListId::Zus)};
    Dataset &Adresaci{List(ListId::Contractors)};
    Dataset &Urzedy{List(ListId::TaxOffices)};
    Dataset &Tytuly{List(ListId::Titles)};
    Dataset &szZwykle{List(ListId::OrdinaryTemplates)};
    Dataset &szPodatkowe{List(ListId::TaxTemplates)};
    Dataset &OdsetkiPod{List(ListId::TaxRates)};
    Dataset &OdsetkiUst{List(ListId::StatutoryRates)};

    // One order read by its number, for printing and exporting it.
    Dataset Zwykly{trZwykly, QStringLiteral("Zwykly")};
    Dataset Podatkowy{trPodatkowy, QStringLiteral("Podatkowy")};
    Dataset Zus{trZus, QStringLiteral("Zus")};
    Dataset q{trq, QStringLiteral("q")};

    FbQuery Upg{trUpg};

    // The other desktops' changes, announced by the tables' triggers: one event per
    // table, named as the table.
    ChangeEvents Changes{Baza, ChangeEventTables()};

    void ShowWarning(const QString &text);
    bool AskConfirmation(const QString &text);

    // The identifier of a row added to the list, drawn by the list's procedure and
    // committed at once: a number is never handed out twice.
    qint32 NewId(const Dataset &list);
    // The number an identifier procedure draws, within the transaction of its query: a
    // store of many rows draws them without a commit of their own each.
    static qint32 IdFrom(FbQuery &procedure);

    // Commits the list's transaction, which makes its stored rows durable and visible to
    // the other desktops, reads the list again and stands on the row `id` (on the first
    // row when 0 or gone).
    void Reopen(Dataset &list, qint32 id);
    // The same as an operation a window keeps: what its stores and deletions call.
    std::function<void(qint32 id)> ReopenOf(Dataset &list);
    // The tax templates are read for one contractor.
    void ReopenTaxTemplates(qint32 contractorId, qint32 templateId);

    // Reads the list again in a new transaction, standing on the row it stood on when
    // that row is still there, else on its neighbour.
    void ReopenOnCurrentRow(Dataset &list);
    // The list that shows the table whose change the event of that name announces.
    Dataset *ListOfChangeEvent(const QString &name);

    // Reads the one order numbered id into a record (Zwykly, Podatkowy, Zus), in a
    // fresh snapshot.
    void OpenRecord(Dataset &record, qint32 id);

    // The general-purpose query: commits trq (closing q), starts it, sets the text, opens.
    void OpenQuery(const QString &sql);

    void UpgradeContractorsTable();
    void EnsureZusTable();
    // The invoice an ordinary order pays (seller's NIP, invoice and KSeF numbers, split
    // payment and its VAT); left out, as the triggers are, for a user who may not alter
    // the table. True when the table has them (now).
    bool EnsureOrdinaryInvoiceColumns();
    // The white list's answer an ordinary order was saved, printed or exported with, and
    // the list's day: the firm's proof. Left out alike for a user who may not alter the
    // table; see HasWhitelistColumns.
    void EnsureWhitelistColumns();
    bool HasWhitelistColumns();
    // A database made before the tables announced their changes gets the triggers; a
    // user without the right to alter the tables leaves them out, and the lists then
    // refresh only on demand.
    void EnsureChangeTriggers();
    // The search of the orders' lists finds a name's beginning through an index on the
    // upper-cased name; a database made before gets them, a user without the right to
    // alter the tables leaves them out (the search is then slower, not different).
    void EnsureNameSearchIndexes();

    // Connects to the database named in the configuration file, upgrades it and opens
    // the lists. False, with nothing else touched, when the connection cannot be made;
    // an error after the connection (upgrade, opening a list) is thrown to the caller.
    bool ConnectDatabase();
    // The same with the database and login given (read and completed at start-up).
    bool ConnectDatabase(const ConnectionSettings &settings);

    static QString ZusTableStatement();
    static QString ContractorsUpgradeStatement();
    static QString OrdinaryInvoiceColumnsStatement();
    static QString WhitelistColumnsStatement();
    static QStringList ChangeEventTables();
    static QString ChangeTriggerName(const QString &table);
    static QString ChangeTriggerStatement(const QString &table);
    struct NameSearchIndex
    {
        QString name, table, column;
        QString statement() const;
    };
    static QList<NameSearchIndex> NameSearchIndexes();

private:
    // One query per identifier procedure, on TrFunc.
    std::map<QString, std::unique_ptr<FbQuery>> identifierQueries_;

    bool hasOrdinaryColumn(const char *column);
    // Runs each statement in a transaction of its own; false, with the rest left undone,
    // when the user may not alter the tables (the office role).
    bool alterAsOwner(const QStringList &statements);
    static std::vector<std::unique_ptr<KeptList>> keepLists(FbConnection &connection);
    const KeptList &kept(const Dataset &list) const;
    static qint32 checkedId(const FbQuery &procedure, const QVariant &number);
    // Stands on the first of the rows found, in the order given.
    void reopen(Dataset &list, const QList<qint32> &ids);
};

// The single instance, created first at start-up.
extern TDM *DM;
