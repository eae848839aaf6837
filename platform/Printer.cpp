/*
 * Keeps the program's single QPrinter and prints documents on it. Printer() creates the QPrinter
 * on first use, from the installed printers or, when there are none, as a PDF writer in the
 * documents folder. For a PDF target, TPrinterDocument points the printer at an anonymous
 * in-memory file through its /proc/self/fd path and lets the canvas paint into it. On End it reads
 * the bytes back and checks with PdfVollstaendig that the trailer and every cross-reference entry
 * are intact; only then does SaveFileSafely get them. The printer's file name is set back to the
 * chosen target on every path out. ResetPrinter drops the printer and the chosen-name flag
 * together, so the next Printer() call builds a fresh default.
 */
#include "platform/Printer.h"

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fine enough for true-size prints, small enough for a page in memory.
constexpr int PdfResolution = 300;

// A function-local static, so the printer exists only once Printer() asks for it and lives until
// exit or ResetPrinter.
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

// Takes the system default printer when it is among the names seams() reports, else the first of
// them. With an empty list it falls back to a PDF at PdfResolution in the documents folder.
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

// The message for an errno value, decoded in the locale's encoding, as strerror returns it.
QString Systemtext(int fehler) { return QString::fromLocal8Bit(std::strerror(fehler)); }

// Reads a PDF from its end: the lines before `pos`, one by one.
class Zeilenleser {
public:
    Zeilenleser(const QByteArray& pdf, qsizetype pos) : Pdf(pdf), Pos(pos) {}
    // Skips any run of CR and LF first, then takes bytes up to the next CR or LF, so a blank line
    // is never returned. At the end of the data the result is empty, and it stays empty on every
    // later call. Example: at "\r\n12345\r\n" it returns "12345" and stops on the CR after it.
    QByteArray Naechste()
    {
        while (Pos < Pdf.size() && (Pdf[Pos] == '\n' || Pdf[Pos] == '\r'))
            ++Pos;
        const qsizetype anfang = Pos;
        while (Pos < Pdf.size() && Pdf[Pos] != '\n' && Pdf[Pos] != '\r')
            ++Pos;
        return Pdf.mid(anfang, Pos - anfang).trimmed();
    }

private:
    const QByteArray& Pdf;
    qsizetype Pos;
};

// Whether an entry of the cross-reference table points at its object.
bool ObjektDa(const QByteArray& pdf, qsizetype tabelle, qint64 nummer, const QByteArray& eintrag)
{
    // An entry is a 10-digit offset, a 5-digit generation and the keyword n or f. For example,
    // "0000000015 00000 n" for object 1 requires "1 0 obj" to start at byte 15.
    const QList<QByteArray> teile = eintrag.split(' ');
    if (teile.size() < 3 || teile[0].size() != 10 || teile[1].size() != 5)
        return false;
    // A free entry points at no object, so there is nothing to check.
    if (teile[2] == "f")
        return true;
    bool ok1 = false, ok2 = false;
    const qint64 pos = teile[0].toLongLong(&ok1);
    const int generation = teile[1].toInt(&ok2);
    const QByteArray kopf = QByteArray::number(nummer) + ' ' + QByteArray::number(generation) + " obj";
    // The offset must fall before the table itself, and the bytes there must be exactly this
    // object's header.
    return ok1 && ok2 && teile[2] == "n" && pos >= 0 && pos < tabelle && pdf.mid(pos, kopf.size()) == kopf;
}

} // namespace

// Starts from the last startxref: the number on the line after it is the table's offset, where the
// xref keyword must stand. Each section heading "first count" must be followed by exactly count
// entries, all accepted by ObjektDa, until the trailer line. Running out of data yields an empty
// heading, which fails the number check and ends the walk.
bool PdfVollstaendig(const QByteArray& pdf)
{
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool ok = false;
    const qint64 tabelle = Zeilenleser(pdf, start + 9).Naechste().toLongLong(&ok);
    // The table can neither start at 0, where the header is, nor at or after startxref.
    if (!ok || tabelle <= 0 || tabelle >= start)
        return false;
    Zeilenleser zeilen(pdf, tabelle);
    if (zeilen.Naechste() != "xref")
        return false;
    // Sections of "first count" and their entries, up to the trailer.
    for (QByteArray kopf = zeilen.Naechste(); !kopf.startsWith("trailer"); kopf = zeilen.Naechste()) {
        const QList<QByteArray> teile = kopf.split(' ');
        bool ok1 = false, ok2 = false;
        const qint64 erste = teile.size() == 2 ? teile[0].toLongLong(&ok1) : 0;
        const qint64 anzahl = teile.size() == 2 ? teile[1].toLongLong(&ok2) : 0;
        // A count above a twentieth of the file cannot fit, because each entry takes at least 20
        // bytes. Rejecting it keeps a corrupt count from driving a long loop.
        if (!ok1 || !ok2 || erste < 0 || anzahl < 0 || anzahl > pdf.size() / 20)
            return false;
        for (qint64 i = 0; i < anzahl; ++i)
            if (!ObjektDa(pdf, qsizetype(tabelle), erste + i, zeilen.Naechste()))
                return false;
    }
    return true;
}

