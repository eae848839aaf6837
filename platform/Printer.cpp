#include "platform/Printer.h"

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace {

// Fine enough for true-size prints, small enough for a page in memory.
constexpr int PdfResolution = 300;

std::unique_ptr<QPrinter>& thePrinter()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// A chosen name holds for the session, until the printer is reset.
bool& pdfNameChosen()
{
    static bool chosen = false;
    return chosen;
}

std::unique_ptr<QPrinter> defaultPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QStringList names = seams().PrinterNames();
    if (!names.isEmpty()) {
        const QString standard = QPrinterInfo::defaultPrinterName();
        printer->setPrinterName(names.contains(standard) ? standard : names.front());
        return printer;
    }
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(PdfResolution);
    printer->setOutputFileName(QDir(KnownFolderPath(KnownFolder::Documents)).filePath(QStringLiteral("Perfwright.pdf")));
    return printer;
}

bool isPdf(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

} // namespace

QPrinter& Printer()
{
    if (!thePrinter())
        thePrinter() = defaultPrinter();
    return *thePrinter();
}

void PrintToPdf(const QString& fileName)
{
    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(PdfResolution);
    printer.setOutputFileName(fileName);
    pdfNameChosen() = true;
}

bool PdfNameOpen() { return isPdf(Printer()) && !pdfNameChosen(); }

QString PdfFileName()
{
    const QPrinter& printer = Printer();
    return isPdf(printer) ? printer.outputFileName() : QString();
}

QString PrinterName()
{
    const QPrinter& printer = Printer();
    if (isPdf(printer))
        return QStringLiteral("PDF: ") + QFileInfo(printer.outputFileName()).fileName();
    return printer.printerName();
}

void ResetPrinter()
{
    thePrinter().reset();
    pdfNameChosen() = false;
}

// ---- One document -------------------------------------------------------------

TPrinterDocument::TPrinterDocument(QPrinter& printer) : FPrinter(printer)
{
    if (isPdf(printer)) {
        FTarget = printer.outputFileName();
        FTemp = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("PerfwrightXXXXXX.pdf")));
        if (!FTemp->open())
            throw EFCreateError(FileWriteErrorText(FTarget, FTemp->errorString()));
        FTemp->close();
        printer.setOutputFileName(FTemp->fileName());
    }
    try {
        FCanvas = std::make_unique<TCanvas>(&printer, cdPrinter);
    } catch (const Exception&) {
        if (!FTarget.isEmpty())
            printer.setOutputFileName(FTarget);
        throw EPrinterError(PrinterName());
    }
}

TPrinterDocument::~TPrinterDocument()
{
    FCanvas.reset();
    if (!FTarget.isEmpty())
        FPrinter.setOutputFileName(FTarget);
}

void TPrinterDocument::NewPage()
{
    if (!FPrinter.newPage())
        throw EPrinterError(PrinterName());
}

void TPrinterDocument::End()
{
    if (!FCanvas->Painter().end())
        throw EPrinterError(PrinterName());
    if (FTarget.isEmpty())
        return;
    FPrinter.setOutputFileName(FTarget);
    if (!FTemp->open())
        throw EFCreateError(FileWriteErrorText(FTarget, FTemp->errorString()));
    SaveFileSafely(FTarget, FTemp->readAll());
}
