/*
 * Checks that connecting to a database made without some current definitions brings it to exactly
 * what a fresh database holds, and that a second connection changes nothing more. Each upgrade
 * test reads the system tables of one FreshDatabase into text lines through a TDM connection,
 * takes definitions out of another FreshDatabase with execute, then connects to it and compares
 * the lines. The comparison relies on ConnectDatabase bringing the old database up to date, so
 * each catalogue read comes after a connection is made. The other tests check that the creation
 * script holds the same ZUS statement and index, how a script splits at its terminator, and which
 * server user names CheckUserNames refuses.
 */
#include "DatabaseCreator.h"
#include "FDM.h"
#include "FreshDatabase.h"
#include "SqlScript.h"

#include <gtest/gtest.h>

namespace {

// Every user column and index of the two tables the upgrade touches, with its type,
// length, scale, nullability, character set, collation, position and order.
QStringList catalogue(TDM &dm)
{
    QStringList lines;
    // One line per column: table and column, position, type, length, scale, nullability, character
    // set, collation and domain. The length is the character length for text and the byte length
    // otherwise. Nullability is the column's flag, else its domain's, else 0. The domain is blank
    // when its name starts with RDB$, so only domains with user-given names take part in the
    // comparison.
    dm.OpenQuery(
        "select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME) || ' #' || rf.RDB$FIELD_POSITION"
        " || ' t' || f.RDB$FIELD_TYPE || ' l' || coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH)"
        " || ' s' || f.RDB$FIELD_SCALE || ' n' || coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0)"
        " || ' cs' || coalesce(f.RDB$CHARACTER_SET_ID, -1)"
        " || ' co' || coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, -1)"
        " || ' d' || coalesce(case when f.RDB$FIELD_NAME starting with 'RDB$' then '' else trim(f.RDB$FIELD_NAME) end, '')"
        " from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
        " where rf.RDB$RELATION_NAME in ('ZUS', 'ADRESACI', 'ZWYKLE') order by 1");
    // Rows are taken as they arrive: when row reaches fetchedCount, fetchMore(100) asks for more,
    // and a return of 0 ends the loop. At most 1000 lines are read, and order by 1 keeps them in
    // one comparable order.
    for (int row = 0; row < 1000 && (row < dm.q.fetchedCount() || dm.q.fetchMore(100) > 0); ++row)
        lines << dm.q.valueAt(row, 0).toString();
    // One line per index with its unique flag, its direction and its column names joined by
    // list(), grouped so that each index gives exactly one row.
    dm.OpenQuery(
        "select trim(i.RDB$INDEX_NAME) || ' ' || trim(i.RDB$RELATION_NAME) || ' u' || coalesce(i.RDB$UNIQUE_FLAG, 0)"
        " || ' d' || coalesce(i.RDB$INDEX_TYPE, 0) || ' ' || list(trim(s.RDB$FIELD_NAME))"
        " from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME"
        " where i.RDB$RELATION_NAME in ('ZUS', 'ADRESACI', 'ZWYKLE')"
        " group by i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, i.RDB$UNIQUE_FLAG, i.RDB$INDEX_TYPE order by 1");
    // Here every index row is fetched before counting, unlike the incremental reading of the
    // columns above.
    dm.q.fetchAll();
    for (int row = 0; row < dm.q.fetchedCount(); ++row)
        lines << dm.q.valueAt(row, 0).toString();
    return lines;
}

// Builds one ALTER TABLE statement that drops TYP_ID_ZUS and twelve PODPIS columns. The outer loop
// takes the forms ZW, POD and ZUS, and the inner loop the letters A to D, so the appended drops
// run PODPIS_A_ZW, PODPIS_B_ZW, PODPIS_C_ZW, PODPIS_D_ZW, PODPIS_A_POD and so on. The statement
// comes back as a one-element list so it can be joined to other statement lists.
QStringList zusEraColumns()
{
    QStringList drops{"ALTER TABLE ADRESACI DROP TYP_ID_ZUS"};
    for (const char *form : {"ZW", "POD", "ZUS"})
        for (const char *line : {"A", "B", "C", "D"})
            drops.last() += QString(", DROP PODPIS_%1_%2").arg(line, form);
    return drops;
}

}

