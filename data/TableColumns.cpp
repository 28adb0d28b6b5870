/*
 * Keeps a fixed map from upper-case table names to column lists and builds SQL text from it.
 * Parameters are named after their columns, and updates and deletes find the row through
 * :OLD_<key>. Table names are upper-cased on lookup, so callers may use any case. An unknown table
 * gives an empty column list.
 */
#include "TableColumns.h"

#include <QHash>

namespace {

// The form loop is outer and the line loop inner, so the twelve names run PODPIS_A_ZW, PODPIS_B_ZW
// and so on up to PODPIS_D_ZUS.
QStringList signatureColumns()
{
    QStringList columns;
    for (const char *form : {"ZW", "POD", "ZUS"})
        for (const char *line : {"A", "B", "C", "D"})
            columns << QStringLiteral("PODPIS_%1_%2").arg(QLatin1String(line), QLatin1String(form));
    return columns;
}

const QHash<QString, QStringList> &allColumns()
{
    // The keys must be upper-case, because of() upper-cases its argument before looking it up.
    static const QHash<QString, QStringList> columns = {
        {QStringLiteral("ZWYKLE"),
         {"PRZELEWID", "ODBIORCAID", "NAZWA1_ODB", "NAZWA2_ODB", "KONTO_ODB", "PRZELEW", "KWOTA", "NADAWCAID",
          "NAZWA1_NAD", "NAZWA2_NAD", "KONTO_NAD", "TYTUL1_ZAPL", "TYTUL2_ZAPL", "DATA_PRZEK", "DATA_WPR",
          "OPERATORID", "WYDRUKOWANO"}},
        {QStringLiteral("PODATKOWE"),
         {"PRZELEWID", "ODBIORCAID", "NAZWA1_ODB", "NAZWA2_ODB", "KONTO_ODB", "RODZAJ_RACH", "PRZELEW", "KWOTA",
          "NADAWCAID", "NAZWA1_NAD", "NAZWA2_NAD", "KONTO_NAD", "IDENTYF", "TYPIDENTYF", "OKRES", "SYMBOLFORM",
          "IDENTYFZOB", "DATA_PRZEK", "DATA_WPR", "OPERATORID", "WYDRUKOWANO"}},
        {QStringLiteral("ZUS"),
         {"PRZELEWID", "PRZELEW", "TYP_WPL_51", "TYP_WPL_52", "TYP_WPL_53", "KWOTA_51", "KWOTA_52", "KWOTA_53",
          "NR_DEC_51", "NR_DEC_52", "NR_DEC_53", "NADAWCAID", "NAZWA1_NAD", "NAZWA2_NAD", "KONTO_NAD", "NIP_NAD",
          "TYP_IDENT", "IDENT_UZUP", "ROK_DEKL", "MIES_DEKL", "NR_DEKL", "PODPIS_A", "PODPIS_B", "PODPIS_C",
          "PODPIS_D", "DATA_PRZEK", "DATA_WPR", "OPERATORID", "WYDRUKOWANO"}},
        // Without the correspondence address and the notes (ADRESKOR, NOTATKI): text blobs,
        // each read by a round trip of its own, which made reading the list through a
        // server some forty times slower; no window shows them, and changes leave them as
        // stored.
        {QStringLiteral("ADRESACI"),
         QStringList{"ADRESATID", "NAZWA", "NAZWA1_ODB", "NAZWA2_ODB", "KONTO", "NAZWA1_NAD", "NAZWA2_NAD",
                     "TYPIDENTYF", "NIP", "REGON", "PESEL", "TELEFON", "KOMORKA", "FAKS", "EMAIL", "WWW", "URZADPIT",
                     "URZADCIT", "URZADVAT", "URZADPCC", "URZADBUD", "AKTYWNY", "TYP_ID_ZUS"}
             + signatureColumns()},
        {QStringLiteral("URZEDY"),
         {"URZADID", "NAZWA", "NAZWA1", "NAZWA2", "KONTOPIT", "KONTOCIT", "KONTOVAT", "KONTOPCC", "KONTOBUD"}},
        {QStringLiteral("TYTULY"), {"TYTULID", "NAZWA", "TYTUL1", "TYTUL2"}},
        {QStringLiteral("SZZWYKLE"),
         {"PRZELEWID", "NAZWA", "ODBIORCAID", "NAZWA1_ODB", "NAZWA2_ODB", "KONTO_ODB", "PRZELEW", "KWOTA",
          "NADAWCAID", "NAZWA1_NAD", "NAZWA2_NAD", "KONTO_NAD", "TYTULID", "TYTUL1_ZAPL", "TYTUL2_ZAPL"}},
        {QStringLiteral("SZPODATKOWE"),
         {"PRZELEWID", "NAZWA", "KONTRAHID", "ODBIORCAID", "NAZWA1_ODB", "NAZWA2_ODB", "KONTO_ODB", "RODZAJ_RACH",
          "PRZELEW", "KWOTA", "NADAWCAID", "NAZWA1_NAD", "NAZWA2_NAD", "KONTO_NAD", "IDENTYF", "TYPIDENTYF", "OKRES",
          "SYMBOLFORM", "IDENTYFZOB"}},
        {QStringLiteral("ODSETKIPOD"), {"WPISID", "ODDNIA", "STOPA"}},
        {QStringLiteral("ODSETKIUST"), {"WPISID", "ODDNIA", "STOPA"}},
    };
    return columns;
}

}

