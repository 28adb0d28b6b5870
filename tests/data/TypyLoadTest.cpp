/*
 * Checks how the record types load one row each. Texts are kept as stored, accounts and NIPs are
 * reduced to digits, and NULL columns load as empty, zero or unset. A missing row gives a cleared
 * record that keeps the requested id. Every load ends with its transaction inactive, even when it
 * refuses a row whose amount is beyond what a Money holds. Rows are inserted through db before
 * each load.
 */
#include "FDM.h"
#include "FreshDatabase.h"
#include "Money.h"
#include "Typy.h"
#include "UserError.h"

#include <gtest/gtest.h>

namespace {

class TypyLoad : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dm.ConnectDatabase()); }

    FreshDatabase db;
    TDM dm;
};

}

TEST_F(TypyLoad, OrdinaryTransferCopiesItsRowWithoutChangingTexts)
{
    // The name has blanks at both ends and the account has spaces and dashes, so the checks can
    // tell kept texts from reduced ones.
    db.execute({"insert into ZWYKLE (PRZELEWID, ODBIORCAID, NAZWA1_ODB, NAZWA2_ODB, KONTO_ODB, PRZELEW, KWOTA, "
                "NADAWCAID, NAZWA1_NAD, KONTO_NAD, TYTUL1_ZAPL, TYTUL2_ZAPL, DATA_PRZEK, DATA_WPR) values "
                "(5, 11, ' Żubr sp. z o.o. ', 'ul. Łąkowa', '27 1140-2004 0000 3602 5482 6891', 'T', 1234.56, 12, "
                "'Nadawca', '', 'Faktura', 'nr 1', '2004-03-05 13:14:15', current_timestamp)"});
    TZwykly record;
    record.Load(dm.Zwykly, 5);
    EXPECT_EQ(record.Id, 5);
    EXPECT_EQ(record.RecipientId, 11);
    EXPECT_EQ(record.RecipientName1, " Żubr sp. z o.o. ");
    // '27 1140-2004 0000 3602 5482 6891' keeps only its 26 digits.
    EXPECT_EQ(record.RecipientAccountDigits(), "27114020040000360254826891");
    EXPECT_EQ(record.SenderAccountDigits(), "");
    EXPECT_TRUE(record.IsTransfer);
    EXPECT_EQ(record.Amount, Money::fromGrosze(123456));
    // 1234.56 is 123456 grosze; its text uses a comma and is followed by dashes, 12 characters in
    // all here.
    EXPECT_EQ(record.AmountText(), "1234,56-----");
    EXPECT_EQ(record.SenderId, 12);
    EXPECT_EQ(record.SenderName2, "");
    EXPECT_EQ(record.Title2, "nr 1");
    // DATA_PRZEK was stored as 13:14:15 on that day; only the date is kept.
    EXPECT_EQ(record.TransferDate, QDate(2004, 3, 5));
}

// The payment code names the recipient's NIP only when it is a valid one.
TEST_F(TypyLoad, OrdinaryTransferTakesItsRecipientsValidNip)
{
    // Recipient 21 has a valid NIP, 22 one differing only in its last digit, and 23 none;
    // recipients 0 and 99 have no row at all.
    db.execute({"insert into ADRESACI (ADRESATID, NAZWA, NIP) values (21, 'Firma', '526-104-08-28')",
                "insert into ADRESACI (ADRESATID, NAZWA, NIP) values (22, 'Zły NIP', '526-104-08-29')",
                "insert into ADRESACI (ADRESATID, NAZWA) values (23, 'Osoba')"});
    const struct {
        qint32 recipient;
        const char *nip;
    } rows[] = {{21, "526-104-08-28"}, {22, ""}, {23, ""}, {0, ""}, {99, ""}};
    for (const auto &row : rows) {
        // Each order's key is 100 plus its recipient, so the five rows never collide.
        db.execute({QStringLiteral("insert into ZWYKLE (PRZELEWID, ODBIORCAID, PRZELEW, KWOTA, DATA_WPR) values "
                                   "(%1, %2, 'T', 1, current_timestamp)")
                        .arg(100 + row.recipient)
                        .arg(row.recipient)});
        TZwykly record;
        // Setting a value beforehand shows that Load overwrites the field even when the answer is
        // empty.
        record.RecipientNip = QStringLiteral("stale");
        record.Load(dm.Zwykly, 100 + row.recipient);
        EXPECT_EQ(record.RecipientNip, row.nip) << row.recipient;
    }
}

