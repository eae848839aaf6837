// The object tree refilled after every kind of change shows the board as a
// tree filled from nothing would: same entries, texts, objects and order.
#include "board/platine.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

#include <QtWidgets/QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A bare object with only its name set, so entries differ by their text alone.
std::unique_ptr<TBauteil> Objekt(const QString& name)
{
    auto b = std::make_unique<TBauteil>();
    b->SetName(name);
    return b;
}

// A board of named objects and a group holding an object and a group.
void Bestuecke(TPlatine& p)
{
    // The top level reads A, B, C, G, D, with G holding G1 and the inner group H, which holds H1.
    for (const char* name : {"A", "B", "C"})
        p.BauteilListe.push_back(Objekt(name));
    auto g = std::make_unique<TGruppe>();
    g->fName = "G";
    g->GruppenListe.push_back(Objekt("G1"));
    auto innen = std::make_unique<TGruppe>();
    innen->fName = "H";
    innen->GruppenListe.push_back(Objekt("H1"));
    g->GruppenListe.push_back(std::move(innen));
    p.BauteilListe.push_back(std::move(g));
    p.BauteilListe.push_back(Objekt("D"));
}

// Text and object of every entry, depth first, with the depth.
std::vector<std::string> Bild(QTreeWidgetItem* item, int tiefe)
{
    // Each entry becomes "depth text pointer", with the pointer taken from the item's user data.
    // Comparing two such lists therefore checks order, nesting, texts and the object each entry
    // stands for.
    std::vector<std::string> b{std::to_string(tiefe) + " " + item->text(0).toStdString() + " "
                               + std::to_string(reinterpret_cast<quintptr>(item->data(0, Qt::UserRole).value<void*>()))};
    for (int i = 0; i < item->childCount(); ++i)
        for (std::string& s : Bild(item->child(i), tiefe + 1))
            b.push_back(std::move(s));
    return b;
}

std::vector<std::string> Bild(QTreeWidget& tree)
{
    std::vector<std::string> b;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        for (std::string& s : Bild(tree.topLevelItem(i), 0))
            b.push_back(std::move(s));
    return b;
}

// Returns the first top-level group and throws if there is none. After every change in the test
// below, that group is still G.
TGruppe& Gruppe(TPlatine& p)
{
    for (auto& b : p.BauteilListe)
        if (TGruppe* g = AsGruppe(b.get()))
            return *g;
    throw std::logic_error("no group");
}

TEST(BaumNachfuellenTest, ARefilledTreeShowsEveryChange)
{
    struct Aenderung {
        std::string Name;
        std::function<void(TPlatine&)> Tun;
    };
    // The changes pile up. For example, "to the front" rotates A, B, C, G, D into B, C, G, D, A,
    // so the later "renamed" hits C, and "deleted" then removes B.
    const std::vector<Aenderung> aenderungen = {
        {"nothing", [](TPlatine&) {}},
        {"to the front", [](TPlatine& p) { std::rotate(p.BauteilListe.begin(), p.BauteilListe.begin() + 1, p.BauteilListe.end()); }},
        {"renamed", [](TPlatine& p) { p.BauteilListe[1]->SetName("B2"); }},
        {"member renamed", [](TPlatine& p) { Gruppe(p).GruppenListe[0]->SetName("G9"); }},
        {"deleted", [](TPlatine& p) { p.BauteilListe.erase(p.BauteilListe.begin()); }},
        {"added", [](TPlatine& p) { p.BauteilListe.push_back(Objekt("E")); }},
        {"into the group", [](TPlatine& p) {
             // The move leaves a null slot at the front, which the erase then removes.
             Gruppe(p).GruppenListe.push_back(std::move(p.BauteilListe[0]));
             p.BauteilListe.erase(p.BauteilListe.begin());
         }},
        {"out of the inner group", [](TPlatine& p) {
             // At this point G holds G9, H and B2, so index 1 is the inner group H.
             TGruppe& innen = *AsGruppe(Gruppe(p).GruppenListe[1].get());
             p.BauteilListe.push_back(std::move(innen.GruppenListe[0]));
             // Clearing drops the moved-from null slot and leaves H empty.
             innen.GruppenListe.clear();
         }},
        {"hidden", [](TPlatine& p) { p.BauteilListe[0]->SetVisibleFlag(false); }},
        {"group hidden", [](TPlatine& p) { Gruppe(p).SetVisibleFlag(false); }},
    };
    // Each round starts from a fresh board and replays every change up to the n-th, refilling the
    // same tree after each one.
    for (size_t n = 0; n < aenderungen.size(); ++n) {
        SCOPED_TRACE(aenderungen[n].Name);
        TPlatine p;
        Bestuecke(p);
        QTreeWidget tree;
        // The first fill comes before any change, so every later call refills a tree that already
        // has entries.
        p.getTreeNodes(&tree);
        // The changes up to this one, each shown by a refill.
        for (size_t i = 0; i <= n; ++i) {
            aenderungen[i].Tun(p);
            p.getTreeNodes(&tree);
        }
        // A tree never filled before serves as the reference for the refilled one.
        QTreeWidget frisch;
        p.getTreeNodes(&frisch);
        EXPECT_EQ(Bild(tree), Bild(frisch));
        p.getTreeNodes(&tree);
        for (auto& b : p.BauteilListe) {
            if (b->Visible()) {
                // A missing node counts as nullptr and fails the check; hidden objects are not
                // checked.
                EXPECT_EQ(b->Node ? b->Node->treeWidget() : nullptr, &tree) << b->GetName().toStdString();
            }
        }
    }
}

} // namespace
