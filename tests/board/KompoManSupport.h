#pragma once
// The object assistant's grid as the user works it: clicks on a row's value
// cell, typing into it (the first key opens its editor) and Enter.
#include "board/DLG_KompoMan.h"
#include "board/platine.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

namespace kompoman {

inline QString Text(TKompoManDlg& d, int zeile, int spalte = 1)
{
    const QTableWidgetItem* item = d.ParamGrid->item(zeile, spalte);
    return item ? item->text() : QStringLiteral("<none>");
}

inline QPoint Zelle(TKompoManDlg& d, int zeile)
{
    return d.ParamGrid->visualRect(d.ParamGrid->model()->index(zeile, 1)).center();
}

inline void KlickeZeile(TKompoManDlg& d, int zeile)
{
    QTest::mouseClick(d.ParamGrid->viewport(), Qt::LeftButton, {}, Zelle(d, zeile));
}

// The platform's double click: a click, then the double click.
inline void DoppelklickeZeile(TKompoManDlg& d, int zeile)
{
    KlickeZeile(d, zeile);
    QTest::mouseDClick(d.ParamGrid->viewport(), Qt::LeftButton, {}, Zelle(d, zeile));
}

// The cell's editor while it is open, else the grid.
inline QWidget* Tastenziel(TKompoManDlg& d)
{
    // Closed editors linger hidden until they are deleted.
    for (QLineEdit* editor : d.ParamGrid->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return d.ParamGrid;
}

inline void Tippe(TKompoManDlg& d, const QString& text)
{
    for (QChar c : text)
        QTest::keyClicks(Tastenziel(d), QString(c));
}

// The editor hands its text over once the key is through: a posted call.
inline void Enter(TKompoManDlg& d)
{
    QTest::keyClick(Tastenziel(d), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Typed into a row's value cell and taken with Enter.
inline void Eingeben(TKompoManDlg& d, int zeile, const QString& text)
{
    KlickeZeile(d, zeile);
    Tippe(d, text);
    Enter(d);
}

// What the preview shows, drawn afresh.
inline QImage Bild(TKompoManDlg& d) { return d.Vorschau->grab().toImage(); }

} // namespace kompoman
