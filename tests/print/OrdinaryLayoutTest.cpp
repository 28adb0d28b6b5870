/*
 * Checks how an ordinary transfer is laid out on the two-copy F110 form and the four-copy K117
 * sheet. Each test prints a sample record into a RecordingTarget, then reads the recorded texts
 * back through a FormReader built on the form's origin. A FormReader position is given in
 * millimetres from a copy's corner, with each further copy passed as a device offset. In the
 * recorded job a boxed row appears as one text per character and a plain row as a single run. The
 * printF110 helper runs one print and returns its only job, so every F110 test starts the same
 * way.
 */
#include "FormReader.h"
#include "Layouts.h"
#include "Samples.h"
#include "SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

// At 600 dpi, no margins and no printing offset.
const QPoint F110Origin(1417, 1984);
// Offset of the second F110 copy from the first: 2492 device units, about 105.5 mm at 600 dpi. The
// K117 sheet uses the same downward step between its two rows.
const QPoint F110Second(0, 2492);

class OrdinaryLayoutTest : public ::testing::Test
{
protected:
    // Expects exactly one recorded job. If none was recorded, value(0) returns an empty
    // RecordedJob, so the calling test fails on its checks rather than crashing.
    RecordedJob printF110(const TZwykly &record, bool upperCase = false, bool printDate = true)
    {
        RecordingTarget target;
        PrintF110(target, record, upperCase, printDate);
        EXPECT_EQ(target.jobs.size(), 1);
        return target.jobs.value(0);
    }

    SettingsSandbox sandbox;
};

}

TEST_F(OrdinaryLayoutTest, F110PutsEveryItemIntoBothCopies)
{
    const TZwykly r = Samples::ordinary();
    const RecordedJob job = printF110(r);
    EXPECT_EQ(job.title, QStringLiteral("Przelew zwykły"));
    EXPECT_EQ(job.orientation, QPageLayout::Portrait);
    EXPECT_TRUE(job.ended);
    // The first character of the first item, computed by hand.
    EXPECT_EQ(job.texts.first().x, 1641);
    // 1641 and 2090 are F110Origin moved by 224 and 106 device units, which is about 9.5 mm and
    // 4.5 mm at 600 dpi. That is the corner of the first boxed row read below.
    EXPECT_EQ(job.texts.first().y, 2090);
    EXPECT_EQ(job.texts.first().points, 10);

    // Both copies are read at the same millimetre positions; only the offset passed as the last
    // argument changes.
    const FormReader page(job, F110Origin);
    // QPoint() is the top copy and F110Second the bottom one; SCOPED_TRACE labels any failure with
    // the copy's y offset.
    for (const QPoint copy : {QPoint(), F110Second}) {
        SCOPED_TRACE(copy.y());
        EXPECT_EQ(page.boxes(9.5f, 4.5f, copy), Samples::name27());
        EXPECT_EQ(page.plain(9.5f, 13.0f, copy), Samples::name28());
        EXPECT_EQ(page.boxes(9.5f, 21.5f, copy), Samples::accountDigits());
        // 1234,50 takes seven of the twelve amount boxes, and dashes fill the other five.
        EXPECT_EQ(page.boxes(85.0f, 30.0f, copy), QStringLiteral("1234,50-----"));
        EXPECT_EQ(page.boxes(9.5f, 38.5f, copy), Samples::senderAccount());
        EXPECT_EQ(page.boxes(9.5f, 47.0f, copy), QStringLiteral("Jan Kowalski"));
        EXPECT_EQ(page.boxes(9.5f, 55.5f, copy), QStringLiteral("Kraków, ul. Źródlana 1"));
        EXPECT_EQ(page.boxes(9.5f, 64.0f, copy), QStringLiteral("Faktura 12/2004"));
        EXPECT_EQ(page.boxes(9.5f, 72.5f, copy), QStringLiteral("zapłata za żółte róże"));
        // The date is written as one plain run, not in boxes.
        EXPECT_EQ(page.plain(9.5f, 81.0f, copy), QStringLiteral("05-03-2004"));
    }
}

