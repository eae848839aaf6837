#pragma once
// TViewerForm: the viewer's main window. It keeps the editor's window and
// commands but hides every editing control, keeps its settings in
// Viewer.INI, has a language menu and starts neither the news nor the
// automatic update check.
#include "app/Main.h"

#include <QtGui/QImage>

class TViewerForm : public TForm1 {
    Q_OBJECT
public:
    explicit TViewerForm(QWidget* parent = nullptr);

    QMenu* miSprache = nullptr;
    QAction* miDeutsch = nullptr;
    QAction* miEnglish = nullptr;
    // The about box's picture.
    QImage Image1;

    void FormCreate() override;
    void FormShow() override;
    void DialogeAnbinden() override;
    void FormClose() override;
    // The viewer has no keyboard commands.
    void FormKeyDown(int, Qt::KeyboardModifiers) override {}
    void StandardBtnClick(QToolButton* Sender) override;
    void Drucken1Click() override;
    void Info1Click() override;
    void InternetUpdate1Click() override;
    void miDeutschClick();
    void miEnglishClick();
    void setzeTitelzeile() override;
    void setzeSprache() override;
    void initLib() override {}
    void UpdateCheck() override {}
    bool StartlayoutOeffnen(const QString& FileName) override;

private:
    void ObjektbaumZeigen();
    void VerbergeBearbeitung();
    void Sprachwechsel(uint8_t sprache);
};
