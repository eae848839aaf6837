// The board as document: construction, the object list, component numbers,
// text variables and solder-point sizes.
#include "board/platine.h"
#include "board/Dlg_Editor.h"

#include "board/Board.h"
#include "board/Selector.h"
#include "board/TempLinie.h"
#include "board/XSizer.h"
#include "board/platine_Netze.h"
#include "board/platine_Edit.h"
#include "foundation/Publics.h"
#include "foundation/SprachLocale.h"
#include "foundation/Sprachen.h"
#include "objects/Gruppe.h"
#include "objects/TextLabel.h"
#include "platform/Seams.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtWidgets/QTreeWidget>
#include <algorithm>
#include <unordered_set>

void JedesBauteil(TBauteil* b, const std::function<void(TBauteil*)>& f)
{
    f(b);
    if (TGruppe* g = AsGruppe(b))
        for (auto& m : g->GruppenListe)
            JedesBauteil(m.get(), f);
}

namespace {

template <typename T>
void Entferne(std::vector<T*>& liste, const TBauteil* b)
{
    std::erase_if(liste, [b](T* x) { return static_cast<const void*>(x) == b; });
}

// A text, or a group holding one, that shows the time or the date.
bool ZeigtUhr(TBauteil* b)
{
    static const QString platzhalter[] = {QStringLiteral("<Time>"), QStringLiteral("<Zeit>"), QStringLiteral("<Date>"),
                                          QStringLiteral("<Datum>")};
    bool zeigt = false;
    JedesBauteil(b, [&zeigt](TBauteil* x) {
        const auto* t = x->BauteilTyp() == btText ? dynamic_cast<const TTextLabel*>(x) : nullptr;
        const auto inText = [t](const QString& p) { return t->DefinitionString.contains(p); };
        zeigt = zeigt || (t && std::ranges::any_of(platzhalter, inText));
    });
    return zeigt;
}

bool IstKomponente(TBauteil* b)
{
    const TGruppe* g = AsGruppe(b);
    return g && g->istBauteil;
}

} // namespace

QString NeuePlatineName()
{
    return SprachText(QStringLiteral("Neue Platine"), QStringLiteral("New board"));
}

// ---- Construction -------------------------------------------------------------

TPlatine::TPlatine(QWidget* aOwner) : TPlatine(aOwner, QStringLiteral("TPlatine")) {}

TPlatine::TPlatine(QWidget* aOwner, const QString& className)
    : QWidget(aOwner),
      fClassName(className),
      fIstExaktPlatine(className == QLatin1String("TPlatine")),
      fCanvasBild(1, 1, QImage::Format_RGB32),
      fCanvas(std::make_unique<TCanvas>(&fCanvasBild, cdRaster))
{
    for (int i = 0; i < int(PrintAnsicht.size()); ++i) {
        PrintAnsicht[size_t(i)].po_Mittig = i == 0;
        PrintAnsicht[size_t(i)].po_OX = -1000 * i;
        PrintAnsicht[size_t(i)].po_OY = -1000 * i;
    }
    ExtrafelderBauteil = std::make_unique<TGruppe>();
    ExtrafelderBauteil->istBauteil = true;
    ExtrafelderBauteil->InSListAufnehmen = true;
    ExtrafelderBauteil->BeschreibungW = "Extrafelder von " + className;
    ExtrafelderBauteil->setBMusage(&BitmapUsage);
    if (fIstExaktPlatine)
        aBoard = std::make_unique<TBoard>();
    else
        aktBohrDM = 0.8;
    if (seams().ClipCursor)
        seams().ClipCursor(nullptr);
    ScrollTimer = new QTimer(this);
    ScrollTimer->setInterval(10);
    connect(ScrollTimer, &QTimer::timeout, this, [this] { AutoScrollSchritt(ScrollTimer); });
    SetEditMode(emStandard);
    setMouseTracking(true);  // the pointer and the rubber feedback follow the mouse unpressed
    // Every paint covers its region with the board's picture: nothing
    // behind it needs filling first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, ToQColor(clSilver));
    setPalette(farben);
    const int32_t pixel = Round(16 * fZoom);
    resize((Breite + RasterOffset.X) * pixel / 254 + 1, (Hoehe + RasterOffset.Y) * pixel / 254 + 1);
    BeschreibungW = NeuePlatineName();
    InfoString1 = BeschreibungW;
}

