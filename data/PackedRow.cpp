/*
 * Packs rows of the engine's output message into one byte stream and reads single values back out
 * of it. append walks the layout, writing a marker and then the value bytes for each column. value
 * starts at the row's first byte and skips earlier columns by their marker and kind, so column n
 * costs n skips. Both calls must use the same layout. Texts stay as Windows-1250 bytes until value
 * decodes them.
 */
#include "PackedRow.h"

#include "Cp1250.h"
#include "FbApi.h"
#include "ScaledNumber.h"
#include "UnreadableValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

namespace {

// memcpy copies the bytes, so the offset inside the message or packed row need not be aligned for
// T.
template <typename T>
T get(const unsigned char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

QDate fromIscDate(ISC_DATE value)
{
    unsigned year = 0, month = 0, day = 0;
    FbApi::util()->decodeDate(value, &year, &month, &day);
    return QDate(int(year), int(month), int(day));
}

QTime fromIscTime(ISC_TIME value)
{
    unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
    FbApi::util()->decodeTime(value, &hours, &minutes, &seconds, &fractions);
    // The engine counts fractions in ten-thousandths of a second, so dividing by ten gives
    // milliseconds; 12345 becomes 1234 ms.
    return QTime(int(hours), int(minutes), int(seconds), int(fractions / 10));
}

constexpr unsigned char NullMarker = 0;
constexpr unsigned char PresentMarker = 1;
// An amount beyond a Money: the column's scaled integer follows in place of the Money.
constexpr unsigned char UnreadableMarker = 2;
// A text's marker is its length plus one, so that the names and titles the lists hold
// take one byte more than their characters; a longer text has this marker and its
// length in 32 bits.
constexpr unsigned char LongTextMarker = 255;
// The limit is 253 because a 253-byte text gets marker 254, while 254 bytes would give 255 and
// collide with LongTextMarker. From 254 bytes up, the long form is used.
constexpr size_t LongestShortText = LongTextMarker - 2;

template <typename T>
void put(QByteArray &out, T value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void appendText(QByteArray &out, const char *bytes, size_t length)
{
    if (length <= LongestShortText) {
        // An empty text gets marker 1, which keeps it distinct from NULL's marker 0.
        out.append(char(length + 1));
    } else {
        out.append(char(LongTextMarker));
        // The length is written in host byte order, and textAt reads it back the same way.
        put<quint32>(out, quint32(length));
    }
    out.append(bytes, qsizetype(length));
}

struct TextSpan
{
    const char *bytes;
    size_t length;
};

// The text whose marker is at `at`.
TextSpan textAt(const char *at)
{
    const auto marker = static_cast<unsigned char>(*at);
    if (marker != LongTextMarker)
        return {at + 1, size_t(marker) - 1};
    return {at + 1 + sizeof(quint32), get<quint32>(reinterpret_cast<const unsigned char *>(at + 1))};
}

// The bytes a present value of the kind takes, its marker included.
size_t packedSize(PackedRow::Kind kind, const char *at)
{
    switch (kind) {
    case PackedRow::Kind::Text: {
        const TextSpan text = textAt(at);
        // text.bytes - at is the marker overhead: 1 byte for a short text, 5 for a long one.
        return size_t(text.bytes - at) + text.length;
    }
    case PackedRow::Kind::Int32:
    case PackedRow::Kind::Date:
    case PackedRow::Kind::Time: return 1 + 4;
    case PackedRow::Kind::Int64:
    case PackedRow::Kind::Money:
    case PackedRow::Kind::Timestamp: return 1 + 8;
    case PackedRow::Kind::Boolean: return 1 + 1;
    }
    return 1;
}

}

// A negative scale marks a scaled numeric; for example, an INT64 with scale -2 becomes Money. A
// zero or positive scale keeps the plain integer width.
std::optional<PackedRow::Kind> PackedRow::kindOf(unsigned type, int scale)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB: return Kind::Text;
    case SQL_SHORT:
    case SQL_LONG: return scale < 0 ? Kind::Money : Kind::Int32;
    case SQL_INT64: return scale < 0 ? Kind::Money : Kind::Int64;
    case SQL_TIMESTAMP: return Kind::Timestamp;
    case SQL_TYPE_DATE: return Kind::Date;
    case SQL_TYPE_TIME: return Kind::Time;
    case SQL_BOOLEAN: return Kind::Boolean;
    }
    return std::nullopt;
}

