/*
 * Provides a tool window holding one scroll box with one board, the preview of a file. Zeige
 * replaces that board on each call with a fresh one from NeuePlatine, reads the file into it or
 * into its layout layer, then shows and fits it. Neben places the window beside another one and
 * fits again. The global BoardVorschau is cleared when this window is destroyed.
 */
#include "board/DLG_Board_Vorschau.h"

#include "board/Dlg_Laden.h"
#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/SBEx.h"
#include "objects/Filer.h"
#include "platform/Streams.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QVBoxLayout>

namespace {
// This is the client size as designed; Neben adds the frame margins to it.
const QSize EntwurfsGroesse(780, 487);
}

TBoardVorschau::TBoardVorschau(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("BoardVorschau"));
    setWindowTitle(QStringLiteral("BoardVorschau"));
    VPlatineScrollbox = new TScrollBoxEx(this);
    VPlatineScrollbox->setObjectName(QStringLiteral("VPlatineScrollbox"));
    VPlatineScrollbox->setFrameShape(QFrame::NoFrame);
    QPalette farben = VPlatineScrollbox->palette();
    farben.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
    VPlatineScrollbox->setPalette(farben);
    VPlatineScrollbox->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VPlatineScrollbox);
    resize(EntwurfsGroesse);
    FormCreate();
}

TBoardVorschau::~TBoardVorschau()
{
    FormDestroy();
    // The global is cleared only while it still points at this window.
    if (BoardVorschau == this)
        BoardVorschau = nullptr;
}

void TBoardVorschau::FormCreate()
{
    move(40, 40);
    NeuePlatine()->show();
}

void TBoardVorschau::FormDestroy()
{
    delete Platine;
    Platine = nullptr;
}

TPlatine* TBoardVorschau::NeuePlatine()
{
    // The previous board is deleted with it, so Platine never points at a deleted board.
    delete Platine;
    Platine = new TPlatine(VPlatineScrollbox->Content());
    Platine->move(0, 0);
    return Platine;
}

void TBoardVorschau::Neben(const QWidget& fenster)
{
    const QRect rahmen = fenster.frameGeometry();
    // move() places the frame, resize() the client area inside it.
    const QMargins m = FrameMargins(*this);
    const QSize rand(m.left() + m.right(), m.top() + m.bottom());
    const QRect platz = BesideInWorkArea(rahmen, EntwurfsGroesse + rand, WorkAreaAt(rahmen.center()));
    move(platz.topLeft());
    resize(platz.size() - rand);
    if (Platine)
        Platine->ZoomAll();
}

bool TBoardVorschau::Zeige(const QString& fileName, bool layoutModus)
{
    // A missing or non-regular file returns false and leaves both the shown board and the window
    // as they are.
    if (!QFileInfo(fileName).isFile())
        return false;
    TPlatine* board = NeuePlatine();
    bool gezeigt = false;
    try {
        const auto stream = DateiLesen(fileName);
        TReader reader(*stream);
        if (Laden_Dlg)
            Laden_Dlg->show();
        if (layoutModus) {
            // Layout files fill only the layer, and its size and origins are copied so that the
            // owner's fit and grid match it.
            board->aBoard->ReadFromStream(reader, true);
            board->Breite = board->aBoard->Breite;
            board->Hoehe = board->aBoard->Hoehe;
            board->RasterOffset = board->aBoard->RasterOffset;
            board->LochUrsprung = board->aBoard->LochUrsprung;
            board->MMUrsprung = board->aBoard->MMUrsprung;
        } else {
            board->ReadFromStream(reader, true);
        }
        // Read and deselected while hidden: a shown board would ask for a
        // repaint of every object on the way.
        board->AllesMarkieren(false);
        board->show();
        board->ZoomAll();
        board->Neuzeichnen();
        if (!isVisible())
            show();
        setWindowTitle(QFileInfo(fileName).fileName());
        gezeigt = true;
    } catch (...) {
        // A file the preview cannot read only shows nothing.
        hide();
    }
    // The load dialog is hidden on success and failure alike.
    if (Laden_Dlg)
        Laden_Dlg->hide();
    return gezeigt;
}