TPlatine::~TPlatine()
{
    ScrollTimer->stop();
    if (CursorIsClipped && seams().ClipCursor)
        seams().ClipCursor(nullptr);
    delete TextEditor;  // before the notes it writes to
    // The overlays go while the canvas they draw on is still there.
    Sizer.reset();
    fGeste = std::monostate{};
    Fadenkreuz.reset();
    aBoard.reset();
    while (!BauteilListe.empty())
        BauteilListe.pop_back();
    // With the objects an undo took out.
    fNetze.reset();
    Undoliste.clear();
    RedoListe.clear();
    SplittedElements.clear();
    ExtrafelderBauteil.reset();
    // The views go with the board; the program-wide one must not outlive it.
    const auto eigene = [this](const TAnsicht* a) {
        return a == &Bildschirmansicht
               || std::any_of(PrintAnsicht.begin(), PrintAnsicht.end(), [a](const TAnsicht& p) { return a == &p; });
    };
    if (eigene(CurrentView))
        CurrentView = nullptr;
}

TCanvas* TPlatine::Canvas() { return fCanvas.get(); }

void TPlatine::SetPlatinenTyp(TPlatinenTyp aTyp) { fPlatinenTyp = aTyp; }

TLaengenmass TPlatine::GetEinheit() const { return Bildschirmansicht.po_Einheit; }

void TPlatine::SetEinheit(TLaengenmass Value)
{
    // Library pages, previews and layers are read too; their units must not
    // change the step the user snaps to.
    if (!IstAktuellePlatine || IstAktuellePlatine(*this)) {
        const Extended mm = Value == lmMM ? mmRastermass : Value == lmInch ? inchRastermass : Rastermass;
        SnapStep = double(100 * mm);
    }
    if (Value == GetEinheit())
        return;
    Bildschirmansicht.po_Einheit = Value;
    Fire(OnEinheitChange, this);
}

void TPlatine::SetEditMode(TEditMode aMode)
{
    if (aMode == fEditMode)
        return;
    GesteBeenden();
    ModusSetzen(aMode);
}

void TPlatine::ModusSetzen(TEditMode aMode)
{
    // The crosshair belongs to the mode it was made for; a mode that wants
    // one makes its own.
    FadenkreuzWeg();
    const TWerkzeug& w = Werkzeug(aMode);
    // What the continuity test keeps between its clicks serves no other mode.
    if (!w.Durchgang)
        fDurchgang.reset();
    fEditMode = aMode;
    // Nets shown follow into the test at once: its clicks spread through them.
    if (w.Durchgang && fNetze)
        SetzePotentiale();
    if (w.Lochraster)
        SetEinheit(lmGrid);
    Fire(OnModeChange, this);
}

// ---- Object list ----------------------------------------------------------------

// Drops every reference the board keeps to b or its members, before they go.
void TPlatine::VergissBaum(TBauteil* bt)
{
    JedesBauteil(bt, [this](TBauteil* b) {
        Entferne(SelectedObjects, b);
        if (auto* e = Laufend<TEinfuegenGeste>())
            Entferne(e->Eingefuegte, b);
        Entferne(Kupfer, b);
        for (TBauteil** p : {&AktBauteil, &ZuletztMarkiertesBauteil, &AuswahlBauteil})
            if (*p == b)
                *p = nullptr;
        if (auto* z = Laufend<TZweipolGeste>(); z && z->Zweipol == b)
            z->Zweipol = nullptr;
        if (static_cast<void*>(KnotenDraht) == b) {
            KnotenDraht = nullptr;
            KnotenPunkt = nullptr;
        }
    });
}

void TPlatine::deleteBauteil(TBauteil* Bt)
{
    ZuletztMarkiertesBauteil = nullptr;
    Invalidate({Bt});
    VergissBaum(Bt);
    for (size_t i = BauteilListe.size(); i-- > 0;) {
        TBauteil* b = BauteilListe[i].get();
        TGruppe* g = b == Bt ? nullptr : AsGruppe(b);
        if (g) {
            // Only a group that holds Bt changes, and goes once it is
            // empty: an empty group elsewhere stays.
            bool haelt = false;
            JedesBauteil(g, [&](TBauteil* m) { haelt = haelt || m == Bt; });
            if (!haelt)
                continue;
            TBauteil* ziel = Bt;
            g->DeleteBauteil(ziel);
            if (!g->GruppenListe.empty())
                continue;
            VergissBaum(g);
        } else if (b != Bt) {
            continue;
        }
        BauteilListe.erase(BauteilListe.begin() + std::ptrdiff_t(i));
    }
    KillSizer();
}

