/*
 * Runs one SQL statement through the Firebird interface, inside the transaction given at
 * construction, which it registers with for its whole lifetime. setSql turns named parameters into
 * positional ones and encodes the text. prepare compiles the statement once and records the output
 * columns and their layout. execute and open each close any cursor and then build the input
 * message from the parameters set by name. execute reads a single output row into outputs; open
 * leaves a cursor that the fetch methods walk until it closes itself at the end. Failures surface
 * as FbError, whether from the engine's status checks or from the layer's own refusals.
 */
#include "FbQuery.h"

#include "Cp1250.h"
#include "FbConnection.h"
#include "Money.h"
#include "NamedParams.h"
#include "ScaledNumber.h"
#include "UnreadableValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// The engine marks a nullable column by setting the lowest bit of its type code; clearing that bit
// lets one comparison match both forms.
constexpr unsigned TypeMask = ~1u;

// The range of the integer column a parameter goes into.
bool fitsColumn(qint64 number, unsigned type)
{
    // Only SMALLINT and INTEGER are checked; any other type passes. For example, 40000 is refused
    // for SQL_SHORT because it exceeds 32767.
    if (type == SQL_SHORT)
        return number >= std::numeric_limits<qint16>::min() && number <= std::numeric_limits<qint16>::max();
    if (type == SQL_LONG)
        return number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max();
    return true;
}

// An invalid date or time stands for "no value": stored as NULL, never as year 0.
bool isEmptyDate(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDate>())
        return !value.toDate().isValid();
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return !value.toDateTime().isValid();
    return false;
}

