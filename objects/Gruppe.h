#pragma once
// TGruppe: objects moved, turned and scaled together, and a placed component
// when it carries an identity (identifier with running number, value or
// type, description, bill-of-materials flag). Nearly every operation goes on
// to the members; the record holds the members' records.
#include "objects/Bauteil.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TGruppe;

// Fills a tree view with objects, one entry each, the entry's data being its
// object. Entries of objects the tree already shows are kept and moved where
// they belong, so a refill after an edit touches only what changed; entries
// no object takes any more go when the filler ends. An entry makes its text
// when the tree asks for it, from its object while the object lives: an
// entry that outlives its object until the next refill has no text and
// names no object.
class TBaumFueller {
public:
    using TText = QString (*)(TBauteil* b);
    // Text: an entry's text; null gives a group its name and any other
    // object its name and second status text.
    explicit TBaumFueller(QTreeWidget* Tree, TText Text = nullptr);
    ~TBaumFueller();
    TBaumFueller(const TBaumFueller&) = delete;
    TBaumFueller& operator=(const TBaumFueller&) = delete;

    // b's entry at place Index under Parent (null: the top level); b keeps
    // it in its Node field.
    QTreeWidgetItem* Setze(QTreeWidgetItem* Parent, int Index, TBauteil* b);
    // Parent holds exactly Count entries when the filler ends.
    void Kinder(QTreeWidgetItem* Parent, int Count);

private:
    QTreeWidgetItem* An(QTreeWidgetItem* Parent, int Index) const;
    void Einfuegen(QTreeWidgetItem* Parent, int Index, QTreeWidgetItem* item);

    QTreeWidget* fTree;
    TText fText;
    std::unordered_map<const void*, QTreeWidgetItem*> fAlt;
    std::vector<std::pair<QTreeWidgetItem*, int>> fSoll;
    // Filling an empty tree: the top-level entries wait for the end.
    bool fFrisch = false;
    QList<QTreeWidgetItem*> fOben;
};

// What a component hands its text labels for their placeholders.
struct TLabelIdentity {
    QString BtTyp;
    QString BtBeschreibungW;
    QString BtKennung;  // the identifier with "#" replaced by the running number
    QString BtName;
    // Placeholder names and contents in the order they are filled.
    std::vector<std::pair<QString, QString>> Vars;
};

// What groups ask of wires (TDraht and its descendants) and text labels.
// Those units set their entries when they are loaded; an unset entry means
// that no member is of that class.
struct TMemberAccess {
    // Fills the vertices of a wire; false for any other object.
    std::function<bool(TBauteil& b, std::vector<TPoint>& punkte)> DrahtPunkte;
    // Sets vertex i of a wire, adding vertices up to i when it has fewer.
    std::function<void(TBauteil& b, int i, TPoint p)> SetzeDrahtPunkt;
    // Gives a text label its owner's identity and refits it on the canvas
    // when one is given.
    std::function<void(TBauteil& label, TCanvas* aCanvas, const TLabelIdentity& identity)> FuelleTextLabel;
};
inline TMemberAccess MemberAccess;

class TGruppe : public TBauteil {
public:
    TGruppe();
    ~TGruppe() override;
    QString ClassName() const override { return QStringLiteral("TGruppe"); }
    TGruppe* AlsGruppe() override { return this; }

    // The owner is asked for a new running number (Sender = this group).
    std::function<void(TGruppe* Sender)> OnBtKennungRequest;
    QString InfoPin;  // pin text of the member found by the last hit test
    // The members, owned; first drawn first. Whoever changes the list
    // directly calls UpdateAnschluesse, which rebuilds the shared points.
    std::vector<std::unique_ptr<TBauteil>> GruppenListe;
    TPoint LibOffset;       // drawing offset in the library strip
    double LibFaktor = 0;   // drawing scale in the library strip
    int32_t LibPositionY = 0;  // top of the entry in the library strip, pixels
    QString Kennung;        // identifier; "#" stands for the running number
    QString Typ;            // value or type
    QString BeschreibungW;  // description
    int32_t KennNr = 0;
    bool istBauteil = false;  // a component, not a plain group
    bool bearbeitet = false;  // processed mark while the board renumbers
    int32_t Ebene = 0;        // nesting level while a bill of materials is collected
    bool InSListAufnehmen = true;