TEST_F(OrdinaryLayoutTest, EachItemFillsEveryCopyBeforeTheNextItem)
{
    const RecordedJob job = printF110(Samples::ordinary());
    // 27 boxes of the first name in the top copy, then in the bottom one, then the 28-character run twice.
    ASSERT_GT(job.texts.size(), 56);
    // Boxes are written one text per character. Indices 0 to 26 are therefore the top copy, and 27
    // to 53 are the same boxes 2492 units lower.
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(job.texts[i].y, 2090);
        EXPECT_EQ(job.texts[27 + i].y, 2090 + 2492);
    }
    // The 28-character item is written as one text per copy, top copy first.
    EXPECT_EQ(job.texts[54].text, Samples::name28());
    EXPECT_EQ(job.texts[55].text, Samples::name28());
    EXPECT_LT(job.texts[54].y, job.texts[55].y);
}

TEST_F(OrdinaryLayoutTest, CashPaymentWritesTheAmountInWords)
{
    TZwykly r = Samples::ordinary();
    // A cash payment puts the amount in words into the row that holds the sender's account in a
    // transfer, 38.5 mm down.
    r.IsTransfer = false;
    r.Amount = Money::fromGrosze(12345678);
    const RecordedJob big = printF110(r);
    // 12345678 grosze is 123456,78 zł. Six digits in words plus 78/100 make 30 characters, too
    // many for the boxes, so the text is read as a plain run.
    EXPECT_EQ(FormReader(big, F110Origin).plain(9.5f, 38.5f), QStringLiteral("JED*DWA*TRZ*CZT*PIĘ*SZE*78/100"));

    r.Amount = Money::fromGrosze(123456);
    const RecordedJob small = printF110(r);
    // 1234,56 zł gives 22 characters, which fit the boxes; the bottom copy is read to show it
    // carries the same text.
    EXPECT_EQ(FormReader(small, F110Origin).boxes(9.5f, 38.5f, F110Second), QStringLiteral("JED*DWA*TRZ*CZT*56/100"));
}

TEST_F(OrdinaryLayoutTest, TextsTooLongForTheirBoxesBecomePlainRuns)
{
    TZwykly r = Samples::ordinary();
    // 123456789012 grosze is 1234567890,12, which is 13 characters against 12 amount boxes.
    r.Amount = Money::fromGrosze(123456789012);
    // This is 27 digits, one more than the account boxes hold, so the number is written as a plain
    // run.
    r.RecipientAccount = Samples::accountDigits() + QStringLiteral("9");
    r.SenderAccount = QStringLiteral("PL 98 1050 0002 1000 0000 1234 5678");
    const FormReader page(printF110(r), F110Origin);
    EXPECT_EQ(page.plain(85.0f, 30.0f), QStringLiteral("1234567890,12"));
    EXPECT_EQ(page.plain(9.5f, 21.5f), Samples::accountDigits() + QStringLiteral("9"));
    // Letters and separators are dropped before counting: 26 digits fill the boxes.
    EXPECT_EQ(page.boxes(9.5f, 38.5f), Samples::senderAccount());
}

TEST_F(OrdinaryLayoutTest, UpperCaseOptionCapitalisesPolishLettersButNotTheDate)
{
    // The second argument turns upper case on. The date still comes out exactly as in a lower-case
    // print.
    const FormReader upper(printF110(Samples::ordinary(), true), F110Origin);
    EXPECT_EQ(upper.boxes(9.5f, 4.5f), QStringLiteral("ZAKŁAD USŁUG ŁĄCZNOŚCIOWYCH"));
    EXPECT_EQ(upper.plain(9.5f, 13.0f, F110Second), QStringLiteral("UL. DŁUGA 5, 00-950 WARSZAWA"));
    EXPECT_EQ(upper.boxes(9.5f, 72.5f), QStringLiteral("ZAPŁATA ZA ŻÓŁTE RÓŻE"));
    EXPECT_EQ(upper.plain(9.5f, 81.0f), QStringLiteral("05-03-2004"));
}

