/*
 * Builds one output message by hand, one column per case: each value's bytes, followed by a
 * two-byte null indicator, with the offsets and lengths kept in a PackedRow::Layout.
 * PackedRow::append packs that message after bytes already in the buffer. PackedRow::value then
 * reads each column back and must give the expected value and type. The blob reader stub records
 * the blob ids it is asked for, and indexes outside the layout must read as invalid.
 */
#include "FbApi.h"
#include "Money.h"
#include "PackedRow.h"
#include "UnreadableValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Gives the value's bytes as they are held in memory, in host byte order.
template <typename T>
QByteArray bytesOf(T value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

QByteArray varying(const QByteArray &text)
{
    // Gives a VARCHAR as a message holds it: a two-byte length, then the bytes, so varying("x") is
    // 3 bytes.
    return bytesOf<unsigned short>(static_cast<unsigned short>(text.size())) + text;
}

ISC_TIMESTAMP timestamp(int year, int month, int day, int hour, int minute, int second, int msec)
{
    ISC_TIMESTAMP stamp;
    stamp.timestamp_date = FbApi::util()->encodeDate(unsigned(year), unsigned(month), unsigned(day));
    // Time is counted in ten-thousandths of a second, so 120 ms becomes 1200.
    stamp.timestamp_time = FbApi::util()->encodeTime(unsigned(hour), unsigned(minute), unsigned(second), unsigned(msec * 10));
    return stamp;
}

}