// Every caller shares this one printer, so settings such as PrintToPdf hold for all later prints.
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

// Both are reset together, so a fresh default PDF printer again counts as having no chosen name.
void ResetPrinter()
{
    thePrinter().reset();
    pdfNameChosen() = false;
}

// ---- One document -------------------------------------------------------------

TPrinterDocument::TPrinterDocument(QPrinter& printer) : FPrinter(printer), FName(PrinterName())
{
    // The user's file stays untouched, and its name is kept in FTarget. MFD_CLOEXEC keeps the
    // descriptor out of programs this process executes.
    if (isPdf(printer)) {
        FTarget = printer.outputFileName();
        FSpeicher = ::memfd_create("Perfwright.pdf", MFD_CLOEXEC);
        if (FSpeicher < 0)
            throw EFCreateError(FileWriteErrorText(FTarget, Systemtext(errno)));
        // The printer opens the file by name, as it opens any PDF file.
        printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(FSpeicher));
    }
    // A throwing constructor gets no destructor call, so here the printer gets its real file name
    // back and the memory file is closed before EPrinterError is thrown.
    try {
        FCanvas = std::make_unique<TCanvas>(&printer, cdPrinter);
    } catch (const Exception&) {
        if (!FTarget.isEmpty())
            printer.setOutputFileName(FTarget);
        if (FSpeicher >= 0)
            ::close(FSpeicher);
        throw EPrinterError(FName);
    }
}

TPrinterDocument::~TPrinterDocument()
{
    // The canvas is released first, while the printer still points at the memory file.
    FCanvas.reset();
    if (!FTarget.isEmpty())
        FPrinter.setOutputFileName(FTarget);
    if (FSpeicher >= 0)
        ::close(FSpeicher);
}

void TPrinterDocument::NewPage()
{
    if (!FPrinter.newPage())
        throw EPrinterError(FName);
}

void TPrinterDocument::End()
{
    // A false result means the printer failed, and no PDF is read back.
    if (!FCanvas->Painter().end())
        throw EPrinterError(FName);
    if (FTarget.isEmpty())
        return;
    // The name is restored before anything below can throw, so the printer names the user's file
    // again whatever happens next.
    FPrinter.setOutputFileName(FTarget);
    struct stat st {};
    if (::fstat(FSpeicher, &st) != 0)
        throw EFCreateError(FileWriteErrorText(FTarget, Systemtext(errno)));
    QByteArray pdf(qsizetype(st.st_size), Qt::Uninitialized);
    // A single pread may return fewer bytes than asked, hence the loop. A zero return before the
    // full size is reached is reported as EIO.
    for (qsizetype gelesen = 0; gelesen < pdf.size();) {
        const ssize_t n = ::pread(FSpeicher, pdf.data() + gelesen, size_t(pdf.size() - gelesen), gelesen);
        if (n <= 0)
            throw EFCreateError(FileWriteErrorText(FTarget, Systemtext(n < 0 ? errno : EIO)));
        gelesen += n;
    }
    // An incomplete PDF is never saved, so the target keeps its old contents. PdfFehler asks the
    // system for the cause.
    if (!PdfVollstaendig(pdf))
        throw EFCreateError(FileWriteErrorText(FTarget, PdfFehler(pdf.size())));
    SaveFileSafely(FTarget, pdf);
}

// The printer does not tell why its writes failed; the system tells again
// when asked to write one more byte where they ended.
QString TPrinterDocument::PdfFehler(qint64 laenge) const
{
    // Writing one byte at the document's end meets the failed write's condition again. If the
    // write succeeds after all, EIO is reported.
    if (::pwrite(FSpeicher, "\n", 1, laenge) < 0)
        return Systemtext(errno);
    return Systemtext(EIO);
}
