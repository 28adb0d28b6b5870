/*
 * Checks that every account number and identifier in the demo database passes its own validator. A
 * fresh database is filled with the demo data before a TDM connects to it. A table of (table,
 * column, validator, label) rows drives one query per column. Each value fetched is run through
 * that column's validator. The non-empty values are counted so that a blank demo cannot pass.
 */
#include "DemoData.h"
#include "FDM.h"
#include "FreshDatabase.h"
#include "Identifiers.h"
#include "MessageRecorder.h"

#include <gtest/gtest.h>

// A new user's first look at the program is the demo database: an order opened from it
// must not turn red or warn on saving, so every number in it passes its own check.
TEST(DemoData, EveryAccountAndIdentifierPassesItsCheck)
{
    FreshDatabase db;
    MessageRecorder messages;
    // The demo data is written before the connection opens, so the TDM sees the demo rows.
    AddDemoData(db.path());
    TDM dm;
    ASSERT_TRUE(dm.ConnectDatabase());

    using Check = bool (*)(const QString &);
    const struct {
        const char *table, *column;
        Check passes;
        const char *what;
    } rows[] = {
        {"ADRESACI", "KONTO", IsValidAccount, "account"},
        {"URZEDY", "KONTOPIT", IsValidAccount, "account"},
        {"URZEDY", "KONTOCIT", IsValidAccount, "account"},
        {"URZEDY", "KONTOVAT", IsValidAccount, "account"},
        {"URZEDY", "KONTOPCC", IsValidAccount, "account"},
        {"URZEDY", "KONTOBUD", IsValidAccount, "account"},
        {"ZWYKLE", "KONTO_ODB", IsValidAccount, "account"},
        {"ZWYKLE", "KONTO_NAD", IsValidAccount, "account"},
        {"PODATKOWE", "KONTO_ODB", IsValidAccount, "account"},
        {"PODATKOWE", "KONTO_NAD", IsValidAccount, "account"},
        {"ZUS", "KONTO_NAD", IsValidAccount, "account"},
        {"ADRESACI", "NIP", IsValidNip, "NIP"},
        {"ADRESACI", "REGON", IsValidRegon, "REGON"},
        {"ADRESACI", "PESEL", IsValidPesel, "PESEL"},
        {"PODATKOWE", "IDENTYF", IsValidNip, "NIP (the demo's identifier type)"},
        {"ZUS", "NIP_NAD", IsValidNip, "NIP"},
        {"ZUS", "IDENT_UZUP", IsValidRegon, "REGON (the demo's second identifier type)"},
    };
    int checked = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.table) + '.' + row.column);
        // Table and column names are spliced straight into the SQL text, so they must come only
        // from the fixed list above.
        dm.OpenQuery(QStringLiteral("select %1 from %2").arg(QLatin1String(row.column), QLatin1String(row.table)));
        dm.q.fetchAll();
        for (int i = 0; i < dm.q.fetchedCount(); ++i) {
            const QString number = dm.q.valueAt(i, 0).toString();
            EXPECT_TRUE(row.passes(number)) << row.what << " " << number.toStdString();
            // Empty values are also run through the validator, so each validator must accept an
            // empty string; they are just not counted.
            checked += number.isEmpty() ? 0 : 1;
        }
    }
    // A floor of 20 non-empty numbers keeps the test from passing when the demo holds no numbers
    // at all.
    EXPECT_GE(checked, 20) << "the demo holds the numbers it is meant to";
}
