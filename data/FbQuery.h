#pragma once

#include "FbTransaction.h"
#include "PackedRow.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

// One SQL statement with named parameters (":Name", case-insensitive) on a
// transaction: DDL and changes through execute(), procedures with their output
// parameters, and cursors that fetch one row at a time.
//
// Values cross as QVariant: an invalid QVariant is NULL, texts are QString
// (Windows-1250 in the database), integers int/qint64, scaled numerics Money (an
// UnreadableValue when beyond it), TIMESTAMP QDateTime (its fields as stored, in UTC
// only to keep them clear of any time zone), DATE QDate, text blobs QString.
class FbQuery : public FbTransactionUser
{
public:
    explicit FbQuery(FbTransaction &transaction);
    ~FbQuery();
    FbQuery(const FbQuery &) = delete;
    FbQuery &operator=(const FbQuery &) = delete;

    // Replacing the text closes the cursor and keeps parameter values whose names remain.
    void setSql(const QString &sql);
    const QString &sql() const { return sql_; }
    FbTransaction &transaction() const { return transaction_; }

    QStringList paramNames() const;
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    void execute();
    // Rows touched by the last execute() of an insert, update or delete.
    qint64 affectedRows() const { return affectedRows_; }
    // Output parameters of the last execute() of a procedure.
    QVariant output(const QString &name) const;

    void open();
    bool isOpen() const { return cursor_ != nullptr; }
    // False once there are no more rows; the cursor is then closed.
    bool fetch(QVector<QVariant> &row);
    void close();

    // Names of the result columns (available once the statement has been prepared).
    QStringList columnNames();

    // The result columns' layout (available once the statement has been prepared).
    const PackedRow::Layout &layout() const { return layout_; }
    // Appends the next row, packed, to out; false once there are no more rows (the cursor is then closed).
    bool fetchPacked(QByteArray &out);

    void transactionEnding() override { close(); }
    void connectionClosing() override
    {
        close();
        unprepare();
    }

private:
    void prepare();
    void unprepare();
    struct Input
    {
        FbApi::Ref<Firebird::IMessageMetadata> metadata;
        QByteArray buffer;
        char *data() { return buffer.isEmpty() ? nullptr : buffer.data(); }
    };
    // Prepares the statement in an active transaction and builds its input message.
    Input prepareInput();
    // The next row into the output buffer; false (the cursor closed) after the last one.
    bool fetchNext();
    QVector<QVariant> readRow(const unsigned char *buffer);
    void buildLayout();
    void pack(const unsigned char *buffer, QByteArray &out);
    QByteArray readBlob(const unsigned char *blobId);

    FbTransaction &transaction_;
    QString sql_;
    QByteArray preparedSql_;
    QStringList positionNames_;             // the parameter name of each '?', in order
    QHash<QString, QVariant> params_;       // keyed by upper-case name
    QHash<QString, QVariant> outputs_;
    Firebird::IStatement *statement_ = nullptr;
    Firebird::IMessageMetadata *outMeta_ = nullptr;
    Firebird::IResultSet *cursor_ = nullptr;
    QByteArray outBuffer_;
    QStringList columns_;
    PackedRow::Layout layout_;
    qint64 affectedRows_ = 0;
};