TEST(Upgrade, AnOldDatabaseGetsExactlyTheCurrentDefinitionsOnceAndOnlyOnce)
{
    FreshDatabase current;
    QStringList expected;
    {
        TDM dm;
        ASSERT_TRUE(dm.ConnectDatabase());
        expected = catalogue(dm);
    }
    // More than 60 lines guards against an empty or cut-short catalogue matching an equally empty
    // one.
    ASSERT_GT(expected.size(), 60);

    FreshDatabase old;
    // Dropping the ZUS table, then the contractor columns, then the ZWYKLE columns leaves the
    // older layout that the first connection must rebuild.
    old.execute(QStringList{"DROP TABLE ZUS"} + zusEraColumns() +
                QStringList{"ALTER TABLE ZWYKLE DROP NIP_ODB, DROP NR_FAKTURY, DROP NR_KSEF, DROP MPP, DROP KWOTA_VAT, "
                            "DROP WYKAZ_DATA, DROP WYKAZ_WYNIK"});
    // A row that exists before MPP is added again shows what value the upgrade gives rows already
    // stored.
    old.execute({"insert into ZWYKLE (PRZELEWID, KWOTA, DATA_WPR) values (1, 1, current_timestamp)"});
    {
        TDM dm;
        ASSERT_TRUE(dm.ConnectDatabase());
        EXPECT_EQ(catalogue(dm), expected);
        // The Zusowe list opening on the rebuilt table shows that the connection can use it
        // straight away.
        EXPECT_TRUE(dm.Zusowe.isOpen());
        // An order typed before the split payment existed is none.
        dm.OpenQuery("select MPP from ZWYKLE where PRZELEWID = 1");
        EXPECT_EQ(dm.q.value("MPP").toString(), "N");
    }
    {
        // A second start finds nothing to do; the table and its rows stay as they are.
        old.execute({"insert into ZUS (PRZELEWID, KWOTA_51, KWOTA_52, KWOTA_53, DATA_WPR) values (1, 1, 2, 3, current_timestamp)"});
        TDM dm;
        ASSERT_TRUE(dm.ConnectDatabase());
        EXPECT_EQ(catalogue(dm), expected);
        // One fetched row shows that the second connection neither recreated ZUS nor emptied it.
        EXPECT_EQ(dm.Zusowe.fetchedCount(), 1);
    }
}

TEST(Upgrade, TheCreationScriptHoldsTheZusTableAsTheUpgradeWritesIt)
{
    // SplitSqlScript hands back statements without their terminators, so the statement from
    // ZusTableStatement must lose its last character before it can match one of them.
    const QStringList statements = SplitSqlScript(SchemaScript());
    QString zus = TDM::ZusTableStatement();
    zus.chop(1); // the script's terminator
    EXPECT_TRUE(statements.contains(zus));
    // The script must also hold the descending index on PrzelewId, written exactly as in this
    // text.
    EXPECT_TRUE(statements.contains("CREATE DESC INDEX Zus_Natural ON ZUS(PrzelewId)"));
}

TEST(Upgrade, ScriptSplittingFollowsTheTerminator)
{
    // SET TERM switches the terminator to ^, so the semicolon inside the procedure body stays
    // within one statement. The comment line, blank lines and the SET TERM lines themselves yield
    // no statement.
    const QStringList statements = SplitSqlScript(
        "-- comment\nCREATE TABLE A (X INTEGER);\n\nSET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND^\n"
        "SET TERM ; ^\nCREATE TABLE B (Y INTEGER);\n");
    EXPECT_EQ(statements, (QStringList{"CREATE TABLE A (X INTEGER)", "CREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND",
                                       "CREATE TABLE B (Y INTEGER)"}));
}

