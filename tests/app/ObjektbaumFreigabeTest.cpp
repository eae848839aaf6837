// The object tree's entries may outlive their objects until the tree is
// refilled. Drawing the tree, reading its entries or clicking them in
// between never reaches a freed object (AddressSanitizer reports any read
// of one: the objects' blocks are poisoned once freed).
#include "app/Dlg_Objektliste.h"

#include "board/PlatineTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <functional>
#include <string>
#include <vector>

namespace {

class ObjektbaumFreigabeTest : public BoardState {};

TGruppe& Gruppe(TPlatine& p)
{
    for (auto& b : p.BauteilListe)
        if (TGruppe* g = AsGruppe(b.get()); g && !g->GruppenListe.empty())
            return *g;
    throw std::logic_error("no group");
}

TEST_F(ObjektbaumFreigabeTest, EntriesOfFreedObjectsAreDrawnAndAskedWithoutTouchingThem)
{
    struct Schritt {
        std::string Name;
        std::function<void(TPlatine&)> Tun;
    };
    const std::vector<Schritt> schritte = {
        {"deleted", [](TPlatine& p) {
             p.Backup();
             p.deleteBauteil(p.BauteilListe.front().get());
         }},
        {"member deleted", [](TPlatine& p) {
             p.Backup();
             p.deleteBauteil(Gruppe(p).GruppenListe.front().get());
         }},
        // Undo and redo put objects read from a snapshot in place of all.
        {"undone", [](TPlatine& p) { p.Undo(); }},
        {"redone", [](TPlatine& p) { p.Redo(); }},
        {"all deleted", [](TPlatine& p) {
             p.Backup();
             p.deleteAll();
         }},
    };
    TPlatine p;
    FillWithEveryClass(p);
    TObjektliste liste;
    liste.resize(300, 900);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    liste.SetPlatine(&p);
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.Name);
        liste.VTree->expandAll();
        liste.VTree->selectAll();
        s.Tun(p);
        // The tree is not refilled yet: it draws, is read and clicked.
        liste.VTree->grab();
        int verwaist = 0;
        for (QTreeWidgetItemIterator it(liste.VTree); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).value<void*>())
                continue;
            ++verwaist;
            EXPECT_EQ((*it)->text(0), QString());
        }
        EXPECT_GT(verwaist, 0);
        liste.VTreeClick();
        liste.SetPlatine(&p);
        liste.VTree->grab();
    }
    EXPECT_EQ(liste.VTree->topLevelItemCount(), 0);
}

}  // namespace
