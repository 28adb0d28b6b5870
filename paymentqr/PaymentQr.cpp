/*
 * Builds the text and the picture of the bank payment code. PaymentQrOrderOf takes the fields from
 * a stored ordinary transfer, and PaymentQrPayload joins nine fields with "|", cleaning the name
 * and title through plain and writing the amount as grosze padded to six digits. PaymentQrImage
 * encodes that text with libqrencode and paints each dark module as a black square on white.
 */
#include "PaymentQr.h"

#include "Identifiers.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace {

// Spaces for what would break the fields apart or is no text, runs of spaces as one.
QString plain(const QString &text, int maximum)
{
    // Leading separators are dropped because kept is still empty, and a separator after a space is
    // skipped. For example, " A||B  C" becomes "A B C".
    QString kept;
    for (const QChar c : text) {
        const bool space = c == u'|' || c.category() == QChar::Other_Control || c.isSpace();
        if (space && (kept.isEmpty() || kept.endsWith(u' ')))
            continue;
        kept.append(space ? QChar(u' ') : c);
    }
    // The cut comes before the trim, so a space left at the cut is removed and the result can be
    // shorter than maximum.
    return kept.left(maximum).trimmed();
}

}

QString PaymentQrTitle(const QString &line1, const QString &line2)
{
    // Each line is trimmed first and the whole is trimmed again, so an empty second line leaves no
    // trailing space: " Faktura 12 " and "" give "Faktura 12".
    return (line1.trimmed() + u' ' + line2.trimmed()).trimmed();
}

QString PaymentQrSplitPaymentRefusal()
{
    return QStringLiteral("Kod QR nie obejmuje podzielonej płatności: zapłacony z niego przelew trafiłby w całości "
                          "na zwykły rachunek dostawcy, bez kwoty VAT na jego rachunek VAT. Przelew w podzielonej "
                          "płatności wyślij plikiem do banku albo wpisz w banku jako przelew MPP.");
}

PaymentQrOrder PaymentQrOrderOf(const TZwykly &record)
{
    return {.RecipientNip = record.RecipientNip,
            .RecipientAccount = record.RecipientAccountDigits(),
            .RecipientName = record.RecipientName1,
            .Title = PaymentQrTitle(record.Title1, record.Title2),
            .Amount = record.Amount};
}

QString PaymentQrPayload(const PaymentQrOrder &order)
{
    // The field width of 6 pads with zeros, so 1234 grosze gives "001234". A negative amount
    // leaves the field empty, just like one above the maximum.
    const QString amount = order.Amount.raw() >= 0 && order.Amount <= PaymentQrMaximum
                               ? QStringLiteral("%1").arg(order.Amount.grosze(), 6, 10, QLatin1Char('0'))
                               : QString();
    // The last three fields are empty, so every payload ends in "|||".
    return QStringList{DigitsOnly(order.RecipientNip),
                       QStringLiteral("PL"),
                       DigitsOnly(order.RecipientAccount),
                       amount,
                       plain(order.RecipientName, 20),
                       plain(order.Title, 32),
                       QString(),
                       QString(),
                       QString()}
        .join(u'|');
}

QImage PaymentQrImage(const QString &payload, int moduleSize)
{
    const QByteArray bytes = payload.toUtf8();
    // Version 0 lets libqrencode choose the smallest symbol that fits. The unique_ptr frees the
    // code on both returns below.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!code || moduleSize < 1)
        return QImage();
    constexpr int QuietZone = 4;
    // With a symbol 25 modules wide and moduleSize 4, the side is (25 + 8) * 4 = 132 pixels.
    const int side = (code->width + 2 * QuietZone) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + QuietZone) * moduleSize, (y + QuietZone) * moduleSize, moduleSize, moduleSize,
                                 Qt::black);
    return image;
}