TEST_F(OrdinaryLayoutTest, TheDateNeedsBothTheOptionAndAStoredDate)
{
    TZwykly r = Samples::ordinary();
    // A countAt of 0 means nothing at all is written where the date stands. Here the date option
    // is off.
    EXPECT_EQ(FormReader(printF110(r, false, false), F110Origin).countAt(9.5f, 81.0f), 0);
    r.TransferDate = DateValue::zeroDate();
    EXPECT_EQ(FormReader(printF110(r, false, true), F110Origin).countAt(9.5f, 81.0f), 0);
    // This date is also taken as no stored date, so nothing is printed.
    r.TransferDate = QDate(1899, 12, 29);
    EXPECT_EQ(FormReader(printF110(r, false, true), F110Origin).countAt(9.5f, 81.0f), 0);
}

TEST_F(OrdinaryLayoutTest, EmptyFieldsWriteNothing)
{
    TZwykly r;
    // With IsTransfer set, no amount in words is written. Upper case and the date option are both
    // on, yet empty fields still write nothing.
    r.IsTransfer = true;
    // Twelve amount boxes in each of the two copies make the 24 texts counted below.
    const RecordedJob job = printF110(r, true, true);
    // Only the amount boxes remain: "0,00--------" in each copy.
    EXPECT_EQ(job.texts.size(), 24);
}

TEST_F(OrdinaryLayoutTest, K117FillsFourCopiesAndDatesOnlyTheLastOne)
{
    RecordingTarget target;
    // Takes the same arguments as PrintF110: upper case off, date option on.
    PrintK117(target, Samples::ordinary(), false, true);
    ASSERT_EQ(target.jobs.size(), 1);
    const RecordedJob &job = target.jobs.first();
    EXPECT_EQ(job.orientation, QPageLayout::Landscape);
    EXPECT_EQ(job.title, QStringLiteral("Przelew zwykły"));

    // The K117 origin is the device corner itself.
    const FormReader page(job, QPoint(0, 0));
    // Copy offsets in device units: 3531, about 149.5 mm, across to the right-hand column, and
    // 2492 down to the lower row.
    const QPoint right(3531, 0), down(0, 2492), both(3531, 2492);
    // Top left, top right, bottom left, bottom right.
    const QList<QPoint> copies{QPoint(), right, down, both};
    for (const QPoint copy : copies) {
        EXPECT_EQ(page.boxes(7.0f, 4.0f, copy), Samples::name27());
        EXPECT_EQ(page.boxes(82.0f, 29.5f, copy), QStringLiteral("1234,50-----"));
        EXPECT_EQ(page.boxes(7.0f, 72.0f, copy), QStringLiteral("zapłata za żółte róże"));
    }
    // Only the bottom-right copy gets the date; the other three have nothing at its position.
    for (const QPoint copy : {QPoint(), right, down})
        EXPECT_EQ(page.countAt(7.0f, 80.5f, copy), 0);
    EXPECT_EQ(page.plain(7.0f, 80.5f, both), QStringLiteral("05-03-2004"));

    // The copies of an item come in the order of the sheet.
    EXPECT_EQ(job.texts[0].x, page.point(7.0f, 4.0f).x());
    EXPECT_EQ(job.texts[27].x, page.point(7.0f, 4.0f, right).x());
    EXPECT_EQ(job.texts[54].y, page.point(7.0f, 4.0f, down).y());
}