TEST_F(TypyLoad, NullColumnsLoadAsEmptyZeroOrNoDateAndOnlyExactTIsATransfer)
{
    // A lowercase 't', an 'N' and a NULL PRZELEW all load as no transfer.
    db.execute({"insert into ZWYKLE (PRZELEWID, PRZELEW, KWOTA, DATA_WPR) values (1, 't', 0, current_timestamp)",
                "insert into ZWYKLE (PRZELEWID, PRZELEW, KWOTA, DATA_WPR) values (2, 'N', 0, current_timestamp)",
                "insert into ZWYKLE (PRZELEWID, KWOTA, DATA_WPR) values (3, 0, current_timestamp)"});
    for (const qint32 id : {1, 2, 3}) {
        TZwykly record;
        // Set first so the check proves that Load clears it.
        record.IsTransfer = true;
        record.Load(dm.Zwykly, id);
        EXPECT_FALSE(record.IsTransfer) << id;
        EXPECT_EQ(record.RecipientId, 0);
        EXPECT_EQ(record.RecipientName1, "");
        EXPECT_FALSE(DateValue::isSet(record.TransferDate));
    }
}

TEST_F(TypyLoad, AMissingRowLeavesTheRecordClearedWithItsId)
{
    TZwykly ordinary;
    // Filled beforehand so the checks show that a missing row resets them.
    ordinary.RecipientName1 = "stary";
    ordinary.Amount = Money::fromZloty(3);
    ordinary.Load(dm.Zwykly, 404);
    EXPECT_EQ(ordinary.Id, 404);
    EXPECT_EQ(ordinary.RecipientName1, "");
    EXPECT_EQ(ordinary.Amount, Money());

    TZUS zus;
    zus.SetComponentAmount(51, Money::fromZloty(7));
    zus.Load(dm.Zus, 404);
    EXPECT_EQ(zus.Id, 404);
    EXPECT_EQ(zus.ComponentAmount(51), Money());
}

TEST_F(TypyLoad, TaxAndZusTransfersCarryTheirOwnFields)
{
    // Amount 12.5 is 1250 grosze; the period keeps its two trailing blanks.
    db.execute({"insert into PODATKOWE (PRZELEWID, ODBIORCAID, NAZWA1_ODB, KWOTA, IDENTYF, TYPIDENTYF, OKRES, "
                "SYMBOLFORM, IDENTYFZOB, PRZELEW, DATA_WPR) values (20, 3, 'US', 12.5, '526-104-08-28', 'N', "
                "'05M11  ', 'VAT-7', 'zob', 'T', current_timestamp)",
                "insert into ZUS (PRZELEWID, PRZELEW, TYP_WPL_51, KWOTA_51, KWOTA_52, KWOTA_53, NR_DEC_53, NIP_NAD, "
                "TYP_IDENT, IDENT_UZUP, ROK_DEKL, MIES_DEKL, NR_DEKL, PODPIS_A, PODPIS_C, DATA_WPR) values "
                "(21, 'N', 'S', 100, 0, 50.05, 'D/1', '526-104-08-28', 'R', '012345678', 2004, 3, '01', 'Anna', "
                "'Kraków', current_timestamp)"});
    TPodatkowy tax;
    tax.Load(dm.Podatkowy, 20);
    EXPECT_EQ(tax.RecipientId, 3);
    EXPECT_EQ(tax.Amount(), Money::fromGrosze(1250));
    EXPECT_EQ(tax.Period, "05M11  ");
    EXPECT_EQ(tax.PayerIdentifierType, "N");
    EXPECT_EQ(tax.ObligationId, "zob");
    EXPECT_TRUE(tax.IsTransfer);

    TZUS zus;
    zus.Load(dm.Zus, 21);
    EXPECT_FALSE(zus.IsTransfer);
    EXPECT_EQ(zus.PaymentType(51), "S");
    // TYP_WPL_52 was not inserted, so it reads empty.
    EXPECT_EQ(zus.PaymentType(52), "");
    EXPECT_EQ(zus.ComponentAmount(53), Money::fromGrosze(5005));
    EXPECT_EQ(zus.DecisionNumber(53), "D/1");
    EXPECT_EQ(zus.NipDigits(), "5261040828");
    // Month 3 and year 2004 give the two-digit month followed by the year.
    EXPECT_EQ(zus.DeclarationPeriod(), "032004");
    EXPECT_EQ(zus.SignatureLine(1), "Anna");
    // No second signature line was stored.
    EXPECT_EQ(zus.SignatureLine(2), "");
    EXPECT_EQ(zus.SignatureLine(3), "Kraków");
    EXPECT_EQ(zus.CurrentComponent(), 0);
}

