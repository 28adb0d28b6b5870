/*
 * Builds the ten list descriptions once, on the first call to ListDescriptions, and keeps them in
 * a function-local static for the rest of the program. DescriptionOf searches that table by id and
 * throws a logic_error when an id has no entry. Each entry is written with designated
 * initializers, so any field it leaves out keeps the default from the header.
 */
#include "ListDescription.h"

#include "TableColumns.h"

#include <stdexcept>

namespace {

// Designated initializers must name fields in their declaration order. Omitted fields take the
// header defaults: a Snapshot transaction, followsChanges true, and every other flag false.
QList<ListDescription> describeLists()
{
    using Kind = FbTransaction::Kind;
    // Five lists keyed by PRZELEWID (the three transfer lists and both template lists) draw
    // identifiers from this one procedure. The two rate lists share the second one.
    const QString transferId = QStringLiteral("GETPRZELEWID");
    const QString rateId = QStringLiteral("GETWPISID");
    // The order of these entries is the order ListDescriptions returns. Only Contractors selects a
    // named column list from TableColumns; the rest use select *. TaxTemplates alone takes a
    // :KontrahId parameter and is not opened on connect. The two rate lists alone use
    // ReadCommittedNoWait with comparesAsRead.
    return {
        {.id = ListId::Ordinary, .name = "Zwykle", .table = "ZWYKLE", .key = "PRZELEWID",
         .select = "select *\nfrom ZWYKLE\norder by PRZELEWID desc", .description = "przelewy zwykłe",
         .identifierProcedure = transferId, .openedOnConnect = true, .suspendsViews = true, .keyOrdered = true},
        {.id = ListId::Tax, .name = "Podatkowe", .table = "PODATKOWE", .key = "PRZELEWID",
         .select = "select *\nfrom PODATKOWE\norder by PRZELEWID desc", .description = "przelewy podatkowe",
         .identifierProcedure = transferId, .openedOnConnect = true, .suspendsViews = true, .keyOrdered = true},
        {.id = ListId::Zus, .name = "Zusowe", .table = "ZUS", .key = "PRZELEWID",
         .select = "select *\nfrom ZUS\norder by PRZELEWID desc", .description = "przelewy ZUS",
         .identifierProcedure = transferId, .openedOnConnect = true, .suspendsViews = true, .keyOrdered = true},
        {.id = ListId::Contractors, .name = "Adresaci", .table = "ADRESACI", .key = "ADRESATID",
         .select = TableColumns::selectSql(QStringLiteral("ADRESACI")) + "\norder by NAZWA",
         .description = "kontrahenci", .duplicateName = "Nazwa kontrahenta nie może się powtarzać!",
         .identifierProcedure = "GETADRESATID", .openedOnConnect = true},
        {.id = ListId::TaxOffices, .name = "Urzedy", .table = "URZEDY", .key = "URZADID",
         .select = "select *\nfrom URZEDY\norder by URZADID", .description = "organy podatkowe",
         .duplicateName = "Nazwa organu podatkowego nie może się powtarzać!", .identifierProcedure = "GETURZADID",
         .openedOnConnect = true},
        {.id = ListId::Titles, .name = "Tytuly", .table = "TYTULY", .key = "TYTULID",
         .select = "select *\nfrom TYTULY\norder by NAZWA", .description = "tytuły zapłaty",
         .duplicateName = "Nazwa tytułu zapłaty nie może się powtarzać!", .identifierProcedure = "GETTYTULID",
         .openedOnConnect = true},
        {.id = ListId::OrdinaryTemplates, .name = "szZwykle", .table = "SZZWYKLE", .key = "PRZELEWID",
         .select = "select *\nfrom SZZWYKLE\norder by NAZWA", .description = "szablony przelewów zwykłych",
         .duplicateName = "Nazwa szablonu przelewu nie może się powtarzać!", .identifierProcedure = transferId,
         .openedOnConnect = true, .suspendsViews = true},
        // A contractor's templates: read for the contractor the window stands on.
        {.id = ListId::TaxTemplates, .name = "szPodatkowe", .table = "SZPODATKOWE", .key = "PRZELEWID",
         .select = "select *\nfrom SZPODATKOWE\nwhere KontrahId=:KontrahId\norder by Nazwa",
         .description = "szablony przelewów podatkowych", .identifierProcedure = transferId, .suspendsViews = true},
        {.id = ListId::TaxRates, .name = "OdsetkiPod", .table = "ODSETKIPOD", .key = "WPISID",
         .select = "select *\nfrom OdsetkiPod\norder by OdDnia", .description = "stopy odsetek podatkowych",
         .identifierProcedure = rateId, .transactionKind = Kind::ReadCommittedNoWait, .comparesAsRead = true},
        {.id = ListId::StatutoryRates, .name = "OdsetkiUst", .table = "ODSETKIUST", .key = "WPISID",
         .select = "select *\nfrom OdsetkiUst\norder by OdDnia", .description = "stopy odsetek ustawowych",
         .identifierProcedure = rateId, .transactionKind = Kind::ReadCommittedNoWait, .comparesAsRead = true},
    };
}

}

const QList<ListDescription> &ListDescriptions()
{
    // A function-local static is initialised once, even under concurrent first calls.
    // describeLists, and the TableColumns lookup inside it, therefore run on the first call only,
    // and every caller gets the same lasting reference.
    static const QList<ListDescription> lists = describeLists();
    return lists;
}

const ListDescription &DescriptionOf(ListId id)
{
    // This is a linear scan over ten entries, and the first entry with a matching id is returned.
    for (const ListDescription &list : ListDescriptions())
        if (list.id == id)
            return list;
    // Reached only for an enumerator that describeLists gives no entry.
    throw std::logic_error("a list without its description");
}
