/*
 * Converts millimetre distances to device units using a separate dpi for each axis, and writes
 * case-adjusted text, frames and images onto a PageCanvas. It also keeps the union of everything
 * inked so far. The dpi values and the canvas must be set before any conversion or writing. The
 * case mode is applied both when measuring and when writing, so TextWidth matches what TextAt
 * draws.
 */
#include "TPrn.h"

#include "PageCanvas.h"
#include "UpperCase.h"

#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;

// For example, 300 dpi and 10 mm give 3000 / 25.4 = 118.11, which becomes 118.
int deviceUnits(int dpi, float mm)
{
    // The quotient is taken to single precision first, and the default rounding
    // mode then sends ties to the even integer.
    const float units = float(double(dpi) * double(mm) / MmPerInch);
    return int(std::lrint(units));
}

}

double PitchMm(BoxPitch pitch)
{
    switch (pitch) {
    case BoxPitch::Mm5: return 5.0;
    case BoxPitch::Mm58by11: return 58.0 / 11.0;
    case BoxPitch::Mm63by13: return 63.0 / 13.0;
    }
    // Reached only for a value outside the enum, which is then treated as Mm5.
    return 5.0;
}

int TPrn::MmToX(float mm) const
{
    return deviceUnits(dpiX_, mm);
}

int TPrn::MmToY(float mm) const
{
    return deviceUnits(dpiY_, mm);
}

QString TPrn::ApplyCase(const QString &text) const
{
    switch (caseMode_) {
    case AsIs:
        return text;
    case Upper:
        return UpperCp1250(text);
    case Lower: {
        // One character for one, like the upper-casing.
        QString lower = text;
        for (QChar &c : lower)
            c = c.toLower();
        return lower;
    }
    }
    return text;
}

void TPrn::SetFontSize(int points)
{
    canvas_->selectFont(points);
}

void TPrn::SetCondensedFontSize(int points)
{
    canvas_->selectCondensedFont(points);
}

int TPrn::TextWidth(const QString &text) const
{
    return canvas_->textWidth(ApplyCase(text));
}

int TPrn::LineHeight() const
{
    return canvas_->lineHeight();
}

void TPrn::TextAt(int x, int y, const QString &text)
{
    write(x, y, ApplyCase(text));
}

void TPrn::TextLinesAt(int x, int y, const QStringList &lines)
{
    // The line height is read once and line i is placed at y + i * height; with a height of 40,
    // the third line lands at y + 80.
    const int height = canvas_->lineHeight();
    for (qsizetype i = 0; i < lines.size(); ++i)
        write(x, y + int(i) * height, ApplyCase(lines.at(i)));
}

void TPrn::TextInBoxes(int x, int y, const QString &text, BoxPitch pitch)
{
    const QString shown = ApplyCase(text);
    // For example, with Mm58by11 at 300 dpi, box 3 sits 15.818 mm from the first box, which is
    // 186.83 units and rounds to 187.
    const double pitchMm = PitchMm(pitch);
    // Every offset is taken from the first box, so rounding never accumulates.
    for (qsizetype i = 0; i < shown.size(); ++i)
        write(x + MmToX(float(double(i) * pitchMm)), y, QString(shown.at(i)));
}

void TPrn::FrameRect(const QRect &rect)
{
    canvas_->drawRect(rect);
    // Uniting a null QRect with a rectangle yields that rectangle, so the first item drawn sets
    // the bounds.
    inkBounds_ = inkBounds_.united(rect);
}

void TPrn::ImageIn(const QRect &rect, const QImage &image)
{
    canvas_->drawImage(rect, image);
    inkBounds_ = inkBounds_.united(rect);
}

void TPrn::GuideRect(const QRect &rect)
{
    canvas_->drawGuide(rect);
}

void TPrn::write(int x, int y, const QString &text)
{
    // Empty text is neither drawn nor counted, so a blank field never extends InkBounds.
    if (text.isEmpty())
        return;
    canvas_->drawText(x, y, text);
    inkBounds_ = inkBounds_.united(QRect(x, y, canvas_->textWidth(text), canvas_->lineHeight()));
}