TEST_F(TypyLoad, TaxAuthorityLoadsThroughTheGeneralQueryAndCommitsIt)
{
    db.execute({"insert into URZEDY (URZADID, NAZWA, NAZWA1, NAZWA2, KONTOPIT, KONTOVAT) values "
                "(4, 'US', 'Urząd Skarbowy', 'ul. Lindleya 14', '111', '222')"});
    // TUrzad loads by id alone, and the checks on trq show it commits whether or not the row is
    // found.
    TUrzad office;
    office.Load(4);
    EXPECT_EQ(office.Id, 4);
    EXPECT_EQ(office.Name1, "Urząd Skarbowy");
    EXPECT_EQ(office.AccountVat, "222");
    // KONTOCIT was not inserted, so it reads empty.
    EXPECT_EQ(office.AccountCit, "");
    EXPECT_FALSE(dm.trq.isActive());

    // A missing id clears what the previous load filled in.
    office.Load(99);
    EXPECT_EQ(office.Name, "");
    EXPECT_EQ(office.Name1, "");
    EXPECT_EQ(office.AccountPit, "");
    EXPECT_FALSE(dm.trq.isActive());
}

// Printing loads a record and keeps no snapshot open after it, whether the row is
// there, missing, or refused because a value of it could not be read (it would print
// as 0,00).
TEST_F(TypyLoad, LoadingCommitsItsTransactionAndRefusesARowWithAnUnreadableValue)
{
    // Row 6 is refused for KWOTA_52 alone: 1000000000000000 zł is above 922337203685477.58, the
    // largest amount a Money holds in the packed-row cases.
    db.execute({"insert into ZWYKLE (PRZELEWID, KWOTA, DATA_WPR) values (1, 10, current_timestamp)",
                "insert into ZWYKLE (PRZELEWID, KWOTA, DATA_WPR) values (2, 9999999999999999.99, current_timestamp)",
                "insert into PODATKOWE (PRZELEWID, KWOTA, DATA_WPR) values (3, 10, current_timestamp)",
                "insert into PODATKOWE (PRZELEWID, KWOTA, DATA_WPR) values (4, -9999999999999999.99, current_timestamp)",
                "insert into ZUS (PRZELEWID, KWOTA_51, KWOTA_52, KWOTA_53, DATA_WPR) values (5, 1, 2, 3, current_timestamp)",
                "insert into ZUS (PRZELEWID, KWOTA_51, KWOTA_52, KWOTA_53, DATA_WPR) "
                "values (6, 1, 1000000000000000, 3, current_timestamp)"});
    // %1 takes the stored amount written with a comma, as in the cases below.
    const QString refusal = "Tego przelewu nie można wydrukować: kwota %1 zapisana w bazie danych jest większa, "
                            "niż program potrafi odczytać.";
    const struct
    {
        const char *what;
        // Each load builds a temporary record, so only the transaction and the error are left to
        // check.
        std::function<void()> load;
        FbTransaction &transaction;
        QString refused; // empty: loaded
    } cases[] = {
        {"ordinary", [] { TZwykly().Load(DM->Zwykly, 1); }, dm.trZwykly, {}},
        {"ordinary, missing", [] { TZwykly().Load(DM->Zwykly, 404); }, dm.trZwykly, {}},
        {"ordinary, amount beyond", [] { TZwykly().Load(DM->Zwykly, 2); }, dm.trZwykly, refusal.arg("9999999999999999,99")},
        {"tax", [] { TPodatkowy().Load(DM->Podatkowy, 3); }, dm.trPodatkowy, {}},
        {"tax, amount beyond", [] { TPodatkowy().Load(DM->Podatkowy, 4); }, dm.trPodatkowy, refusal.arg("-9999999999999999,99")},
        {"ZUS", [] { TZUS().Load(DM->Zus, 5); }, dm.trZus, {}},
        {"ZUS, one component beyond", [] { TZUS().Load(DM->Zus, 6); }, dm.trZus, refusal.arg("1000000000000000,00")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Stays empty when the load throws nothing, which matches the empty refused of the loaded
        // cases.
        QString error;
        try {
            c.load();
        } catch (const UserError &e) {
            error = e.message();
        }
        EXPECT_EQ(error, c.refused);
        // Checked after a refusal too, so a throw must not leave the transaction open.
        EXPECT_FALSE(c.transaction.isActive());
    }
}