template <typename T>
void put(unsigned char *at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

// Refuses text that Windows-1250 cannot hold, naming the field and the first offending character.
// A high surrogate takes two code units, so the whole character is quoted rather than half of it.
QByteArray encodeText(const QString &name, const QString &text)
{
    const qsizetype bad = Cp1250::firstUnheld(text);
    if (bad >= 0)
        throw FbError(QStringLiteral("Pole %1 zawiera znak „%2”, którego nie można zapisać w bazie "
                                     "danych (strona kodowa Windows-1250). Należy go usunąć lub zastąpić.")
                          .arg(name, text.mid(bad, text.at(bad).isHighSurrogate() ? 2 : 1)));
    return Cp1250::encode(text);
}

bool isText(unsigned type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

// The date and time as they read, never moved through the local time zone: a stored
// time that falls into a daylight-saving gap is still a time the user meant.
ISC_TIMESTAMP toTimestamp(const QDate &date, const QTime &time)
{
    // The engine counts time fractions in tenths of a millisecond, hence msec * 10; for example,
    // 250 ms is encoded as 2500.
    ISC_TIMESTAMP stamp;
    stamp.timestamp_date = FbApi::util()->encodeDate(date.year(), date.month(), date.day());
    stamp.timestamp_time = FbApi::util()->encodeTime(time.hour(), time.minute(), time.second(), time.msec() * 10);
    return stamp;
}

}

FbQuery::FbQuery(FbTransaction &transaction) : transaction_(transaction)
{
    transaction_.addUser(this);
}

// Unregisters first so the transaction no longer reaches this query while its cursor and statement
// are being released.
FbQuery::~FbQuery()
{
    transaction_.removeUser(this);
    close();
    unprepare();
}

// Any open cursor and prepared statement belong to the old text, so both go first; the next
// prepare compiles the new one. positionNames_ keeps one name per placeholder, in order. Encoding
// here means an unencodable character in the SQL fails at once.
void FbQuery::setSql(const QString &sql)
{
    close();
    unprepare();
    sql_ = sql;
    const PositionalSql positional = ToPositionalSql(sql);
    positionNames_ = positional.names;
    preparedSql_ = encodeText(QStringLiteral("SQL"), positional.sql);
}

// A name used at several positions is listed once, in the order of its first appearance.
QStringList FbQuery::paramNames() const
{
    QStringList names;
    for (const QString &name : positionNames_)
        if (!names.contains(name))
            names.append(name);
    return names;
}

// Names are stored upper-cased, so param and setParam ignore the case of the name.
void FbQuery::setParam(const QString &name, const QVariant &value)
{
    params_.insert(name.toUpper(), value);
}

QVariant FbQuery::param(const QString &name) const
{
    return params_.value(name.toUpper());
}

QVariant FbQuery::output(const QString &name) const
{
    return outputs_.value(name.toUpper());
}

// When free fails the statement still holds its reference, so release drops it. Either way the
// pointer is cleared and the column names and layout are emptied along with it.
void FbQuery::unprepare()
{
    if (outMeta_) {
        outMeta_->release();
        outMeta_ = nullptr;
    }
    if (statement_) {
        FbApi::Status status;
        statement_->free(&status);
        if (status.failed())
            statement_->release();
        statement_ = nullptr;
    }
    columns_.clear();
    layout_.clear();
}

// Does nothing while a statement is prepared, so the methods that run queries can call it every
// time. The output buffer is sized to the engine's message length, and the column aliases are
// upper-cased to match the upper-cased parameter and output keys.
void FbQuery::prepare()
{
    if (statement_)
        return;
    if (sql_.isEmpty())
        throw FbError(QStringLiteral("Brak treści zapytania."));
    Firebird::IAttachment *attachment = transaction_.connection().attachment();
    FbApi::Status status;
    Firebird::IStatement *statement = attachment->prepare(
        &status, transaction_.handle(), unsigned(preparedSql_.size()), preparedSql_.constData(),
        FbConnection::Dialect, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    statement_ = statement;
    outMeta_ = statement_->getOutputMetadata(&status);
    status.check();
    outBuffer_ = QByteArray(int(outMeta_->getMessageLength(&status)), '\0');
    const unsigned count = outMeta_->getCount(&status);
    for (unsigned i = 0; i < count; ++i)
        columns_.append(QString::fromUtf8(outMeta_->getAlias(&status, i)).toUpper());
    status.check();
    buildLayout();
}

QStringList FbQuery::columnNames()
{
    prepare();
    return columns_;
}

// Starts the transaction if needed before preparing, since preparation uses its handle. The first
// pass rebuilds the metadata and the second fills the buffer at the offsets of that rebuilt
// metadata.
FbQuery::Input FbQuery::prepareInput()
{
    transaction_.ensureActive();
    prepare();
    FbApi::Status status;
    const FbApi::Ref<Firebird::IMessageMetadata> original(statement_->getInputMetadata(&status));
    status.check();
    const unsigned count = original->getCount(&status);

    // Texts travel as VARCHAR of their own length, so the database itself judges
    // whether they fit the column and answers with its own message.
    QVector<QByteArray> texts;
    texts.resize(qsizetype(count));
    const FbApi::Ref<Firebird::IMetadataBuilder> builder(original->getBuilder(&status));
    status.check();
    for (unsigned i = 0; i < count; ++i) {
        const unsigned type = original->getType(&status, i) & TypeMask;
        const QString &name = positionNames_.value(int(i));
        const QVariant value = params_.value(name);
        // Only non-null texts are retyped; a null text keeps its declared type and is sent through
        // its null flag alone.
        if (isText(type) && value.isValid()) {
            texts[int(i)] = encodeText(name, value.toString());
            builder->setType(&status, i, SQL_VARYING + 1);
            // The length is at least 1, so an empty string still gets a one-byte VARCHAR slot
            // while its stored length stays 0.
            builder->setLength(&status, i, unsigned(qMax<qsizetype>(1, texts[int(i)].size())));
        }
    }
    Input input;
    input.metadata.reset(builder->getMetadata(&status));
    status.check();
    Firebird::IMessageMetadata *metadata = input.metadata.get();
    input.buffer = QByteArray(int(metadata->getMessageLength(&status)), '\0');
    auto *data = reinterpret_cast<unsigned char *>(input.buffer.data());
    for (unsigned i = 0; i < count; ++i) {
        const QString &name = positionNames_.value(int(i));
        QVariant value = params_.value(name);
        const unsigned type = metadata->getType(&status, i) & TypeMask;
        const int scale = metadata->getScale(&status, i);
        unsigned char *at = data + metadata->getOffset(&status, i);
        // An invalid date goes out as NULL through the null flag set just below.
        if (isEmptyDate(value))
            value = QVariant();
        // A value that could not be read from the database is refused, so it is never written back
        // as if it were real data.
        if (IsUnreadable(value))
            throw FbError(QStringLiteral("Pole %1: wartości, której nie udało się odczytać z bazy danych, nie można "
                                         "zapisać z powrotem.").arg(name));
        // The null indicator is -1 for a missing value and 0 otherwise; a null parameter writes
        // nothing else.
        put<short>(data + metadata->getNullOffset(&status, i), value.isValid() ? 0 : -1);
        if (!value.isValid())
            continue;
        switch (type) {
        case SQL_VARYING: {
            const QByteArray &bytes = texts[int(i)];
            put<unsigned short>(at, static_cast<unsigned short>(bytes.size()));
            std::memcpy(at + sizeof(unsigned short), bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            qint64 number = 0;
            // A scaled column, or a Money value for any integer column, goes through Money. Text
            // is parsed as an amount, and the scaled result must also fit the column's width.
            if (scale < 0 || value.metaType() == QMetaType::fromType<Money>()) {
                Money money;
                if (value.metaType() == QMetaType::fromType<Money>())
                    money = value.value<Money>();
                else if (!Money::parse(value.toString(), money))
                    throw FbError(QStringLiteral("Pole %1: nieprawidłowa kwota „%2”.").arg(name, value.toString()));
                const std::optional<qint64> scaled = MoneyToScaled(money, scale);
                if (!scaled || !fitsColumn(*scaled, type))
                    throw FbError(QStringLiteral("Pole %1: kwota %2 jest za duża, by zapisać ją w bazie danych.")
                                      .arg(name, money.toPlainString(4)));
                number = *scaled;
            } else {
                bool ok = false;
                number = value.toLongLong(&ok);
                if (!ok)
                    throw FbError(QStringLiteral("Pole %1: nieprawidłowa liczba „%2”.").arg(name, value.toString()));
                if (!fitsColumn(number, type))
                    throw FbError(QStringLiteral("Pole %1: liczba %2 jest poza zakresem, który można zapisać w bazie danych.")
                                      .arg(name).arg(number));
            }
            if (type == SQL_SHORT)
                put<qint16>(at, static_cast<qint16>(number));
            else if (type == SQL_LONG)
                put<qint32>(at, static_cast<qint32>(number));
            else
                put<qint64>(at, number);
            break;
        }
        case SQL_TIMESTAMP: {
            // A plain date becomes a timestamp at midnight; anything else keeps its own date and
            // time.
            const bool dateOnly = value.metaType() == QMetaType::fromType<QDate>();
            const QDateTime stamp = value.toDateTime();
            put<ISC_TIMESTAMP>(at, dateOnly ? toTimestamp(value.toDate(), QTime(0, 0))
                                            : toTimestamp(stamp.date(), stamp.time()));
            break;
        }
        // A date-and-time written into a DATE column keeps only its date part.
        case SQL_TYPE_DATE: {
            const QDate date = value.metaType() == QMetaType::fromType<QDateTime>()
                ? value.toDateTime().date() : value.toDate();
            put<ISC_DATE>(at, FbApi::util()->encodeDate(date.year(), date.month(), date.day()));
            break;
        }
        // The text is written into a new blob in segments of at most 32000 bytes; for example,
        // 70000 bytes go as 32000, 32000 and 6000. The parameter then carries the blob's
        // identifier.
        case SQL_BLOB: {
            const QByteArray bytes = encodeText(name, value.toString());
            ISC_QUAD id;
            FbApi::Ref<Firebird::IBlob> blob(transaction_.connection().attachment()->createBlob(
                &status, transaction_.handle(), &id, 0, nullptr));
            status.check();
            for (qsizetype offset = 0; offset < bytes.size(); offset += 32000) {
                const qsizetype length = qMin<qsizetype>(32000, bytes.size() - offset);
                blob->putSegment(&status, unsigned(length), bytes.constData() + offset);
                status.check();
            }
            blob->close(&status);
            status.check();
            blob.release(); // a closed blob has released itself
            put<ISC_QUAD>(at, id);
            break;
        }
        default:
            throw FbError(QStringLiteral("Pole %1: nieobsługiwany typ parametru (%2).").arg(name).arg(type));
        }
    }
    status.check();
    return input;
}

// Each column's type, scale, length and offsets are copied from the output metadata. A type that
// PackedRow cannot read stops preparation with the column's name, so an unsupported query fails
// before any row is fetched.
void FbQuery::buildLayout()
{
    FbApi::Status status;
    const unsigned count = outMeta_->getCount(&status);
    layout_.clear();
    for (unsigned i = 0; i < count; ++i) {
        PackedRow::Column column;
        column.type = outMeta_->getType(&status, i) & TypeMask;
        column.scale = outMeta_->getScale(&status, i);
        column.length = outMeta_->getLength(&status, i);
        column.offset = outMeta_->getOffset(&status, i);
        column.nullOffset = outMeta_->getNullOffset(&status, i);
        const std::optional<PackedRow::Kind> kind = PackedRow::kindOf(column.type, column.scale);
        if (!kind)
            throw FbError(QStringLiteral("Kolumna %1: nieobsługiwany typ danych (%2).").arg(columns_.value(int(i))).arg(column.type));
        column.kind = *kind;
        layout_.push_back(column);
    }
    status.check();
}

// Blob columns are read through readBlob while the row is packed, because the blob's identifier is
// usable only within the transaction.
void FbQuery::pack(const unsigned char *buffer, QByteArray &out)
{
    PackedRow::append(layout_, buffer, [this](const unsigned char *blobId) { return readBlob(blobId); }, out);
}

QByteArray FbQuery::readBlob(const unsigned char *blobId)
{
    // The blob can be read only inside the transaction: its text is kept with the row.
    FbApi::Status status;
    ISC_QUAD id;
    std::memcpy(&id, blobId, sizeof id);
    Firebird::IBlob *blob = transaction_.connection().attachment()->openBlob(&status, transaction_.handle(), &id, 0, nullptr);
    status.check();
    QByteArray bytes;
    char chunk[16384];
    // Reading ends at the first result other than OK or SEGMENT, such as the end of the blob. Any
    // error is thrown only after the blob has been closed.
    for (;;) {
        unsigned got = 0;
        const int result = blob->getSegment(&status, sizeof chunk, chunk, &got);
        if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
            break;
        bytes.append(chunk, int(got));
    }
    FbApi::Status closeStatus;
    blob->close(&closeStatus);
    if (closeStatus.failed())
        blob->release(); // one that did not close still holds its reference; what was read is whole
    status.check();
    return bytes;
}

// Decodes one row by first packing it, then reading each column back from the packed form, so rows
// read here and rows kept packed go through the same conversion.
QVector<QVariant> FbQuery::readRow(const unsigned char *buffer)
{
    QByteArray packed;
    pack(buffer, packed);
    QVector<QVariant> row;
    row.reserve(qsizetype(layout_.size()));
    for (int i = 0; i < int(layout_.size()); ++i)
        row.append(PackedRow::value(packed.constData(), layout_, i));
    return row;
}

// For a statement with outputs, such as a procedure returning values, the one row the engine fills
// is stored in outputs by upper-cased column name. outputs is cleared first, so old values never
// outlive a new run.
void FbQuery::execute()
{
    close();
    Input input = prepareInput();
    FbApi::Status status;
    const bool hasOutput = outMeta_->getCount(&status) > 0;
    statement_->execute(&status, transaction_.handle(), input.metadata.get(), input.data(),
                        hasOutput ? outMeta_ : nullptr, hasOutput ? outBuffer_.data() : nullptr);
    status.check();
    affectedRows_ = qint64(statement_->getAffectedRecords(&status));
    status.check();
    outputs_.clear();
    if (hasOutput) {
        const QVector<QVariant> values = readRow(reinterpret_cast<const unsigned char *>(outBuffer_.constData()));
        for (int i = 0; i < values.size(); ++i)
            outputs_.insert(columns_.value(i), values.at(i));
    }
}

// Rows are not read here; the cursor stays open for the fetch methods.
void FbQuery::open()
{
    close();
    Input input = prepareInput();
    FbApi::Status status;
    Firebird::IResultSet *cursor = statement_->openCursor(
        &status, transaction_.handle(), input.metadata.get(), input.data(), outMeta_, 0);
    status.check();
    cursor_ = cursor;
}

// At the end of the rows the cursor closes itself, so later calls return false without touching
// the engine.
bool FbQuery::fetchNext()
{
    if (!cursor_)
        return false;
    FbApi::Status status;
    const int result = cursor_->fetchNext(&status, outBuffer_.data());
    status.check();
    if (result != Firebird::IStatus::RESULT_OK) {
        close();
        return false;
    }
    return true;
}

bool FbQuery::fetch(QVector<QVariant> &row)
{
    if (!fetchNext())
        return false;
    row = readRow(reinterpret_cast<const unsigned char *>(outBuffer_.constData()));
    return true;
}

// The row is passed to out in PackedRow's form, which keeps the blob texts that readBlob has read.
bool FbQuery::fetchPacked(QByteArray &out)
{
    if (!fetchNext())
        return false;
    pack(reinterpret_cast<const unsigned char *>(outBuffer_.constData()), out);
    return true;
}

// As in unprepare, a cursor whose close failed still holds its reference, so release drops it.
void FbQuery::close()
{
    if (!cursor_)
        return;
    FbApi::Status status;
    cursor_->close(&status);
    if (status.failed())
        cursor_->release();
    cursor_ = nullptr;
}
