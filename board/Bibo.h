#pragma once
// TBibo: the strip that shows one library page. Its objects are the page's
// components, stacked one under the other, each scaled to the strip's width
// and named below. A left click copies an entry into the scratch stream for
// the main window to place; the right click asks for the library's menu.
// A page is a file holding one board block.
#include "board/platine.h"

#include <QtCore/QPointer>

class QAbstractScrollArea;
class TScrollBoxEx;

class TBibo : public TPlatine {
    Q_OBJECT
public:
    explicit TBibo(QWidget* aOwner = nullptr);

    QString LibFileName;
    TGruppe* SelectedBauteil = nullptr;

    void Paint() override;
    void ZeichnePlatine(TCanvas* aCanvas, bool DruckFlag) override;
    void setzeMasstab(TCanvas* aCanvas) override;
    // Adds the block's components to the page; two-pole leads come straight.
    void OnPaste(TStream& aStream) override;
    void OnDelete() override;
    // The strip keeps no undo.
    void Backup() override {}
    void BackupVorNeuemObjekt() override {}
    void SchrittAnhaengen(std::unique_ptr<TSchnappschuss>) override {}
    // Nor resize handles.
    void UpdateSizer() override {}
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;

    // Shows a page file, unchanged: what loading drops or numbers is no
    // change of the user's. A file that cannot be read leaves the strip
    // empty, unnamed and unchanged, and the error goes to the caller.
    void lade(const QString& FileName);
    // Writes the page to its file, safely; nothing without a file name.
    // EFCreateError names the file when it cannot be written.
    void speichern();
    // Lays the entries out; the total height in pixels.
    int berechneLibPositionen();
    // mx, my: pixels of the unscrolled strip. The entry hit, if any, is
    // selected alone and returned.
    TGruppe* SelectBauteil(int mx, int my);
    void ZeichneBauteil(TGruppe* Bt);
    void HoeheAnpassen();

    // Puts the strip into the view of a scroll box, whose bars then scroll it.
    void Einsetzen(TScrollBoxEx* box);
    // The entries in display order.
    std::vector<TGruppe*> Eintraege() const;
    // The band of an entry that a click selects, in pixels of the unscrolled strip.
    TRect Band(TGruppe& g);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Follows the width of the scroll box's view.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The entry's own mapping on the canvas.
    void EintragMasstab(TCanvas* aCanvas, const TGruppe& g);
    // W: the width of the view the strip lies in.
    int StreifenBreite() const;
    TGruppe* EintragBei(int mx, int my);
    // Deletes the top-level objects that are not groups.
    bool LoseLoeschen();
    void Leeren();
    QPointer<QWidget> Umfang;  // gives the scroll box its range
};