void PackedRow::append(const Layout &layout, const unsigned char *message, const BlobReader &readBlob, QByteArray &out)
{
    for (size_t i = 0; i < layout.size(); ++i) {
        const Column &column = layout[i];
        // A nonzero NULL flag writes the marker alone, with no value bytes after it; value and
        // packedSize rely on that.
        if (get<short>(message + column.nullOffset) != 0) {
            out.append(char(NullMarker));
            continue;
        }
        // appendText writes a text's length marker itself. For every other kind, this
        // PresentMarker may still be overwritten by the Money branch below.
        if (column.kind != Kind::Text)
            out.append(char(PresentMarker));
        const unsigned char *at = message + column.offset;
        switch (column.type) {
        case SQL_TEXT: {
            // CHAR columns come padded with blanks; the value is what was stored.
            size_t length = column.length;
            // Trailing blanks are trimmed, so a CHAR made only of blanks packs as an empty text,
            // not as NULL.
            while (length > 0 && at[length - 1] == ' ')
                --length;
            appendText(out, reinterpret_cast<const char *>(at), length);
            break;
        }
        case SQL_VARYING:
            // A VARCHAR value starts with its 2-byte length, followed by that many bytes.
            appendText(out, reinterpret_cast<const char *>(at + 2), get<unsigned short>(at));
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const qint64 number = column.type == SQL_SHORT ? get<qint16>(at)
                : column.type == SQL_LONG ? get<qint32>(at) : get<qint64>(at);
            if (column.kind == Kind::Money) {
                const std::optional<Money> money = ScaledToMoney(number, column.scale);
                if (!money)
                    out[out.size() - 1] = char(UnreadableMarker); // the number as stored follows
                put<qint64>(out, money ? money->raw() : number);
            } else if (column.kind == Kind::Int64) {
                put<qint64>(out, number);
            } else {
                // An SQL_SHORT or SQL_LONG with no negative scale fits in 32 bits, so this
                // narrowing loses nothing.
                put<qint32>(out, qint32(number));
            }
            break;
        }
        case SQL_TIMESTAMP: put(out, get<ISC_TIMESTAMP>(at)); break;
        case SQL_TYPE_DATE: put(out, get<ISC_DATE>(at)); break;
        case SQL_TYPE_TIME: put(out, get<ISC_TIME>(at)); break;
        // The boolean is stored as 0 or 1 whatever nonzero byte the engine sent.
        case SQL_BOOLEAN: out.append(char(*at != 0)); break;
        case SQL_BLOB: {
            // The blob is read whole through the caller's reader and then packed like any text.
            const QByteArray bytes = readBlob(at);
            appendText(out, bytes.constData(), size_t(bytes.size()));
            break;
        }
        }
    }
}

QVariant PackedRow::value(const char *packed, const Layout &layout, int column)
{
    // A column outside the layout returns an invalid QVariant, the same as NULL.
    if (column < 0 || size_t(column) >= layout.size())
        return {};
    const char *at = packed;
    for (int i = 0; i < column; ++i)
        at += static_cast<unsigned char>(*at) == NullMarker ? 1 : packedSize(layout[size_t(i)].kind, at);
    const auto marker = static_cast<unsigned char>(*at);
    if (marker == NullMarker)
        return {};
    const Kind kind = layout[size_t(column)].kind;
    const auto *bytes = reinterpret_cast<const unsigned char *>(at + 1);
    // This is checked before the switch, because these 8 bytes hold the column's scaled integer,
    // not a raw Money.
    if (kind == Kind::Money && marker == UnreadableMarker) {
        const QString stored = ScaledText(get<qint64>(bytes), layout[size_t(column)].scale);
        return QVariant::fromValue(UnreadableValue{
            .stored = stored,
            .reason = QStringLiteral("kwota %1 zapisana w bazie danych jest większa, niż program potrafi odczytać").arg(stored),
        });
    }
    switch (kind) {
    case Kind::Text: {
        const TextSpan text = textAt(at);
        return Cp1250::decode(text.bytes, qsizetype(text.length));
    }
    case Kind::Int32: return QVariant(int(get<qint32>(bytes)));
    case Kind::Int64: return QVariant::fromValue<qint64>(get<qint64>(bytes));
    case Kind::Money: return QVariant::fromValue(Money::fromRaw(get<qint64>(bytes)));
    case Kind::Timestamp: {
        const auto stamp = get<ISC_TIMESTAMP>(bytes);
        // In UTC only because Qt has no zone-less time: the fields are as stored.
        return QDateTime(fromIscDate(stamp.timestamp_date), fromIscTime(stamp.timestamp_time), Qt::UTC);
    }
    case Kind::Date: return fromIscDate(get<ISC_DATE>(bytes));
    case Kind::Time: return fromIscTime(get<ISC_TIME>(bytes));
    // Any nonzero byte reads as true, although append only ever writes 0 or 1.
    case Kind::Boolean: return QVariant(bool(*bytes));
    }
    return {};
}

