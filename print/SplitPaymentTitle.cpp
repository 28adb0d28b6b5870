/*
 * Fits the tags of a split-payment message into a layout's title lines and writes them into every
 * copy. The drawing code first selects the narrowed font. It then takes the first title item's
 * width and lets SplitPaymentTitleLines pack the tags, with a fit test measured in that font. Line
 * i of the result goes to the i-th title item, at each copy's shift.
 */
#include "SplitPaymentTitle.h"

#include "SplitPayment.h"
#include "UpperCase.h"

#include <algorithm>

namespace {

constexpr int TitlePoints = 10;

const QString CutNote = QStringLiteral("(niepełny, cały w pliku do banku)");

// The items keep the layout's order, which decides which line lands in which title row.
QList<LayoutItem> titleItems(const FormLayout &layout)
{
    QList<LayoutItem> items;
    std::copy_if(layout.items.cbegin(), layout.items.cend(), std::back_inserter(items), [](const LayoutItem &item) {
        return item.field == Field::Title1 || item.field == Field::Title2;
    });
    return items;
}

}

QStringList SplitPaymentTitleLines(const QStringList &tags, int lineCount,
                                   const std::function<bool(const QString &line)> &fits)
{
    QStringList packed;
    for (const QString &tag : tags) {
        // Greedy packing: a tag joins the previous line when the joined text fits, otherwise it
        // starts a new line. Tags are joined with no separator.
        if (!packed.isEmpty() && fits(packed.last() + tag))
            packed.last() += tag;
        else
            packed << tag;
    }
    if (packed.size() <= lineCount && std::all_of(packed.cbegin(), packed.cend(), fits))
        return packed;

    // The last line says that the message is cut; the lines before it keep their whole tags,
    // in order, up to the first line that does not fit.
    QStringList lines;
    bool cut = false;
    // Three title lines with packed lines A, B (too wide) and C give A, an empty line and the
    // note. Once a line fails, later ones stay empty, so no tag is printed out of order.
    for (int line = 0; line < lineCount - 1; ++line) {
        cut = cut || line >= packed.size() || !fits(packed.at(line));
        lines << (cut ? QString() : packed.at(line));
    }
    lines << CutNote;
    return lines;
}

void DrawSplitPaymentTitle(TPrn &prn, const FormLayout &layout, const CopyPlacement &copies, const TZwykly &record,
                           bool upperCase)
{
    const QList<LayoutItem> items = titleItems(layout);
    // A layout with no title items gets nothing, not even the narrowed font.
    if (items.isEmpty())
        return;
    QStringList tags = SplitPaymentTags(SplitPaymentOf(record));
    if (upperCase && items.first().upperCase)
        for (QString &tag : tags)
            tag = UpperCp1250(tag);
    prn.SetCondensedFontSize(TitlePoints);
    const LayoutItem &first = items.first();
    // Every title line is measured against the first item's width, its boxes times their pitch.
    const int width = prn.MmToX(float(first.boxes * PitchMm(first.pitch)));
    const QStringList lines = SplitPaymentTitleLines(
        tags, int(items.size()), [&prn, width](const QString &line) { return prn.TextWidth(line) <= width; });
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QPoint at = copies.origin + QPoint(prn.MmToX(items.at(i).xMm), prn.MmToY(items.at(i).yMm));
        for (const QPoint &shift : copies.shifts)
            prn.TextAt(at.x() + shift.x(), at.y() + shift.y(), lines.value(i));
    }
}
