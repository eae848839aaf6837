#pragma once
// The object tree: the current board's objects as a tree, groups with their
// members under them, the front-most first. Selecting entries selects the
// objects on the board; dragging selected entries onto another entry moves
// those objects behind it, into its group; arranging and grouping act on the
// list that holds the selected entry.
#include <QtCore/QPointer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QToolButton;
class TBauteil;
class TGruppe;
class TObjektliste;
class TPlatine;

// The tree view: multiple selection of siblings, drag and drop onto entries.
class TVTree : public QTreeWidget {
public:
    explicit TVTree(TObjektliste* owner);
    // Exactly these entries become the selection.
    void Markiere(const std::vector<QTreeWidgetItem*>& items);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A drag carries no data: a drop acts on the board's selection.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

private:
    TObjektliste* fOwner;
};

class TObjektliste : public QFrame {
    Q_OBJECT
public:
    explicit TObjektliste(QWidget* parent = nullptr);
    ~TObjektliste() override;

    QFrame* Panel1 = nullptr;
    QLabel* Caption = nullptr;
    QToolButton* HelpBtn = nullptr;
    QToolButton* CloseBtn = nullptr;
    TVTree* VTree = nullptr;
    // The main window's object menu; the tree's pop-up menu.
    QMenu* PopupMenu = nullptr;
    // Tree clicks select objects on the board; off while the tree is refilled.
    bool BauteilMarkieren = true;
    // The close button hid the window.
    std::function<void()> OnClose;

    TPlatine* Platine() const { return fPlatine; }
    void SetPlatine(TPlatine* aPlatine);
    void SetzeSprache();
    // The entry text of an object: a component's identifier in front, any
    // object but a group followed by its second status text.
    static QString Knotentext(TBauteil* b);
    // b's entry and those under it show b as it is now.
    void UpdateBauteil(TBauteil* b);
    void btBringToFront();
    void btSendToBack();
    void OnGruppieren(bool AlsBauteil);
    void OnGruppeAufheben();
    void FormCreate();
    void HelpBtnClick();
    void CloseBtnClick();
    void VTreeClick();
    void VTreeDblClick();
    // A drop at the point of the tree's viewport.
    void VTreeDragDrop(QPoint p);

private:
    struct THalter;
    // The list that holds b on the board, with the groups above it.
    THalter Halter(TBauteil* b) const;
    THalter HalterDerAuswahl() const;
    // The objects of the selected entries that are still on the board.
    std::vector<TBauteil*> GewaehlteObjekte() const;
    TBauteil* Objekt(QTreeWidgetItem* item) const;
    // After a group's member list changed: its entries are group members,
    // and the groups above it take their points anew.
    void HalterGeaendert(const THalter& h);
    // The selected objects of the source list go behind the target.
    void Verschiebe(TBauteil* ziel, const THalter& quelle);

    QPointer<TPlatine> fPlatine;
};

// The object tree window while it exists.
inline TObjektliste* Objektliste = nullptr;
