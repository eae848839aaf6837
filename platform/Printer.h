#pragma once
// The program's one printer, and a document printed on it. A printer that
// writes a PDF file never writes the file in place: the pages go into
// memory, and only a complete document is handed to the safe writer, which
// puts it in the file's place. The temporary folder takes no part: the
// printer's own writes there could fail unseen.
#include "platform/Exceptions.h"

#include <QtCore/QString>
#include <memory>

class QByteArray;
class QPrinter;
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
// True when the bytes are a whole PDF file as the printer writes one: the
// trailer at the end, and every object where the cross-reference table
// says it begins.
bool PdfVollstaendig(const QByteArray& pdf);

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
    // EPrinterError, or EFCreateError naming the file and the cause; a
    // failed PDF leaves the file as it was.
    void End();

private:
    QPrinter& FPrinter;
    QString FName;    // the printer as the user knows it
    QString FTarget;  // the PDF file the user chose; empty on a real printer
    int FSpeicher = -1;  // the file in memory the printer writes the PDF into
    std::unique_ptr<TCanvas> FCanvas;

    QString PdfFehler(qint64 laenge) const;
};