void TPlatine::OnDelete()
{
    if (ZiehenFlag() || Selektor() || ChangePoint())
        return;
    // The step records the objects deleted and the groups they were taken from.
    auto schritt = Teilschritt(SelectedObjects);
    std::vector<const TBauteil*> beteiligt;
    for (const size_t i : schritt->Alt)
        beteiligt.push_back(BauteilListe[i].get());
    // A member of a selected group goes with its group.
    std::unordered_set<TBauteil*> mitGruppe;
    for (TBauteil* s : SelectedObjects)
        if (TGruppe* g = AsGruppe(s))
            for (auto& m : g->GruppenListe)
                JedesBauteil(m.get(), [&](TBauteil* b) { mitGruppe.insert(b); });
    const std::vector<TBauteil*> auswahl = SelectedObjects;
    for (auto it = auswahl.rbegin(); it != auswahl.rend(); ++it)
        if (!mitGruppe.contains(*it))
            deleteBauteil(*it);
    // Only these left the list, and what stays keeps its order: a group
    // that kept members lies where it lay, less those gone before it.
    schritt->Neu.clear();
    for (size_t k = 0, weg = 0; k < beteiligt.size(); ++k) {
        const size_t ort = schritt->Alt[k] - weg;
        if (ort < BauteilListe.size() && BauteilListe[ort].get() == beteiligt[k])
            schritt->Neu.push_back(ort);
        else
            ++weg;
    }
    // Groups that lost members kept their places: nothing else shows it.
    ObjekteGeaendert();
    SchrittAnhaengen(std::move(schritt));
    AllesMarkieren(false);
    // The status texts named what is gone.
    setzeInfoStrings();
    Fire(OnMyClick, this);
    Fire(OnBtListChange, this);
}

void TPlatine::deleteAll()
{
    ObjekteGeaendert();
    while (!BauteilListe.empty())
        BauteilListe.pop_back();
    // Nothing may keep pointing at the freed objects.
    SelectedObjects.clear();
    ZuletztMarkiertesBauteil = AuswahlBauteil = AktBauteil = nullptr;
    if (auto* z = Laufend<TZweipolGeste>())
        z->Zweipol = nullptr;
    KnotenDraht = nullptr;
    KnotenPunkt = nullptr;
    FangListeVergessen();
    Kupfer.clear();
    Fire(OnMyClick, this);
}

namespace {

void SammleTyp(std::vector<TBauteil*>& Liste, TBauteil* b, TBauteilTyp BtTyp)
{
    if (TGruppe* g = AsGruppe(b))
        g->GetBtListe(Liste, BtTyp);
    else if (b->BauteilTyp() == BtTyp)
        Liste.push_back(b);
}

} // namespace

void TPlatine::GetBtListe(std::vector<TBauteil*>& Liste, TBauteilTyp BtTyp)
{
    for (auto& b : BauteilListe)
        SammleTyp(Liste, b.get(), BtTyp);
}

void TPlatine::GetBtListe(std::vector<TBauteil*>& Liste, TBauteilTyp BtTyp, const TRect& Bereich)
{
    for (TBauteil* b : ObjekteIn(Bereich))
        SammleTyp(Liste, b, BtTyp);
}

bool TPlatine::NameIstBelegt(const QString& aName)
{
    return std::any_of(BauteilListe.begin(), BauteilListe.end(), [&](auto& b) { return b->GetName() == aName; });
}

// Objects are invalidated around every change of their shape.
void TPlatine::Invalidate(const std::vector<TBauteil*>& aList)
{
    for (TBauteil* b : aList)
        ObjektGeaendert(b);
    Auffrischen(aList);
}

void TPlatine::Auffrischen(const std::vector<TBauteil*>& aList)
{
    setzeMasstab(Canvas());
    TNeuZeichnen z(this);
    for (TBauteil* b : aList)
        b->invalidate(z, Canvas());
}

void TPlatine::getTreeNodes(QTreeWidget* Tree, QString (*Text)(TBauteil*))
{
    // Hidden objects get no node; none may keep one that the refill frees.
    for (auto& b : BauteilListe)
        JedesBauteil(b.get(), [](TBauteil* x) { x->Node = nullptr; });
    TBaumFueller fueller(Tree, Text);
    int n = 0;
    for (auto it = BauteilListe.rbegin(); it != BauteilListe.rend(); ++it) {
        TBauteil* b = it->get();
        if (!b->Visible())
            continue;
        if (TGruppe* g = AsGruppe(b))
            g->getTreeNodes(fueller, nullptr, n);
        else
            fueller.Kinder(fueller.Setze(nullptr, n, b), 0);
        ++n;
    }
    fueller.Kinder(nullptr, n);
}

