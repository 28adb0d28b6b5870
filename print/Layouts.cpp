/*
 * Prints the five forms. Each Print function looks up its layout by PrintForm and hands
 * RenderLayout a FieldReader that answers each Field of that layout from the record. It may also
 * pass a PlaceItems callback that draws more on the page: the split-payment message, or the
 * payment code. The readers and callbacks capture the record and layout by reference, so they are
 * used only within the Print call that makes them. Fields a reader does not name give an empty
 * list.
 */
#include "Layouts.h"

#include "DateValue.h"
#include "Formatting.h"
#include "FormNames.h"
#include "LayoutRenderer.h"
#include "PaymentCode.h"
#include "PrintTarget.h"
#include "SplitPaymentTitle.h"

namespace {

QString dateText(const QDate &date, bool printDate)
{
    // Gives an empty text when the user turned date printing off, or when DateValue reports no
    // date set.
    if (!printDate || !DateValue::isSet(date))
        return QString();
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

FieldReader ordinaryFields(const TZwykly &record, bool printDate)
{
    return [&record, printDate](Field field) -> QStringList {
        switch (field) {
        case Field::RecipientName1: return {record.RecipientName1};
        case Field::RecipientName2: return {record.RecipientName2};
        case Field::RecipientAccount: return {record.RecipientAccountDigits()};
        case Field::Amount: return {record.AmountText()};
        case Field::AccountOrWords:
            // The same place on the form holds the sender's account for a transfer, and the amount
            // in words otherwise.
            return {record.IsTransfer ? record.SenderAccountDigits() : AmountInWords(record.Amount)};
        case Field::SenderName1: return {record.SenderName1};
        case Field::SenderName2: return {record.SenderName2};
        // Split payment writes its message there instead, see DrawSplitPaymentTitle.
        case Field::Title1: return {record.IsSplitPayment ? QString() : record.Title1};
        case Field::Title2: return {record.IsSplitPayment ? QString() : record.Title2};
        case Field::TransferDate: return {dateText(record.TransferDate, printDate)};
        default: return {};
        }
    };
}

FieldReader taxFields(const TPodatkowy &record, bool printDate)
{
    return [&record, printDate](Field field) -> QStringList {
        switch (field) {
        case Field::RecipientName1: return {record.RecipientName1};
        case Field::RecipientName2: return {record.RecipientName2};
        case Field::RecipientAccount: return {record.RecipientAccountDigits()};
        case Field::Amount: return {record.AmountText()};
        case Field::AccountOrWords:
            // Here the amount is a method call, unlike the ordinary order's field, but the choice
            // between account and words is the same.
            return {record.IsTransfer ? record.SenderAccountDigits() : AmountInWords(record.Amount())};
        case Field::SenderName1: return {record.SenderName1};
        case Field::SenderName2: return {record.SenderName2};
        case Field::PayerIdentifier: return {record.PayerIdentifier};
        case Field::PayerIdentifierType: return {record.PayerIdentifierType};
        case Field::Period: return {record.Period};
        case Field::FormSymbol: return {record.FormSymbol};
        case Field::ObligationId: return {record.ObligationId};
        case Field::TransferDate: return {dateText(record.TransferDate, printDate)};
        default: return {};
        }
    };
}

// The recipient's account differs per component only in its check digits and one digit of the fund.
QString checkDigits(int component)
{
    switch (component) {
    case 51: return QStringLiteral("83");
    case 52: return QStringLiteral("78");
    case 53: return QStringLiteral("73");
    }
    return QString();
}

QString fundDigit(int component)
{
    switch (component) {
    case 51: return QStringLiteral("1");
    case 52: return QStringLiteral("2");
    case 53: return QStringLiteral("3");
    }
    return QString();
}

FieldReader zusFields(const TZUS &record)
{
    return [&record](Field field) -> QStringList {
        // Read on every call, so each field follows whichever component the record currently
        // stands on. A component other than 51, 52 or 53 gives empty check and fund digits.
        const int component = record.CurrentComponent();
        switch (field) {
        case Field::CheckDigits: return {checkDigits(component)};
        case Field::FundDigit: return {fundDigit(component)};
        case Field::Amount: return {record.AmountText(component)};
        case Field::AccountOrWords:
            return {record.IsTransfer ? record.SenderAccountDigits()
                                      : AmountInWords(record.ComponentAmount(component))};
        case Field::SenderName1: return {record.SenderName1};
        case Field::SenderName2: return {record.SenderName2};
        case Field::Nip: return {record.NipDigits()};
        case Field::SecondIdType: return {record.SecondIdType};
        case Field::SecondId: return {record.SecondId};
        case Field::PaymentType: return {record.PaymentType(component)};
        case Field::DeclarationNumber: return {record.DeclarationNumber};
        case Field::DeclarationPeriod: return {record.DeclarationPeriod()};
        case Field::DecisionNumber: return {record.DecisionNumber(component)};
        // The fourth signature line has no place on the form.
        case Field::Signature: return {record.SignatureLine(1), record.SignatureLine(2), record.SignatureLine(3)};
        default: return {};
        }
    };
}

PlaceItems splitPaymentTitle(const FormLayout &layout, const TZwykly &record, bool upperCase)
{
    // A null callback tells RenderLayout that there is nothing to draw beside the copies.
    if (!record.IsSplitPayment)
        return nullptr;
    return [&layout, &record, upperCase](TPrn &prn, const CopyPlacement &copies) {
        DrawSplitPaymentTitle(prn, layout, copies, record, upperCase);
    };
}

}

PageReport PrintF110(PrintTarget &target, const TZwykly &record, bool upperCase, bool printDate)
{
    const FormLayout &layout = LayoutOf(PrintForm::F110);
    // When the code is shown, the assignment below replaces this callback, so only one of the two
    // is drawn.
    PlaceItems beside = splitPaymentTitle(layout, record, upperCase);
    // The form starts 60 mm from the sheet's left edge: the code fits in the strip beside its first copy.
    if (target.showsPaymentCode() && HasPaymentCode(record))
        beside = [&record](TPrn &prn, const CopyPlacement &copies) {
            // The negative x puts the code's left edge its width plus 12 mm to the left of the
            // copy's origin, and 4 mm below its top.
            DrawPaymentCode(prn, copies.origin + QPoint(-prn.MmToX(PaymentCodeWidthMm + 12), prn.MmToY(4)), record);
        };
    return RenderLayout(target, layout, ordinaryFields(record, printDate), upperCase, beside);
}

PageReport PrintK117(PrintTarget &target, const TZwykly &record, bool upperCase, bool printDate)
{
    const FormLayout &layout = LayoutOf(PrintForm::K117);
    PageReport report =
        RenderLayout(target, layout, ordinaryFields(record, printDate), upperCase, splitPaymentTitle(layout, record, upperCase));
    // Its four copies fill the whole sheet: the code follows on a page of its own.
    if (target.showsPaymentCode() && HasPaymentCode(record)) {
        // RunPageFrame begins, fills and ends a print job of its own with the same frame, so the
        // code comes out as a second job after the form's. It sits 20 mm right of and 20 mm below
        // the origin.
        const PageReport code = RunPageFrame(target, layout.frame, [&record](TPrn &prn, const CopyPlacement &copies) {
            DrawPaymentCode(prn, copies.origin + QPoint(prn.MmToX(20), prn.MmToY(20)), record);
        });
        // The report keeps whichever of the two pages lost more to the printer's edge.
        report.cutOffMm = std::max(report.cutOffMm, code.cutOffMm);
    }
    return report;
}

PageReport PrintF130(PrintTarget &target, const TPodatkowy &record, bool upperCase, bool printDate)
{
    return RenderLayout(target, LayoutOf(PrintForm::F130), taxFields(record, printDate), upperCase);
}

PageReport PrintK471(PrintTarget &target, const TPodatkowy &record, bool upperCase, bool printDate)
{
    return RenderLayout(target, LayoutOf(PrintForm::K471), taxFields(record, printDate), upperCase);
}

// The ZUS reader has no date field, so the date option has no effect here.
PageReport PrintF101(PrintTarget &target, const TZUS &record, bool upperCase, bool /*printDate*/)
{
    // No callback is passed, so nothing but the layout's fields is drawn.
    return RenderLayout(target, LayoutOf(PrintForm::F101), zusFields(record), upperCase);
}
