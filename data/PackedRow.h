#pragma once

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// The rows of a result kept compactly: per column a marker byte (0 for NULL, 2 for an
// amount beyond a Money; for a text, its length plus one, or 255 and a 32-bit length
// for a text of 254 bytes or more) and, for a value, its bytes: texts as their
// Windows-1250 bytes (blobs read whole), amounts as the raw Money (or, beyond it, the
// column's scaled integer), the rest as the engine holds them. Decoded on access, to
// the values FbQuery::fetch() gives.
class PackedRow
{
public:
    enum class Kind { Text, Int32, Int64, Money, Timestamp, Date, Time, Boolean };
    // One column of the engine's output message: its type (without the NULL flag),
    // length, scale and where its value and NULL flag lie in the message.
    struct Column
    {
        Kind kind = Kind::Text;
        unsigned type = 0, length = 0, offset = 0, nullOffset = 0;
        int scale = 0;
    };
    using Layout = std::vector<Column>;
    // The whole text of the blob whose 8-byte identifier is given.
    using BlobReader = std::function<QByteArray(const unsigned char *blobId)>;

    // How a column of the engine's type and scale is kept; nothing for a type it does not support.
    static std::optional<Kind> kindOf(unsigned type, int scale);
    // Appends the row the engine's output message holds.
    static void append(const Layout &layout, const unsigned char *message, const BlobReader &readBlob, QByteArray &out);
    // One value of a packed row; an invalid QVariant for a column the layout lacks.
    static QVariant value(const char *packed, const Layout &layout, int column);
};
