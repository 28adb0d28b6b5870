/*
 * Keeps the rows of one select in memory for views to browse and edit. Rows arrive packed from a
 * query, are copied into a block arena, and are unpacked into a value vector only when a change
 * needs them. A list whose select ends in an order by its key can be read as a window: from_ reads
 * on from a key in list order, before_ reads a bounded number of rows in front of it in the
 * opposite order, and readWindow rebuilds the rows around a key. Editing moves the state from
 * Browse to Insert or Edit and back through post or cancel, which run the insert, update or delete
 * statement with parameters taken from the row. Signals to views are held back while disabled_ is
 * above zero, and enableControls then sends one reset.
 */
#include "Dataset.h"

#include "Cp1250.h"
#include "Money.h"

#include <QRegularExpression>
#include <climits>
#include <cstring>

namespace {

// Enough rows for a first screen; views ask for more as they scroll.
constexpr int FirstBatch = 64;
// How many windows' worth of rows a key-ordered list reads on to reach a row, before
// it reads a window around the row instead.
constexpr int ReachWindows = 8;

// Only these integer types count as keys, so a key column read as any other type, null included,
// is never matched by key search, skip or window.
bool isIntegral(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt
        || id == QMetaType::ULongLong || id == QMetaType::Short;
}

// Integers compare by value across widths, so a key read as int matches one given as qlonglong. An
// invalid value on either side never matches, not even another invalid one.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    if (isIntegral(a) && isIntegral(b))
        return a.toLongLong() == b.toLongLong();
    if (a.metaType() == QMetaType::fromType<Money>() && b.metaType() == QMetaType::fromType<Money>())
        return a.value<Money>() == b.value<Money>();
    return a == b;
}

}

// All four queries run in the given transaction, which has this list among its users until the
// destructor takes it off.
Dataset::Dataset(FbTransaction &transaction, const QString &name, QObject *parent)
    : QObject(parent), transaction_(transaction), name_(name), select_(transaction), from_(transaction),
      before_(transaction), change_(transaction)
{
    transaction_.addUser(this);
}

Dataset::~Dataset()
{
    transaction_.removeUser(this);
}

// A new select closes the list and drops key ordering, whose range statements were built from the
// old select, so setKeyOrdered must be called again after it.
void Dataset::setSelectSql(const QString &sql)
{
    close();
    select_.setSql(sql);
    keyOrdered_ = false;
}

// The same parameter goes to the three reading statements, so that window reads see the same rows
// as the plain select. The change statement takes its parameters from the row instead.
void Dataset::setParam(const QString &name, const QVariant &value)
{
    for (FbQuery *query : {&select_, &from_, &before_})
        query->setParam(name, value);
}

namespace {

// Decides whether a range condition is joined with "and" or starts a where clause. Any whole word
// "where" counts, including one inside a subquery or a string literal.
bool hasCondition(const QString &select)
{
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b"), QRegularExpression::CaseInsensitiveOption);
    return where.match(select).hasMatch();
}

}