QStringList TPlatine::GetExtraFelderNames()
{
    QStringList names;
    auto add = [&](const QString& name) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    for (const auto& ef : ExtrafelderBauteil->ExtraFields)
        add(ef->Name);
    for (auto& b : BauteilListe)
        if (const auto felder = b->GetExtraFelderList())
            for (const TExtrafield* ef : *felder)
                add(ef->Name);
    return names;
}

// ---- Component numbers -------------------------------------------------------------

int32_t TPlatine::FreieBauteilKennung(const QString& aString)
{
    std::vector<TBauteil*> gruppen;
    GetBtListe(gruppen, btGruppe);
    int32_t hoechste = 0;
    for (TBauteil* b : gruppen)
        if (IstKomponente(b) && AsGruppe(b)->Kennung == aString)
            hoechste = std::max(hoechste, AsGruppe(b)->KennNr);
    return hoechste + 1;
}

void TPlatine::SetzeBtKennung(TGruppe* Sender)
{
    if (!aBoard)
        return;
    Invalidate({Sender});
    Sender->KennNr = FreieBauteilKennung(Sender->Kennung);
    Sender->SetzeTextLabel(Canvas(), BeschreibungW);
    Invalidate({Sender});
}

void TPlatine::BauteileNumerieren()
{
    Backup();
    std::vector<TBauteil*> gruppen;
    GetBtListe(gruppen, btGruppe);
    std::vector<TGruppe*> bauteile;
    for (TBauteil* b : gruppen)
        if (IstKomponente(b))
            bauteile.push_back(AsGruppe(b));
    const std::vector<TBauteil*> bereich(bauteile.begin(), bauteile.end());
    Invalidate(bereich);
    for (TGruppe* g : bauteile)
        g->bearbeitet = false;
    for (TGruppe* g : bauteile) {
        if (g->bearbeitet || !g->Kennung.contains(QLatin1Char('#')))
            continue;
        int32_t zaehler = 1;
        for (TGruppe* h : bauteile)
            if (!h->bearbeitet && h->Kennung == g->Kennung) {
                h->KennNr = zaehler++;
                h->bearbeitet = true;
            }
    }
    Invalidate(bereich);
    Fire(OnBtListChange, this);
}

// ---- Text variables ------------------------------------------------------------------

void TPlatine::SetTextLabel(TCanvas* aCanvas)
{
    // A copy: the index's answer lives only until its next question.
    const std::vector<uint32_t> texte = fRaumIndex.Texte(BauteilListe, fObjektStand);
    FuelleTextVariablen(aCanvas, texte);
}

std::vector<std::pair<QString, QString>> TPlatine::TextVariablen() const
{
    const QDateTime now = seams().Now();
    const qsizetype slash = ProjectFileName.lastIndexOf(QLatin1Char('/'));
    const QString zeit = SprachZeit(now.time(), QLocale::LongFormat);
    const QString datum = SprachDatum(now.date());
    const QString projekt = ProjectFileName.mid(slash + 1);
    const QString ordner = ProjectFileName.left(slash + 1);
    std::vector<std::pair<QString, QString>> vars = {
        {"Time", zeit},           {"Zeit", zeit},          {"Date", datum},         {"Datum", datum},
        {"BoardName", BeschreibungW}, {"BordName", BeschreibungW}, {"ProjectName", projekt},
        {"ProjectPath", ordner},  {"ProjektName", projekt}, {"ProjektOrdner", ordner}};
    for (const auto& ef : ExtrafelderBauteil->ExtraFields)
        vars.emplace_back(ef->Name, ef->Value);
    return vars;
}

void TPlatine::FuelleTextVariablen(TCanvas* aCanvas, const std::vector<uint32_t>& texte)
{
    if (texte.empty())
        return;
    const auto vars = TextVariablen();
    for (const uint32_t pos : texte) {
        TBauteil* b = BauteilListe[pos].get();
        if (auto* label = b->BauteilTyp() == btText ? dynamic_cast<TTextLabel*>(b) : nullptr)
            label->FuelleVariablen(aCanvas, vars);
    }
}

void TPlatine::TexteFuellen(TBauteil& b)
{
    if (b.BauteilTyp() == btText) {
        if (auto* label = dynamic_cast<TTextLabel*>(&b))
            label->FuelleVariablen(Canvas(), TextVariablen());
    } else if (TGruppe* g = AsGruppe(&b)) {
        setzeMasstab(Canvas());
        g->SetzeTextLabel(Canvas(), BeschreibungW);
    }
}

