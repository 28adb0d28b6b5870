/*
 * Makes whitelist flat files for the tests. EntryHash repeats SHA-512 over its own hex output.
 * FlatFile::sample hashes the sample NIP and accounts together with the day. json() writes the
 * lists in the file's layout, and WriteFlatFile puts the bytes in a plain file or a one-entry
 * 7-Zip archive through libarchive.
 */
#include "FlatFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

// Each round hashes the lowercase hex text of the round before it, so any rounds above zero give
// 128 hex characters. With zero rounds the Latin-1 text comes back unhashed.
QString EntryHash(const QString &text, int rounds)
{
    QByteArray value = text.toLatin1();
    for (int round = 0; round < rounds; ++round)
        value = QCryptographicHash::hash(value, QCryptographicHash::Sha512).toHex();
    return QString::fromLatin1(value);
}

FlatFile FlatFile::sample(int rounds, const QString &day)
{
    FlatFile file;
    file.day = day;
    file.rounds = rounds;
    QString virtualMasked = Sample::VirtualAccount;
    // Each position where the mask has X becomes X in the account. Mask has X at indexes 10 to 13,
    // so 13105010450000123456789012 becomes 1310501045XXXX123456789012.
    for (int i = 0; i < Sample::Mask.size(); ++i)
        if (Sample::Mask[i] == u'X')
            virtualMasked[i] = u'X';
    // Each entry hashes the day, the NIP and the account concatenated with nothing between them,
    // so the day given changes every hash.
    file.active = {EntryHash(day + Sample::Nip + Sample::ActiveAccount, file.rounds),
                   EntryHash(day + Sample::Nip + virtualMasked, file.rounds)};
    // The exempt list holds only the exempt account, under the same NIP.
    file.exempt = {EntryHash(day + Sample::Nip + Sample::ExemptAccount, file.rounds)};
    // The second mask matches none of the sample accounts.
    file.masks = {Sample::Mask, QStringLiteral("YY11402004XXXXXXYYYYYYYYYY")};
    return file;
}

QByteArray FlatFile::json() const
{
    // Items are joined between quotes with nothing escaped. An empty list gives [] rather than
    // [""].
    const auto array = [](const QStringList &items) {
        return items.isEmpty() ? QByteArray("[]") : "[\"" + items.join(QStringLiteral("\",\"")).toLatin1() + "\"]";
    };
    // The number of rounds is written as a quoted string, not a JSON number.
    return "{\"naglowek\":{\"dataGenerowaniaDanych\":\"" + day.toLatin1() + "\",\"liczbaTransformacji\":\"" +
           QByteArray::number(rounds) + "\",\"schemat\":\"RR\"},\n\"skrotyPodatnikowCzynnych\":" + array(active) +
           ",\n\"skrotyPodatnikowZwolnionych\":" + array(exempt) + ",\n\"maski\":" + array(masks) + "}\n";
}

void WriteFlatFile(const QString &path, const QByteArray &json, const QString &entryName)
{
    // Any other name gets the bytes as they are.
    if (!path.endsWith(QLatin1String(".7z"))) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(json), json.size());
        return;
    }
    // ASSERT returns from this void function on failure, before the later steps.
    archive *out = archive_write_new();
    ASSERT_EQ(archive_write_set_format_7zip(out), ARCHIVE_OK);
    ASSERT_EQ(archive_write_open_filename(out, QFile::encodeName(path).constData()), ARCHIVE_OK);
    archive_entry *entry = archive_entry_new();
    archive_entry_set_pathname(entry, entryName.toUtf8().constData());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, json.size());
    EXPECT_EQ(archive_write_header(out, entry), ARCHIVE_OK);
    // The byte count written must equal the whole size of the JSON.
    EXPECT_EQ(archive_write_data(out, json.constData(), size_t(json.size())), json.size());
    archive_entry_free(entry);
    EXPECT_EQ(archive_write_close(out), ARCHIVE_OK);
    archive_write_free(out);
}
