/*
 * Puts print jobs onto a QPrinter, either one it borrows or one it owns, such as the A4 printer
 * that MakePdfPrinter makes. A single painter spans the run. prepareJob sets the title and
 * orientation and reads the geometry, and beginJob starts the painter or adds a page. In
 * JobPerPage mode endJob ends the painter after each page; in OneDocument mode it leaves the
 * painter open. finishRun ends whatever is still open. The canvas wraps the painter and is always
 * dropped before the painter ends.
 */
#include "PrinterTarget.h"

#include <QPageSize>
#include <QPrinter>

namespace {

constexpr int PdfResolution = 600;

}

PrinterTarget::PrinterTarget(QPrinter &printer, const QString &printerName, Mode mode)
    : printer_(printer), printerName_(printerName), mode_(mode)
{
}

PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer, const QString &printerName, Mode mode)
    : owned_(std::move(printer)), printer_(*owned_), printerName_(printerName), mode_(mode)
{
}

PrinterTarget::~PrinterTarget()
{
    // The canvas refers to the painter, so it goes first.
    canvas_.reset();
    if (painter_.isActive())
        painter_.end();
}

PageGeometry PrinterTarget::prepareJob(const QString &title, QPageLayout::Orientation orientation)
{
    // A document already being written keeps the title of its first page.
    if (!painter_.isActive())
        printer_.setDocName(title);
    if (printer_.pageLayout().orientation() != orientation)
        printer_.setPageOrientation(orientation);
    PageGeometry geometry;
    geometry.dpiX = printer_.logicalDpiX();
    geometry.dpiY = printer_.logicalDpiY();
    const QRect paper = printer_.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer_.pageRect(QPrinter::DevicePixel).toRect();
    // Both rectangles are in device pixels: a sheet at 0,0 with a printable area at 100,120 gives
    // an offset of 100,120.
    geometry.printingOffset = printable.topLeft() - paper.topLeft();
    geometry.printableSize = printable.size();
    return geometry;
}

PageCanvas &PrinterTarget::beginJob()
{
    // An active painter means the document is still open from an earlier page, so a page is added
    // instead of starting again.
    if (painter_.isActive()) {
        if (!printer_.newPage())
            throw PrintError(failureText());
    } else if (!painter_.begin(&printer_)) {
        throw PrintError(failureText());
    }
    canvas_.emplace(painter_);
    return *canvas_;
}

bool PrinterTarget::endJob()
{
    canvas_.reset();
    // The painter stays open across pages; finishRun ends it once.
    if (mode_ == Mode::OneDocument)
        return true;
    const bool ended = painter_.end();
    // Success needs both a clean end and a printer state without an error.
    return ended && printer_.printerState() != QPrinter::Error;
}

bool PrinterTarget::finishRun()
{
    canvas_.reset();
    if (!painter_.isActive())
        return true;
    const bool ended = painter_.end();
    return ended && printer_.printerState() != QPrinter::Error;
}

QString PrinterTarget::failureText() const
{
    // For PDF output the message names the file; otherwise it names the printer entry.
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("Nie można zapisać wydruku do pliku „%1”.").arg(printer_.outputFileName());
    return QStringLiteral("Nie można rozpocząć wydruku na drukarce „%1”.").arg(printerName_);
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString &fileName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    // A fixed 600 dpi with full-page mode puts the canvas origin at the corner of the A4 sheet.
    printer->setResolution(PdfResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(true);
    return printer;
}