void TPlatine::TextVariablenFuellen() { TextVariablenFuellen(Canvas()); }

void TPlatine::TextVariablenFuellen(TCanvas* aCanvas) { FuelleTexte(aCanvas, TextTraegerSuchen()); }

void TPlatine::FuelleTexte(TCanvas* aCanvas, const TTextTraeger& traeger)
{
    // The members' texts may change size, and their groups with them.
    ObjekteGeaendert();
    if (aCanvas)
        setzeMasstab(aCanvas);
    FuelleTextVariablen(aCanvas, traeger.Texte);
    for (const uint32_t pos : traeger.Gruppen)
        AsGruppe(BauteilListe[pos].get())->SetzeTextLabel(aCanvas, BeschreibungW);
    // The layer's components show this board's name too.
    if (aBoard)
        for (auto& b : aBoard->BauteilListe)
            if (TGruppe* g = AsGruppe(b.get()))
                g->SetzeTextLabel(aCanvas, BeschreibungW);
}

void TPlatine::SetzeBordName(const QString& name)
{
    BeschreibungW = name;
    TextVariablenFuellen();
}

void TPlatine::UhrWeiter()
{
    const QDateTime now = seams().Now();
    const QString stand = SprachZeit(now.time(), QLocale::LongFormat) + QLatin1Char(' ') + SprachDatum(now.date());
    if (stand == fUhrStand)
        return;
    fUhrStand = stand;
    // Looked for again only once the objects may have changed: a large
    // board is not walked every second.
    if (const uint64_t fassung = fRaumIndex.Fassung(BauteilListe, fObjektStand); fassung != fUhrFassung) {
        fUhrFassung = fassung;
        fUhrPositionen.clear();
        for (size_t i = 0; i < BauteilListe.size(); ++i)
            if (ZeigtUhr(BauteilListe[i].get()))
                fUhrPositionen.push_back(i);
    }
    if (fUhrPositionen.empty())
        return;
    std::vector<TBauteil*> mitUhr;
    for (const size_t i : fUhrPositionen)
        mitUhr.push_back(BauteilListe[i].get());
    // The frame may change with the text: the old and the new one are drawn again.
    Invalidate(mitUhr);
    for (TBauteil* b : mitUhr)
        TexteFuellen(*b);
    Invalidate(mitUhr);
}

TTextTraeger TPlatine::TextTraegerSuchen() const
{
    TTextTraeger t;
    for (uint32_t pos = 0; pos < BauteilListe.size(); ++pos) {
        TBauteil* b = BauteilListe[pos].get();
        if (b->BauteilTyp() == btText)
            t.Texte.push_back(pos);
        else if (AsGruppe(b))
            t.Gruppen.push_back(pos);
    }
    return t;
}

// ---- Solder points -------------------------------------------------------------------

void TPlatine::SetzeBauteilLoetstellenDM(TBauteil* Bt, bool KupferNeuBerechnen)
{
    if (!parentWidget() || !aBoard || !CurrentView || !CurrentView->SichtIstAufLoetseite())
        return;
    // The solder points are part of the objects' extent.
    if (Bt)
        ObjektGeaendert(Bt);
    else
        ObjekteGeaendert();
    if (!Bt) {
        if (KupferNeuBerechnen)
            BerechneKupfer();
        for (auto& b : BauteilListe)
            if (Art(b->BauteilTyp()).Loetstellen)
                SetzeBauteilLoetstellenDM(b.get(), false);
        return;
    }
    TCanvas* canvas = Canvas();
    setzeTestMasstab(canvas);
    if (KupferNeuBerechnen)
        BerechneKupfer();
    if (!Art(Bt->BauteilTyp()).Loetstellen)
        return;
    Bt->GetLoetstellen();
    const int32_t hoechstens = Round(Rastermass * 80);
    for (auto& ls : Bt->LoetStellen) {
        const int32_t stift = ls->Draht ? ls->Draht->Stiftbreite() : 0;
        int32_t dm = stift;
        for (TBauteil* k : Kupfer) {
            if (!PtInRect(k->MaxRect(), ls->Position)
                || !PtInRegion(k->Region(canvas), canvas->Mapping.LPtoDP(ls->Position)))
                continue;
            dm = std::min(k->LoetstelleDarauf(stift), hoechstens);
            break;
        }
        ls->DM = dm;
    }
}