namespace TableColumns {

QStringList of(const QString &table)
{
    // QHash::value returns an empty QStringList for a table not in the map.
    return allColumns().value(table.toUpper());
}

QString selectSql(const QString &table)
{
    // For example, selectSql("tytuly") gives "select TYTULID, NAZWA, TYTUL1, TYTUL2\nfrom TYTULY".
    return QStringLiteral("select %1\nfrom %2").arg(of(table).join(QStringLiteral(", ")), table.toUpper());
}

namespace {

QString insertSqlOf(const QString &table, const QStringList &columns)
{
    // Each column gets a parameter of the same name. No base column list holds MPP, so the
    // coalesce appears only when MPP arrives through `more`, as in OrdinaryInvoiceColumns.
    QStringList params;
    for (const QString &column : columns)
        // An order added without saying whether it is in split payment is stored as not
        // in it, as the column's default says.
        params << (column == QLatin1String("MPP") ? QStringLiteral("coalesce(:MPP, 'N')") : u':' + column);
    return QStringLiteral("insert into %1\n  (%2)\nvalues\n  (%3)")
        .arg(table.toUpper(), columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

QString updateSqlOf(const QString &table, const QStringList &columns, const QString &key)
{
    QStringList assignments;
    // The key is left out of SET, so an update never changes it. For example, TYTULY keyed by
    // TYTULID gives "set NAZWA = :NAZWA, TYTUL1 = :TYTUL1, TYTUL2 = :TYTUL2 where TYTULID =
    // :OLD_TYTULID".
    for (const QString &column : columns)
        if (column != key)
            assignments << QStringLiteral("%1 = :%1").arg(column);
    return QStringLiteral("update %1\nset\n  %2\nwhere\n  %3 = :OLD_%3")
        .arg(table.toUpper(), assignments.join(QStringLiteral(",\n  ")), key);
}

}

// These are passed as `more`, so their parameters come after the table's own columns.
const QStringList OrdinaryInvoiceColumns{"NIP_ODB", "NR_FAKTURY", "NR_KSEF", "MPP", "KWOTA_VAT"};

QString insertSql(const QString &table, const QStringList &more)
{
    return insertSqlOf(table, of(table) + more);
}

QString updateSql(const QString &table, const QString &key, const QStringList &more)
{
    return updateSqlOf(table, of(table) + more, key);
}

QString deleteSql(const QString &table, const QString &key)
{
    // The table name is upper-cased, but the key is used exactly as given.
    return QStringLiteral("delete from %1\nwhere\n  %2 = :OLD_%2").arg(table.toUpper(), key);
}

namespace {

QString asRead(const QString &table, const QString &key)
{
    QStringList conditions;
    // Only the base columns from of() are compared, never those passed as `more`. "is not distinct
    // from" counts two NULLs as equal, where = would match no row with a NULL. For ODSETKIPOD
    // keyed by WPISID, this yields conditions on ODDNIA and STOPA.
    for (const QString &column : TableColumns::of(table))
        if (column != key)
            conditions << QStringLiteral("\n  and %1 is not distinct from :OLD_%1").arg(column);
    return conditions.join(QString());
}

}

QString comparingUpdateSql(const QString &table, const QString &key)
{
    // The update's WHERE ends with the key test, so the appended "and" conditions join it. The
    // update is built without any `more` columns.
    return updateSql(table, key) + asRead(table, key);
}

QString comparingDeleteSql(const QString &table, const QString &key)
{
    return deleteSql(table, key) + asRead(table, key);
}

}
