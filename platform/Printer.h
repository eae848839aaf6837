#pragma once
// The program's one printer, and a document printed on it. A printer that
// writes a PDF file never writes the file in place: the pages go into a
// temporary file, which the safe writer puts in the file's place at the end.
#include "platform/Exceptions.h"

#include <QtCore/QString>
#include <memory>

class QPrinter;
class QTemporaryFile;
class TCanvas;

// The printer every print goes to: the default installed printer, or a PDF
// file in the documents folder when there is none.
QPrinter& Printer();
// From now on the printer writes the PDF file fileName.
void PrintToPdf(const QString& fileName);
// True while the printer writes a PDF file whose name nobody has chosen yet.
bool PdfNameOpen();
// The PDF file the printer writes; empty on a real printer.
QString PdfFileName();
// The name the user knows the printer by; a PDF printer names its file.
QString PrinterName();
// The default printer again.
void ResetPrinter();

// The printer would not start a document or a page; the message is the
// printer's name.
class EPrinterError : public Exception {
    using Exception::Exception;
};

class TPrinterDocument {
public:
    // Starts the document; throws EPrinterError when the printer cannot be opened.
    explicit TPrinterDocument(QPrinter& printer);
    ~TPrinterDocument();
    TPrinterDocument(const TPrinterDocument&) = delete;
    TPrinterDocument& operator=(const TPrinterDocument&) = delete;

    // Device units are printer pixels from the printable area's top-left corner.
    TCanvas& Canvas() { return *FCanvas; }
    // A new page in the printer's page orientation of now; throws EPrinterError.
    void NewPage();
    // Ends the document; a PDF file then takes its place. Throws
    // EPrinterError, or EFCreateError naming the file and the cause.
    void End();

private:
    QPrinter& FPrinter;
    QString FTarget;  // the PDF file the user chose; empty on a real printer
    std::unique_ptr<QTemporaryFile> FTemp;
    std::unique_ptr<TCanvas> FCanvas;
};