// The message stands in the title lines of every copy in the condensed face; with a face
// that runs wider than the recorder's usual one, what does not fit is said so on the form.
TEST_F(OrdinaryLayoutTest, SplitPaymentWritesItsMessageInTheTitleLinesAsFarAsItFits)
{
    // Used for the INV tag in the rows that give no invoice number. Rows that give an invoice
    // number leave it empty, and the invoice number shows instead.
    const QString ksef = QStringLiteral("5265877635-20250826-0100001AF629-AF");
    // Each row gives a form, the width of the condensed face, the options and the two title lines
    // expected. An empty line1 means not even the first tag fitted.
    const struct {
        const char *what;
        PrintForm form;
        int condensedPercent;
        bool upperCase;
        QString invoiceNumber, ksefNumber;
        const char *line1, *line2;
    } rows[] = {
        {"the whole message on the first line", PrintForm::F110, 75, false, QString(), ksef,
         "/VAT/23,00/IDC/5265877635/INV/5265877635-20250826-0100001AF629-AF/TXT/Faktura 12/2004", ""},
        {"in every copy of the sheet of four", PrintForm::K117, 75, false, QString(), ksef,
         "/VAT/23,00/IDC/5265877635/INV/5265877635-20250826-0100001AF629-AF/TXT/Faktura 12/2004", ""},
        {"upper-cased as the title would be", PrintForm::F110, 75, true, QStringLiteral("fv 1"), QString(),
         "/VAT/23,00/IDC/5265877635/INV/FV 1/TXT/FAKTURA 12/2004", ""},
        {"two lines, broken in front of a tag", PrintForm::F110, 150, false, QStringLiteral("FV 1"), QString(),
         "/VAT/23,00/IDC/5265877635/INV/FV 1", "/TXT/Faktura 12/2004"},
        {"cut: the tags that fit, then the note", PrintForm::F110, 150, false, QString(), ksef,
         "/VAT/23,00/IDC/5265877635", "(niepełny, cały w pliku do banku)"},
        {"cut: no room even for the first tag", PrintForm::F110, 800, false, QString(), ksef, "",
         "(niepełny, cały w pliku do banku)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TZwykly r = Samples::ordinary();
        r.IsSplitPayment = true;
        // 2300 grosze shows as 23,00 after VAT, and the supplier NIP shows after IDC, in every
        // expected line.
        r.VatAmount = Money::fromGrosze(2300);
        r.SupplierNip = QStringLiteral("5265877635");
        r.InvoiceNumber = row.invoiceNumber;
        r.KsefNumber = row.ksefNumber;
        RecordingTarget target;
        // Above 100 the condensed face is wider than the regular one. The width is scaled by this
        // percentage, so 150 makes each character twice as wide as the usual 75.
        target.condensedPercent = row.condensedPercent;
        // A preview or a PDF file would carry the payment code, but the code has no split payment.
        target.paymentCode = true;
        const bool f110 = row.form == PrintForm::F110;
        if (f110)
            PrintF110(target, r, row.upperCase, true);
        else
            PrintK117(target, r, row.upperCase, true);
        ASSERT_EQ(target.jobs.size(), 1);
        const RecordedJob &job = target.jobs.first();
        EXPECT_TRUE(job.images.isEmpty());
        const FormReader page(job, f110 ? F110Origin : QPoint(0, 0));
        const QList<QPoint> copies = f110 ? QList<QPoint>{QPoint(), F110Second}
                                          : QList<QPoint>{QPoint(), QPoint(3531, 0), QPoint(0, 2492), QPoint(3531, 2492)};
        // F110 and K117 place the title lines at their own millimetre positions within a copy.
        const float x = f110 ? 9.5f : 7.0f;
        const float y1 = f110 ? 64.0f : 63.5f;
        const float y2 = f110 ? 72.5f : 72.0f;
        for (const QPoint copy : copies) {
            EXPECT_EQ(page.plain(x, y1, copy), QString::fromUtf8(row.line1));
            EXPECT_EQ(page.plain(x, y2, copy), QString::fromUtf8(row.line2));
            // The line that carries text is checked: line1 when it is not empty, otherwise line2.
            // Exactly one text must start there, and it must be in the condensed face.
            const QPoint at = page.point(x, *row.line1 ? y1 : y2, copy);
            ASSERT_EQ(job.at(at.x(), at.y()).size(), 1);
            EXPECT_TRUE(job.at(at.x(), at.y()).first().condensed);
        }
    }
}
