/*
 * Builds the loading window, a 200 by 15 tool window that stays on top, has a title bar and holds
 * only a progress bar from 0 to 100 with no text. While the window exists it is the LadenAnzeigen
 * callback. Its destructor clears that callback, and clears Laden_Dlg when Laden_Dlg points to it.
 */
#include "board/Dlg_Laden.h"

#include "board/platine.h"
#include "foundation/Sprachen.h"

#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

TLaden_Dlg::TLaden_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Laden_Dlg"));
    setWindowTitle(QStringLiteral("Laden..."));
    QFont f(QStringLiteral("Segoe UI"));
    setFont(f);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Gauge1);
    setFixedSize(200, 15);
    FormCreate();
    // The board reader reports through this while the window exists.
    LadenAnzeigen = [this](const QString& caption, int percent) { Anzeigen(caption, percent); };
}

TLaden_Dlg::~TLaden_Dlg()
{
    LadenAnzeigen = nullptr;
    if (Laden_Dlg == this)
        Laden_Dlg = nullptr;
}

void TLaden_Dlg::FormCreate()
{
    // Index 1 gives the English title; any other index keeps the title set in the constructor.
    if (LanguageIndex == 1)
        setWindowTitle(QStringLiteral("Loading..."));
}

void TLaden_Dlg::Anzeigen(const QString& caption, int percent)
{
    setWindowTitle(caption);
    Gauge1->setValue(percent);
    // repaint draws at once instead of waiting for the event loop, so the bar moves even while the
    // caller keeps that loop busy; a hidden window is left unpainted.
    if (isVisible())
        repaint();
}