// Requires the select to end with order by the key field, optionally followed by asc or desc. For
// example, "select ... order by ID desc" with keyField_ ID gives descending_ true and selectBase_
// "select ...". The capture is upper-cased before the compare, so only an upper-case keyField_ can
// match.
void Dataset::setKeyOrdered()
{
    static const QRegularExpression order(QStringLiteral("\\border\\s+by\\s+(\\w+)(\\s+(asc|desc))?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = order.match(select_.sql());
    if (keyField_.isEmpty() || !match.hasMatch() || match.captured(1).toUpper() != keyField_)
        throw FbError(QStringLiteral("%1: lista nie jest uporządkowana według klucza %2.").arg(name_, keyField_));
    close();
    keyOrdered_ = true;
    descending_ = match.captured(3).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
    selectBase_ = select_.sql().left(match.capturedStart()).trimmed();
    // from_ reads the key and onward in list order. before_ reads the keys strictly in front,
    // nearest first, limited to KEYSET_ROWS rows.
    from_.setSql(keyRangeSql(descending_ ? "<=" : ">=", true));
    before_.setSql(keyRangeSql(descending_ ? ">" : "<", false) + QStringLiteral("\nrows :KEYSET_ROWS"));
}

// Builds selectBase_ plus a comparison of the key against :KEYSET_KEY, ordered by the key.
// listOrder true keeps the list's direction and false reverses it. For example, a descending list
// with "<" and listOrder false gives "where ID < :KEYSET_KEY order by ID asc".
QString Dataset::keyRangeSql(const char *comparison, bool listOrder) const
{
    return QStringLiteral("%1\n%2 %3 %4 :KEYSET_KEY\norder by %3 %5")
        .arg(selectBase_, hasCondition(selectBase_) ? QStringLiteral("and") : QStringLiteral("where"), keyField_,
             QLatin1String(comparison), listOrder == descending_ ? QStringLiteral("desc") : QStringLiteral("asc"));
}

void Dataset::requireBrowse(const char *operation) const
{
    if (state_ != State::Browse)
        throw FbError(QStringLiteral("%1: operacja %2 wymaga otwartej listy bez niezapisanych zmian.")
                          .arg(name_, QString::fromLatin1(operation)));
}

void Dataset::notifyCurrent()
{
    if (!controlsDisabled())
        emit currentRowChanged(current_);
}

// Opening reads the first rows at once: a whole window for a key-ordered list, FirstBatch rows for
// any other. The key column is found by name among the select's columns, and is -1 when absent.
void Dataset::open()
{
    close();
    transaction_.ensureActive();
    reader_ = &select_;
    select_.open();
    fields_ = select_.columnNames();
    layout_ = select_.layout();
    keyColumn_ = keyField_.isEmpty() ? -1 : int(fields_.indexOf(keyField_));
    state_ = State::Browse;
    fetchMore(keyOrdered_ ? windowRows_ : FirstBatch);
    current_ = rows_.empty() ? -1 : 0;
    if (!controlsDisabled())
        emit reset();
    notifyCurrent();
}

// Closing an inactive list does nothing, so setSelectSql and open can call it freely. Otherwise
// every packed row goes with the arena, so no pointer into an earlier row may be kept.
void Dataset::close()
{
    if (state_ == State::Inactive)
        return;
    for (FbQuery *query : {&select_, &from_, &before_})
        query->close();
    reader_ = &select_;
    rowsBefore_ = false;
    rows_.clear();
    arena_.clear();
    editBackup_.clear();
    storedWhileReading_.clear();
    state_ = State::Inactive;
    current_ = -1;
    if (!controlsDisabled())
        emit reset();
    notifyCurrent();
}

// Reads from the current reader, select_ or from_ after a window. Rows skipped by keepFetched do
// not count, so the loop goes on until count rows are kept or the cursor ends. Returns the rows
// kept, which views hear of once through rowsFetched.
int Dataset::fetchMore(int count)
{
    const int first = fetchedCount();
    try {
        while (fetchedCount() - first < count && reader_->isOpen()) {
            fetchBuffer_.resize(0); // keeps its capacity: one allocation for the whole read
            if (!reader_->fetchPacked(fetchBuffer_))
                break;
            keepFetched(fetchBuffer_, rows_);
        }
    } catch (...) {
        // A cursor that failed once is not asked again: the list keeps what it read,
        // and views that scroll on do not raise the same error over and over.
        reader_->close();
        // Views still learn of the rows read before the error.
        notifyFetched(first);
        throw;
    }
    notifyFetched(first);
    return fetchedCount() - first;
}

// A row whose integer key this list posted while the cursor was still open is skipped, because the
// row the list already holds stands for it. Otherwise the bytes are copied into the arena and the
// row keeps only a pointer to them.
bool Dataset::keepFetched(const QByteArray &packed, std::vector<Row> &into)
{
    if (!storedWhileReading_.empty() && keyColumn_ >= 0) {
        const QVariant key = PackedRow::value(packed.constData(), layout_, keyColumn_);
        if (isIntegral(key) && storedWhileReading_.count(key.toLongLong()))
            return false;
    }
    Row row;
    row.packed = arena_.keep(packed.constData(), size_t(packed.size()));
    into.push_back(std::move(row));
    return true;
}

// Reads in front of the first row that has an integer key. With no such row there is nothing to
// read before, and rowsBefore_ is cleared.
int Dataset::fetchBefore(int count)
{
    if (!rowsBefore_ || !isOpen() || count <= 0)
        return 0;
    std::optional<qint64> first;
    for (int row = 0; row < fetchedCount() && !first; ++row) {
        const QVariant key = valueAt(row, keyColumn_);
        if (isIntegral(key))
            first = key.toLongLong();
    }
    if (!first) {
        rowsBefore_ = false;
        return 0;
    }
    return readBefore(*first, count);
}

// before_ answers at most count rows, nearest first. A full answer, for example 64 of 64, means
// more may lie in front, so rowsBefore_ stays true. answered also counts rows that keepFetched
// skips, so the test is on what the server gave. The rows go in front in reverse, and current_
// shifts by the number added so it stays on the same row.
int Dataset::readBefore(qint64 key, int count)
{
    before_.setParam(QStringLiteral("KEYSET_KEY"), key);
    before_.setParam(QStringLiteral("KEYSET_ROWS"), count);
    std::vector<Row> read;
    int answered = 0;
    before_.open();
    try {
        while (before_.isOpen()) {
            fetchBuffer_.resize(0);
            if (!before_.fetchPacked(fetchBuffer_))
                break;
            ++answered;
            keepFetched(fetchBuffer_, read);
        }
    } catch (...) {
        before_.close();
        rowsBefore_ = false;
        throw;
    }
    before_.close();
    rowsBefore_ = answered == count;
    // Read in the opposite order, nearest first.
    const int added = int(read.size());
    rows_.insert(rows_.begin(), std::make_move_iterator(read.rbegin()), std::make_move_iterator(read.rend()));
    if (current_ >= 0)
        current_ += added;
    if (added > 0 && !controlsDisabled())
        emit rowsFetchedBefore(added);
    return added;
}

// Throws the held rows away and reads a new window. With atEnd it reads the last windowRows_ rows.
// With a key it reads the rows from that key on plus windowRows_ rows in front, standing on the
// key's row or the first after it. With neither it reads the list from its start. The key need not
// exist.
void Dataset::readWindow(std::optional<qint64> key, bool atEnd)
{
    requireBrowse("window");
    for (FbQuery *query : {&select_, &from_, &before_})
        query->close();
    rows_.clear();
    arena_.clear();
    storedWhileReading_.clear();
    current_ = -1;
    rowsBefore_ = false;
    // The views learn of the new window once, when it is all read.
    struct Quiet
    {
        // Raises disabled_ for the block's duration, even when a read throws, so readBefore and
        // fetchMore send no signals meanwhile.
        int &disabled;
        explicit Quiet(int &counter) : disabled(counter) { ++disabled; }
        ~Quiet() { --disabled; }
    };
    {
        Quiet quiet(disabled_);
        if (atEnd) {
            reader_ = &select_;
            // Every key lies within the range of the key column, so every row of the
            // list is in front of its far end.
            readBefore(descending_ ? qint64(INT_MIN) : qint64(INT_MAX), windowRows_);
            // Stands on the nearest row read, which is the list's last.
            current_ = fetchedCount() - 1;
        } else {
            // With no key the plain select reads from the start, and current_ becomes the first
            // row.
            reader_ = key ? &from_ : &select_;
            if (key)
                from_.setParam(QStringLiteral("KEYSET_KEY"), *key);
            reader_->open();
            fetchMore(windowRows_);
            current_ = rows_.empty() ? -1 : 0;
            if (key) {
                readBefore(*key, windowRows_);
                // Past the list's end the window stands on its last row.
                if (current_ < 0)
                    current_ = fetchedCount() - 1;
            }
        }
    }
    if (!controlsDisabled())
        emit reset();
    notifyCurrent();
}

// A key-ordered list may not hold the rows in front of its window, so it reads a window from the
// start. Others stand on row 0.
void Dataset::moveToStart()
{
    if (keyOrdered_)
        readWindow(std::nullopt, false);
    else
        setCurrentRow(0);
}

// A plain list must read every row to reach its last, while a key-ordered one reads just the last
// window.
void Dataset::moveToEnd()
{
    if (keyOrdered_) {
        readWindow(std::nullopt, true);
        return;
    }
    fetchAll();
    setCurrentRow(fetchedCount() - 1);
}

// Searches the whole list on the server, not just the rows held. Returns the key of the first row
// in list order whose field contains or starts with text, that lies past after when given, and
// that accept approves. A text that Cp1250 cannot hold, or one longer than a text column, gets
// nothing back without any query.
std::optional<qint64> Dataset::findKey(const QString &field, TextTest test, const QString &text,
                                       std::optional<qint64> after, const std::function<bool(const QString &)> &accept)
{
    const int column = fieldIndex(field);
    if (!keyOrdered_ || !isOpen() || column < 0 || text.isEmpty())
        return std::nullopt;
    // A text the column cannot hold is in none of its values.
    const PackedRow::Column &stored = layout_[size_t(column)];
    const bool bounded = stored.type == SQL_TEXT || stored.type == SQL_VARYING;
    if (Cp1250::firstUnheld(text) >= 0 || (bounded && text.size() > qsizetype(stored.length)))
        return std::nullopt;
    // Only the column is upper-cased here, not the text, so an UpperStartsWith search finds rows
    // only for text already in upper case.
    const QString tested = test == TextTest::UpperStartsWith ? QStringLiteral("upper(%1)").arg(fields_.at(column))
                                                             : fields_.at(column);
    QString sql = QStringLiteral("%1\n%2 %3 %4 :SEARCHED")
                      .arg(selectBase_, hasCondition(selectBase_) ? QStringLiteral("and") : QStringLiteral("where"), tested,
                           test == TextTest::Contains ? QStringLiteral("containing") : QStringLiteral("starting with"));
    if (after)
        sql += QStringLiteral(" and %1 %2 :KEYSET_KEY").arg(keyField_, QLatin1String(descending_ ? "<" : ">"));
    sql += QStringLiteral("\norder by %1 %2").arg(keyField_, QLatin1String(descending_ ? "desc" : "asc"));
    FbQuery search(transaction_);
    search.setSql(sql);
    // The search gets the select's parameters so it sees the same rows as the list.
    for (const QString &param : select_.paramNames())
        search.setParam(param, select_.param(param));
    search.setParam(QStringLiteral("SEARCHED"), text);
    if (after)
        search.setParam(QStringLiteral("KEYSET_KEY"), *after);
    search.open();
    QVector<QVariant> row;
    // Rows that accept rejects, or that have a non-integer key, are passed over, and the first
    // accepted row ends the search.
    while (search.fetch(row))
        if (accept(row.value(column).toString()) && isIntegral(row.value(keyColumn_)))
            return row.value(keyColumn_).toLongLong();
    return std::nullopt;
}

void Dataset::notifyFetched(int first)
{
    if (fetchedCount() > first && !controlsDisabled())
        emit rowsFetched(first, fetchedCount() - 1);
}

// fetchMore returns zero only once the cursor has ended, so this stops at the list's end.
void Dataset::fetchAll()
{
    while (fetchMore(1024) > 0) {
    }
}

// Reads on until the row is held or the cursor ends, then clamps. For example, asking for 100 with
// 70 rows in all stands on 69, and with no rows the result is -1. Outside Browse the call is
// ignored, and nothing is sent when the row does not change.
void Dataset::setCurrentRow(int row)
{
    if (state_ != State::Browse)
        return;
    while (row >= fetchedCount() && fetchMore(FirstBatch) > 0) {
    }
    row = qBound(rows_.empty() ? -1 : 0, row, fetchedCount() - 1);
    if (row == current_)
        return;
    current_ = row;
    notifyCurrent();
}

// Reads one more batch when standing on the last row held. At the list's end it returns false and
// leaves the current row as is.
bool Dataset::next()
{
    if (state_ != State::Browse || current_ < 0)
        return false;
    if (current_ + 1 >= fetchedCount() && fetchMore(FirstBatch) == 0)
        return false;
    ++current_;
    notifyCurrent();
    return true;
}

QVariant Dataset::value(const QString &field) const
{
    return valueAt(current_, field);
}

QVariant Dataset::valueAt(int row, const QString &field) const
{
    return valueAt(row, fieldIndex(field));
}

// An edited or inserted row answers from its value vector, any other from its packed bytes. A row
// or column out of range gives an invalid value.
QVariant Dataset::valueAt(int row, int column) const
{
    if (row < 0 || row >= fetchedCount() || column < 0 || column >= fields_.size())
        return {};
    const Row &stored = rows_[size_t(row)];
    if (stored.values)
        return (*stored.values)[size_t(column)];
    return PackedRow::value(stored.packed, layout_, column);
}

// Unpacks the row into a value vector on first use and keeps that vector, so later reads and
// changes go through it.
std::vector<QVariant> &Dataset::values(int row)
{
    if (row < 0 || row >= fetchedCount())
        throw FbError(QStringLiteral("%1: brak wiersza %2 na liście.").arg(name_).arg(row + 1));
    Row &stored = rows_[size_t(row)];
    if (!stored.values) {
        auto values = std::make_unique<std::vector<QVariant>>();
        values->reserve(size_t(fields_.size()));
        for (int column = 0; column < fields_.size(); ++column)
            values->push_back(PackedRow::value(stored.packed, layout_, column));
        stored.values = std::move(values);
    }
    return *stored.values;
}

void Dataset::setValue(const QString &field, const QVariant &value)
{
    if (state_ != State::Insert && state_ != State::Edit)
        throw FbError(QStringLiteral("%1: zmiana pola %2 poza edycją wiersza.").arg(name_, field));
    const int column = fieldIndex(field);
    if (column < 0)
        throw FbError(QStringLiteral("%1: brak pola %2.").arg(name_, field));
    values(current_)[size_t(column)] = value;
    if (!controlsDisabled())
        emit rowChanged(current_);
}

// The new row holds one invalid value per column and exists only in memory until post runs the
// insert. cancel takes it out again.
void Dataset::append()
{
    requireBrowse("append");
    // The new row goes in front of the current one, so that rows not yet read stay after it.
    const int at = current_ < 0 ? 0 : current_;
    Row row;
    row.values = std::make_unique<std::vector<QVariant>>(size_t(fields_.size()));
    rows_.insert(rows_.begin() + at, std::move(row));
    current_ = at;
    state_ = State::Insert;
    if (!controlsDisabled())
        emit rowInserted(at);
    notifyCurrent();
}

// The backup serves cancel, which restores it, and the update's OLD_ parameters.
void Dataset::edit()
{
    requireBrowse("edit");
    requireEditable();
    editBackup_ = values(current_);
    state_ = State::Edit;
}

// Refuses a position past the held rows and a row with any value marked unreadable.
void Dataset::requireEditable() const
{
    if (current_ < 0 || current_ >= fetchedCount())
        throw FbError(QStringLiteral("%1: brak wiersza do poprawienia.").arg(name_));
    if (const std::optional<UnreadableValue> unreadable = unreadableValue())
        throw FbError(QStringLiteral("Tej pozycji nie można poprawić: %1. Można ją tylko usunąć.").arg(unreadable->reason));
}

std::optional<UnreadableValue> Dataset::unreadableValue() const
{
    for (int column = 0; column < fields_.size(); ++column) {
        const QVariant value = valueAt(current_, column);
        if (IsUnreadable(value))
            return value.value<UnreadableValue>();
    }
    return std::nullopt;
}

// Outside Insert or Edit this does nothing. On a failing change the row keeps its state and
// values, so it can be corrected and posted again. A handler that sets Abort turns the error into
// AbortOperation, and any other choice rethrows it.
void Dataset::post()
{
    if (state_ != State::Insert && state_ != State::Edit)
        return;
    checkTexts(values(current_));
    try {
        if (state_ == State::Insert)
            runChange(insertSql_, values(current_), {});
        else
            runChange(updateSql_, values(current_), editBackup_);
    } catch (const FbError &error) {
        if (!postErrorHandler_)
            throw;
        PostErrorAction action = PostErrorAction::Fail;
        postErrorHandler_(*this, error, action);
        if (action == PostErrorAction::Abort)
            throw AbortOperation();
        throw;
    }
    // The key is noted so that a cursor still reading does not bring the same row a second time.
    rememberStored(values(current_));
    state_ = State::Browse;
    editBackup_.clear();
    if (!controlsDisabled())
        emit rowChanged(current_);
}

std::optional<qint64> Dataset::keyOf(const std::vector<QVariant> &row) const
{
    if (keyColumn_ < 0 || size_t(keyColumn_) >= row.size() || !isIntegral(row[size_t(keyColumn_)]))
        return std::nullopt;
    return row[size_t(keyColumn_)].toLongLong();
}

// Nothing needs noting once no reader can bring further rows.
void Dataset::rememberStored(const std::vector<QVariant> &row)
{
    if (!reader_->isOpen() && !rowsBefore_)
        return;
    if (const std::optional<qint64> key = keyOf(row))
        storedWhileReading_.insert(*key);
}

// Cancelling an insert removes the in-memory row and stands on the row that took its place, or on
// the new last row. Cancelling an edit restores the backup.
void Dataset::cancel()
{
    if (state_ == State::Insert) {
        const int removed = current_;
        rows_.erase(rows_.begin() + removed);
        state_ = State::Browse;
        current_ = rows_.empty() ? -1 : qMin(removed, fetchedCount() - 1);
        if (!controlsDisabled())
            emit rowRemoved(removed);
        notifyCurrent();
    } else if (state_ == State::Edit) {
        values(current_) = editBackup_;
        editBackup_.clear();
        state_ = State::Browse;
        if (!controlsDisabled())
            emit rowChanged(current_);
    }
}

// Runs the delete with the row's values also as OLD_ parameters, and only then takes the row out,
// so a failing delete leaves the list as it was.
void Dataset::remove()
{
    requireBrowse("delete");
    if (current_ < 0)
        throw FbError(QStringLiteral("%1: brak wiersza do usunięcia.").arg(name_));
    const std::vector<QVariant> &row = values(current_);
    runChange(deleteSql_, row, row);
    const int removed = current_;
    rows_.erase(rows_.begin() + removed);
    // Views drop the row before any further row arrives, so that they keep counting
    // the rows of the list.
    if (!controlsDisabled())
        emit rowRemoved(removed);
    // The row is gone whatever reading on brings: the list stands on a row it holds
    // before it asks the cursor for the one that takes the deleted row's place.
    current_ = rows_.empty() ? -1 : qMin(removed, fetchedCount() - 1);
    // If the deleted row was the last held, one more row is read so the list stands on the row
    // after it. For example, deleting index 9 with 10 held reads on and stands on the new index 9.
    try {
        if (removed >= fetchedCount() && fetchMore(1) > 0)
            current_ = removed;
    } catch (...) {
        notifyCurrent();
        throw;
    }
    notifyCurrent();
}

// Checks every string value before the change runs. It names the field by its caption, or by its
// name when there is none, and shows a surrogate pair whole.
void Dataset::checkTexts(const std::vector<QVariant> &row) const
{
    for (int column = 0; column < fields_.size() && size_t(column) < row.size() && size_t(column) < layout_.size(); ++column) {
        const QVariant &value = row[size_t(column)];
        if (value.metaType() != QMetaType::fromType<QString>())
            continue;
        const QString text = value.toString();
        const QString field = captions_.value(fields_.at(column), fields_.at(column));
        const qsizetype bad = Cp1250::firstUnheld(text);
        if (bad >= 0)
            throw FbError(QStringLiteral("Pole „%1” zawiera znak „%2”, którego nie można zapisać w bazie danych "
                                         "(strona kodowa Windows-1250). Należy go usunąć lub zastąpić.")
                              .arg(field, text.mid(bad, text.at(bad).isHighSurrogate() ? 2 : 1)));
        // One byte a character in Windows-1250; blobs take any length.
        const PackedRow::Column &stored = layout_[size_t(column)];
        const bool bounded = stored.type == SQL_TEXT || stored.type == SQL_VARYING;
        if (bounded && text.size() > qsizetype(stored.length))
            throw FbError(QStringLiteral("Tekst w polu „%1” jest za długi (znaków: %2, najwyżej: %3). Należy go skrócić.")
                              .arg(field).arg(text.size()).arg(stored.length));
    }
}

// Binds each parameter by name: OLD_X takes column X from stored, and any other name takes the
// column of that name from row. A name with no column gets null. For example, "where ID = :OLD_ID"
// uses the key as read before the edit.
void Dataset::runChange(const QString &sql, const std::vector<QVariant> &row, const std::vector<QVariant> &stored)
{
    if (sql.isEmpty())
        throw FbError(QStringLiteral("%1: lista nie pozwala na zmiany.").arg(name_));
    // The statement is prepared again only when it differs from the last one run.
    if (change_.sql() != sql)
        change_.setSql(sql);
    for (const QString &param : change_.paramNames()) {
        const bool old = param.startsWith(QLatin1String("OLD_"));
        const int column = fieldIndex(old ? param.mid(4) : param);
        const std::vector<QVariant> &source = old ? stored : row;
        change_.setParam(param, column >= 0 && size_t(column) < source.size() ? source[size_t(column)] : QVariant());
    }
    change_.execute();
    const bool keyed = sql.trimmed().startsWith(QLatin1String("update"), Qt::CaseInsensitive)
        || sql.trimmed().startsWith(QLatin1String("delete"), Qt::CaseInsensitive);
    // With the check on, an update or delete that touched no row, or more than one, means the
    // stored row did not match the values given.
    if (keyed && rowCountChecked_ && change_.affectedRows() != 1)
        throw FbError(QStringLiteral("%1: wiersz nie jest już taki, jak go odczytano.").arg(name_),
                      {FbError::UpdateConflict});
}

// Finds the first row whose field equals value and stands on it. A key search in a key-ordered
// list looks among the held rows first. If the key lies ahead it reads on, for example up to 500
// rows with windowRows_ 50 and 100 held. Failing that it reads a window at the key, and if the key
// is missing, a window at the old row again. Other searches read on batch by batch.
bool Dataset::locate(const QString &field, const QVariant &value)
{
    const int column = fieldIndex(field);
    if (column < 0 || state_ != State::Browse)
        return false;
    if (keyOrdered_ && column == keyColumn_ && isIntegral(value)) {
        const auto standOnFound = [&](int from) {
            for (int row = from; row < fetchedCount(); ++row)
                if (sameValue(valueAt(row, column), value)) {
                    if (row != current_) {
                        current_ = row;
                        notifyCurrent();
                    }
                    return true;
                }
            return false;
        };
        if (standOnFound(0))
            return true;
        // A row not far past those read is read on to, as a short list reads; a row
        // further on, or in front of the window, gets a window of its own.
        const qint64 wanted = value.toLongLong();
        const QVariant lastRead = valueAt(fetchedCount() - 1, column);
        // A last row without an integer key counts as ahead, so reading on is tried.
        const bool ahead = !isIntegral(lastRead) || (descending_ ? wanted < lastRead.toLongLong() : wanted > lastRead.toLongLong());
        const int reach = fetchedCount() + ReachWindows * windowRows_;
        while (ahead && !allFetched() && fetchedCount() < reach) {
            const int first = fetchedCount();
            if (fetchMore(windowRows_) == 0)
                break;
            if (standOnFound(first))
                return true;
        }
        const QVariant stood = valueAt(current_, column);
        readWindow(wanted, false);
        if (sameValue(valueAt(current_, column), value))
            return true;
        // No such row: the list goes back to where it stood.
        readWindow(isIntegral(stood) ? std::optional<qint64>(stood.toLongLong()) : std::nullopt, false);
        return false;
    }
    for (int row = 0;; ++row) {
        if (row >= fetchedCount() && fetchMore(FirstBatch) == 0)
            return false;
        if (sameValue(valueAt(row, column), value)) {
            if (row != current_) {
                current_ = row;
                notifyCurrent();
            }
            return true;
        }
    }
}

void Dataset::disableControls()
{
    ++disabled_;
}

void Dataset::enableControls()
{
    // Calls nest, and only the call that brings the counter back to zero emits; an extra call does
    // nothing. Views then get one reset and the current row in place of the signals held back.
    if (disabled_ == 0 || --disabled_ > 0)
        return;
    emit reset();
    emit currentRowChanged(current_);
}

// Copies the bytes to the end of the last block, starting a new block when they do not fit, and
// the space left in the old block is lost. Blocks themselves are never moved, so the pointers
// returned stay valid until clear.
const char *Dataset::RowArena::keep(const char *bytes, size_t size)
{
    if (blocks_.empty() || used_ + size > BlockSize) {
        // A row larger than a block (a long text) gets a block of its own.
        blocks_.push_back(std::make_unique<char[]>(qMax(BlockSize, size)));
        used_ = 0;
    }
    char *at = blocks_.back().get() + used_;
    std::memcpy(at, bytes, size);
    used_ += size;
    return at;
}

void Dataset::RowArena::clear()
{
    blocks_.clear();
    used_ = 0;
}
