#pragma once
// Drives an object's property dialog under the offscreen platform: the
// rows are read and edited inside the dialog's own loop, then OK or Cancel
// is clicked.
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Translator.h"
#include "objects/Bauteil.h"

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>
#include <gtest/gtest.h>

// Typing into a row as the user does: all of its text replaced.
inline void TippeInZeile(TProp* zeile, const QString& text)
{
    ASSERT_TRUE(zeile);
    QLineEdit* edit = nullptr;
    if (auto* e = qobject_cast<TEditPropEditor*>(zeile->Editor.data()))
        edit = e->Edit;
    else if (auto* l = qobject_cast<TLaengenmassEditor*>(zeile->Editor.data()))
        edit = l->Edit;
    ASSERT_TRUE(edit) << zeile->Name.toStdString();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class TPropDialogRun {
public:
    TPropDialogRun()
    {
        InitTranslator();
        InitLengthUnits();
        Default_Dlg = &Dlg;
    }
    ~TPropDialogRun() { Default_Dlg = nullptr; }
    TPropDialogRun(const TPropDialogRun&) = delete;
    TPropDialogRun& operator=(const TPropDialogRun&) = delete;

    // Types text into a text or length row; a length row first switches to
    // the unit with this index.
    void Text(const QString& row, const QString& text, int unit = -1)
    {
        TProp* p = Dlg.PropScrollBox->PropByName(row);
        ASSERT_TRUE(p) << row.toStdString();
        QLineEdit* edit = nullptr;
        if (auto* e = qobject_cast<TEditPropEditor*>(p->Editor.data()))
            edit = e->Edit;
        else if (auto* l = qobject_cast<TLaengenmassEditor*>(p->Editor.data())) {
            if (unit >= 0)
                l->Combo->setCurrentIndex(unit);
            edit = l->Edit;
        }
        ASSERT_TRUE(edit) << row.toStdString();
        edit->setText(text);
    }

    // Shows the object's dialog; edit runs while it is open.
    bool Run(TBauteil& b, const std::function<void()>& edit = [] {}, bool ok = true)
    {
        Arm(edit, ok);
        return b.DoEigenschaftenDlg();
    }

    // The next showing of the dialog, however it is opened, records its
    // rows, runs edit and closes with OK or Cancel.
    void Arm(const std::function<void()>& edit = [] {}, bool ok = true)
    {
        QTimer::singleShot(0, &Dlg, [this, edit, ok] {
            ++Shown;
            Rows.clear();
            Names.clear();
            for (int i = 0; i < Dlg.PropScrollBox->PropList.Count(); ++i) {
                const TProp* row = Dlg.PropScrollBox->PropList[i];
                Rows << (row->Name.isEmpty() ? row->Editor->PropPanel->Caption() : row->Name);
                Names << row->Name;
            }
            Caption = Dlg.windowTitle();
            if (edit)
                edit();
            QTest::mouseClick(ok ? Dlg.OKBtn : Dlg.CancelBtn, Qt::LeftButton);
        });
    }

    // The n-th row of that name (names repeat under different captions).
    TProp* Row(const QString& name, int n = 0) const
    {
        for (int i = 0; i < Dlg.PropScrollBox->PropList.Count(); ++i)
            if (Dlg.PropScrollBox->PropList[i]->Name == name && n-- == 0)
                return Dlg.PropScrollBox->PropList[i];
        return nullptr;
    }

    TDefault_Dlg Dlg;
    QStringList Rows;   // row names (captions by their text) as shown
    QStringList Names;  // row names as given, empty for captions
    QString Caption;
    int Shown = 0;
};