// The triggers that announce the lists' changes, with their tables, kinds and bodies.
static QStringList changeTriggers(TDM &dm)
{
    // Only user triggers (system flag 0) are read, each with its table, type, inactive flag and
    // full source, so a trigger recreated with other text or of another kind compares unequal.
    dm.OpenQuery("select trim(RDB$TRIGGER_NAME) || ' ' || trim(RDB$RELATION_NAME) || ' t' || RDB$TRIGGER_TYPE"
                 " || ' i' || coalesce(RDB$TRIGGER_INACTIVE, 0) || ' ' || RDB$TRIGGER_SOURCE"
                 " from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
    dm.q.fetchAll();
    QStringList lines;
    for (int row = 0; row < dm.q.fetchedCount(); ++row)
        lines << dm.q.valueAt(row, 0).toString();
    return lines;
}

// A database made before the tables announced their changes gets every trigger as the
// creation script makes it, whichever of them it lacks.
TEST(Upgrade, AnOldDatabaseGetsTheTriggersThatAnnounceChanges)
{
    FreshDatabase current;
    QStringList expected;
    {
        TDM dm;
        ASSERT_TRUE(dm.ConnectDatabase());
        expected = changeTriggers(dm);
    }
    // One trigger per table in ChangeEventTables, so the comparisons below cover each of those
    // tables.
    ASSERT_EQ(expected.size(), TDM::ChangeEventTables().size());

    // Drops the trigger that ChangeTriggerName gives for each table, leaving a database with none
    // of them.
    const QStringList dropAll = [] {
        QStringList drops;
        for (const QString &table : TDM::ChangeEventTables())
            drops << "DROP TRIGGER " + TDM::ChangeTriggerName(table);
        return drops;
    }();
    const std::pair<const char *, QStringList> olderDatabases[] = {
        {"none of them", dropAll},
        {"the contractors' only", {"DROP TRIGGER ADRESACI_ZMIANY"}},
        {"no ZUS table yet", {"DROP TABLE ZUS"}},
    };
    for (const auto &[what, statements] : olderDatabases) {
        SCOPED_TRACE(what);
        FreshDatabase old;
        old.execute(statements);
        // Two starts per case: the first must add what is lacking, and the second must find the
        // triggers already identical and leave them so.
        for (int start = 0; start < 2; ++start) {
            TDM dm;
            ASSERT_TRUE(dm.ConnectDatabase());
            EXPECT_EQ(changeTriggers(dm), expected);
        }
    }
}

// The indexes on the upper-cased names, with their tables and expressions.
static QStringList nameSearchIndexes(TDM &dm)
{
    // Only indexes on expressions are read, and they are sorted here because the query has no
    // order by.
    dm.OpenQuery("select trim(RDB$INDEX_NAME) || ' ' || trim(RDB$RELATION_NAME) || ' ' || RDB$EXPRESSION_SOURCE"
                 " from RDB$INDICES where RDB$EXPRESSION_SOURCE is not null");
    dm.q.fetchAll();
    QStringList lines;
    for (int row = 0; row < dm.q.fetchedCount(); ++row)
        lines << dm.q.valueAt(row, 0).toString();
    lines.sort();
    return lines;
}

// A database without the search's indexes gets each one it lacks, once.
TEST(Upgrade, AnOldDatabaseGetsTheIndexesOfTheNameSearch)
{
    QStringList expected;
    // The names follow TABLE_COLUMN_UP on UPPER(column): all four name columns for PODATKOWE and
    // ZWYKLE, and only the two _NAD columns for ZUS, ten indexes in all. One line reads
    // "ZUS_NAZWA1_NAD_UP ZUS (UPPER(NAZWA1_NAD))".
    for (const char *table : {"PODATKOWE", "ZUS", "ZWYKLE"})
        for (const char *column : {"NAZWA1_NAD", "NAZWA1_ODB", "NAZWA2_NAD", "NAZWA2_ODB"})
            if (QString(table) != "ZUS" || QString(column).endsWith("NAD"))
                expected << QString("%1_%2_UP %1 (UPPER(%2))").arg(table, column);
    expected.sort();
    // The second case first runs the statement of the fourth entry of NameSearchIndexes, so one
    // index already stands when the first start comes and must not be made twice.
    const std::pair<const char *, QStringList> olderDatabases[] = {
        {"none of them", {}},
        {"one of them", {TDM::NameSearchIndexes().at(3).statement()}},
    };
    for (const auto &[what, statements] : olderDatabases) {
        SCOPED_TRACE(what);
        FreshDatabase old;
        old.execute(statements);
        for (int start = 0; start < 2; ++start) {
            TDM dm;
            ASSERT_TRUE(dm.ConnectDatabase());
            EXPECT_EQ(nameSearchIndexes(dm), expected);
        }
    }
}

// zanderol-newdb checks the users to be granted the office role before it makes the
// database: a name refused only at the grant would leave a database half made.
TEST(Upgrade, UserNamesThatCannotBeAServersAreRefusedAllAtOnce)
{
    // Each row lists the names to check and the quoted, comma-separated names that the single
    // message must report. In the second row ANNA passes but both other names appear, so a check
    // that stopped at the first refusal would fail.
    const struct {
        QStringList users;
        QString refused; // empty: accepted
    } rows[] = {
        {{"ANNA", "jan_2", "K$1", QString(31, u'A')}, {}},
        {{"ANNA", "bad name", "1ANNA"}, "\"bad name\", \"1ANNA\""},
        {{"", QString(32, u'A')}, "\"\", \"" + QString(32, u'A') + "\""},
        {{"JAN;DROP"}, "\"JAN;DROP\""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.users.join(u',').toStdString());
        QString refused;
        try {
            // A refused list throws FbError. When nothing is thrown, refused stays an empty
            // QString, which matches the empty expectation of accepted rows.
            CheckUserNames(row.users);
        } catch (const FbError &error) {
            refused = error.message();
        }
        EXPECT_EQ(refused, row.refused.isEmpty() ? QString() : "Nazwa użytkownika serwera jest nieprawidłowa: " + row.refused + ".");
    }
}