// Every column of one output message, as the engine lays it out, packed into one row
// and read back column by column: NULLs and texts of every length before a column
// must not shift it.
TEST(PackedRow, EveryKindOfColumnReadsBackAsTheEngineHeldIt)
{
    const QByteArray blobId("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    const struct
    {
        const char *what;
        unsigned type;
        // Scale -2 makes an integer an amount in grosze. A Money counts ten-thousandths: 1234567
        // at scale -6 is 1.234567 and reads as raw 12345. 922337203685477.58 reads as raw
        // 9223372036854775800, near the top of a 64-bit integer. -9999999999999999.99 would need
        // far more than that, so it reads as an UnreadableValue.
        int scale;
        QByteArray value; // the column's bytes in the message; null: a NULL
        QVariant expected;
    } cases[] = {
        {"CHAR padded with blanks", SQL_TEXT, 0, QByteArray("ab  ", 4), QString("ab")},
        {"CHAR of blanks only", SQL_TEXT, 0, QByteArray("   ", 3), QString("")},
        {"NULL before a text", SQL_VARYING, 0, {}, QVariant()},
        {"VARCHAR in Windows-1250", SQL_VARYING, 0, varying("\xb9\x9c\xbf"), QString::fromUtf8("ąśż")},
        {"empty VARCHAR", SQL_VARYING, 0, varying(""), QString("")},
        {"VARCHAR of one character", SQL_VARYING, 0, varying("x"), QString("x")},
        {"longest text with a one-byte length", SQL_VARYING, 0, varying(QByteArray(253, 'a')), QString(253, 'a')},
        {"shortest text with a long length", SQL_VARYING, 0, varying(QByteArray(254, 'b')), QString(254, 'b')},
        {"text longer than a byte counts", SQL_VARYING, 0, varying(QByteArray(300, 'c')), QString(300, 'c')},
        {"SMALLINT amount", SQL_SHORT, -2, bytesOf<qint16>(-12345), QVariant::fromValue(Money::fromGrosze(-12345))},
        {"INTEGER", SQL_LONG, 0, bytesOf<qint32>(-7), QVariant(-7)},
        {"INTEGER amount", SQL_LONG, -2, bytesOf<qint32>(150), QVariant::fromValue(Money::fromGrosze(150))},
        {"BIGINT", SQL_INT64, 0, bytesOf<qint64>(1LL << 40), QVariant::fromValue<qint64>(1LL << 40)},
        {"amount with more decimals than a Money", SQL_INT64, -6, bytesOf<qint64>(1234567),
         QVariant::fromValue(Money::fromRaw(12345))},
        {"largest amount a Money holds", SQL_INT64, -2, bytesOf<qint64>(92233720368547758LL),
         QVariant::fromValue(Money::fromRaw(9223372036854775800LL))},
        {"amount beyond a Money", SQL_INT64, -2, bytesOf<qint64>(-999999999999999999LL),
         QVariant::fromValue(UnreadableValue{
             .stored = "-9999999999999999,99",
             .reason = QString::fromUtf8("kwota -9999999999999999,99 zapisana w bazie danych jest większa, "
                                         "niż program potrafi odczytać")})},
        {"NULL amount", SQL_INT64, -2, {}, QVariant()},
        {"TIMESTAMP", SQL_TIMESTAMP, 0, bytesOf(timestamp(2024, 3, 31, 2, 30, 5, 120)),
         QDateTime(QDate(2024, 3, 31), QTime(2, 30, 5, 120), Qt::UTC)},
        {"DATE", SQL_TYPE_DATE, 0, bytesOf(FbApi::util()->encodeDate(1999, 12, 31)), QDate(1999, 12, 31)},
        {"TIME", SQL_TYPE_TIME, 0, bytesOf(FbApi::util()->encodeTime(23, 59, 59, 9990)), QTime(23, 59, 59, 999)},
        {"BOOLEAN true", SQL_BOOLEAN, 0, QByteArray("\x07", 1), QVariant(true)},
        {"BOOLEAN false", SQL_BOOLEAN, 0, QByteArray("\x00", 1), QVariant(false)},
        {"text blob", SQL_BLOB, 0, blobId, QString::fromUtf8("treść\r\nnotatki")},
        {"last column after them all", SQL_LONG, 0, bytesOf<qint32>(42), QVariant(42)},
    };

    PackedRow::Layout layout;
    QByteArray message;
    for (const auto &c : cases) {
        PackedRow::Column column;
        column.type = c.type;
        column.scale = c.scale;
        column.kind = *PackedRow::kindOf(c.type, c.scale);
        // A NULL still has its room in the message, filled with what is left there.
        const QByteArray value = c.value.isNull() ? QByteArray(4, '\xee') : c.value;
        // A VARCHAR's length counts only its text, not the two-byte prefix; for the 300-byte case
        // it is 300.
        column.length = unsigned(c.type == SQL_VARYING ? value.size() - 2 : value.size());
        column.offset = unsigned(message.size());
        message += value;
        // The null indicator sits right after the value: -1 for NULL and 0 otherwise. A column's
        // offset therefore depends on every column before it.
        column.nullOffset = unsigned(message.size());
        message += bytesOf<short>(c.value.isNull() ? -1 : 0);
        layout.push_back(column);
    }
    QStringList blobsRead;
    // Records each blob id it is asked for and returns the stored bytes, which the text blob case
    // expects decoded from the code page.
    const PackedRow::BlobReader readBlob = [&](const unsigned char *id) {
        blobsRead << QByteArray(reinterpret_cast<const char *>(id), 8).toHex();
        return QByteArray("tre\x9c\xe6\r\nnotatki");
    };
    // The buffer already holds bytes, so append must add after them; row points just past that
    // prefix.
    QByteArray packed("earlier row");
    PackedRow::append(layout, reinterpret_cast<const unsigned char *>(message.constData()), readBlob, packed);
    const char *row = packed.constData() + QByteArray("earlier row").size();

    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QVariant value = PackedRow::value(row, layout, i);
        // The type is compared too, so an INTEGER read as a 64-bit value fails even when the
        // numbers are equal.
        EXPECT_EQ(value.metaType(), cases[i].expected.metaType());
        EXPECT_EQ(value, cases[i].expected);
    }
    EXPECT_EQ(blobsRead, QStringList{blobId.toHex()});
    EXPECT_FALSE(PackedRow::value(row, layout, -1).isValid());
    EXPECT_FALSE(PackedRow::value(row, layout, int(layout.size())).isValid());
}