    // ---- Operations replaced ----
    void Paint(TCanvas* aCanvas) override;
    void SetMarkiert(bool aFlag) override;
    bool GetMarkiert() override;
    QRegion Region(TCanvas* aCanvas) override;
    bool angeklickt(TPoint p, TCanvas* aCanvas) override;
    TPoint* ChangerAngeklickt(TPoint p, TCanvas* aCanvas) override;
    uint64_t TrifftPunkte(std::span<const TPoint> punkte, TCanvas* aCanvas) override;
    uint64_t ChangerPunkte(std::span<const TPoint> punkte, TCanvas* aCanvas) override;
    void verschieben(TPoint delta) override;
    void GespeichertePunkte(TRect& r) override;
    void BewegtePunkte(TRect& r) override;
    TRect MaxRect() override;
    TRect PointRect() override;
    void WriteToStream(TWriter& w) override;
    void ReadFromStream(TReader& r) override;
    bool istZweipol() override;
    TBauteil* findeBauteil(TPoint p) override;
    void einloeten(bool Flag) override;
    void AnschlussFirst() override;
    void UpdateAnschluesse() override;
    void DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w) override;
    void OriginalMerken() override;
    bool DoEigenschaftenDlg() override;
    void Rotieren(TPoint dp, TPoint adp) override;
    QString InfoString1() override;
    QString InfoString2() override;
    using TBauteil::istSichtbar;
    bool istSichtbar(const TZeichenKontext& k) override;
    void SetUmrissFlag(bool value) override;
    void SetSpiegelnFlag(bool value) override;
    void SetFraesenFlag(bool value) override;
    void SetKupferFlag(bool value) override;
    bool KreuztRect(TRect R, TCanvas* aCanvas) override;
    void setLoetSeite(bool aFlag) override;
    void SetVisibleFlag(bool aFlag) override;
    void newSize(TRect oldSize, TRect newSize) override;
    void Strecken(TPoint StreckPunkt, Extended fX, Extended fY) override;
    void Spiegeln(TPoint UmPunkt, bool Horz) override;
    int AnschlussCount() override;
    void getAnschluesse(std::vector<TPoint*>& aList) override;
    void SetPotentialFarbe(TColor aColor) override;
    void SetHatPotential(bool aFlag) override;
    void SetHatNeuesPotentialBekommen(bool aFlag) override;
    void DreheUm(TPoint dp, Extended w) override;
    QString GetName() override;
    void GetLoetstellen() override;
    void SwapXY() override;
    using TBauteil::invalidateKnoten;
    void invalidateKnoten(TNeuZeichnen& z, TCanvas* aCanvas) override;
    bool KannsteFreiRotieren() override;
    void AufAndereSeiteSetzen() override;
    std::optional<std::vector<TExtrafield*>> GetExtraFelderList() override;
    QString PinInfo() override;

    // Fills the placeholders of the member text labels (aCanvas may be null)
    // with the name of the board the group lies on.
    virtual void SetzeTextLabel(TCanvas* aCanvas, const QString& BordName);

    // ---- Further operations ----
    void add(std::unique_ptr<TBauteil> bt);
    void ZeichnePotentiale(TCanvas* aCanvas);
    bool GruppeHatTrenner();
    // A pad with its drill hole.
    bool BisteBohrAuge();
    TPoint findeRotationsPunkt();
    void GetBtListe(std::vector<TBauteil*>& Liste, TBauteilTyp BtTyp);
    QString KennungString() const;
    void ZeichneNurBauteilTyp(TCanvas* aCanvas, TBauteilTyp Typ);
    // Frees BT wherever it lies in the tree and sets it to null; nested
    // groups left empty go too.
    void DeleteBauteil(TBauteil*& BT);
    void getKupferliste(std::vector<TBauteil*>& aList);
    void getTreeNodes(QTreeWidget* Tree, QTreeWidgetItem* ParentNode);
    // The group's entry at place Index under ParentNode, and its members'.
    void getTreeNodes(TBaumFueller& Fueller, QTreeWidgetItem* ParentNode, int Index);
    void BringToFront(TBauteil* Bt);
    void SendToBack(TBauteil* Bt);
    void CopyDataFrom(TGruppe& G);
    // What the member labels get: the identity, time, date, project and
    // board names and the extra fields.
    TLabelIdentity LabelIdentity(const QString& BordName);

private:
    void AskForKennung();
    bool MoveMember(TBauteil* Bt, bool toFront);
    void ReadIdentity(TReader& r);
    void ReadLegacyIdentity(TReader& r);
    void ReadMembers(TReader& r, int64_t count);
    bool ZeigeDlg();
    bool BohrAugeDlg();
    bool BauteilDlg();
    bool GruppenDlg();
};

// The identifier with "#" and anything after it replaced by the number.
QString MitNummer(const QString& kennung, int32_t nr);

// A group, or null for any other object.
inline TGruppe* AsGruppe(TBauteil* b) { return b ? b->AlsGruppe() : nullptr; }

// Groups nest at most this deep (a group of plain objects is one deep):
// grouping goes no deeper. The reader takes four times as deep before it
// calls a file damaged, and no deeper, so no file can exhaust the stack.
constexpr int MaxGruppenTiefe = 250;
constexpr int MaxLeseTiefe = 4 * MaxGruppenTiefe;
// How deep groups nest in b: 0 for any other object.
int GruppenTiefe(TBauteil& b);
