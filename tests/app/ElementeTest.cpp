// The main window's controls that code reaches go through typed entries:
// each entry finds a control of its kind under its own name, in the main
// window and in the layout editor, and a missing one is named, not followed.
#include "app/MainWindowSupport.h"

#include "app/BoardEditor.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <stdexcept>

namespace {

class ElementeTest : public MainWindowTest {
protected:
    // Every entry of the table reaches a control of its kind that bears its name.
    static void AllePruefen(const TForm1& form)
    {
        auto pruefe = [&form]<class T>(TElement<T> e) {
            SCOPED_TRACE(e.Name);
            T* o = nullptr;
            EXPECT_NO_THROW(o = form.Element(e));
            if (o) {
                EXPECT_EQ(o->objectName(), QLatin1String(e.Name));
            }
        };
#define PW_PRUEFE(Typ, Name) pruefe(Elem::Name);
        PW_ELEMENTE(PW_PRUEFE)
#undef PW_PRUEFE
    }
};

TEST_F(ElementeTest, EveryEntryReachesItsControlInTheMainWindowAndTheLayoutEditor)
{
    const auto form = Starte();
    AllePruefen(*form);
    TBrdEditor editor;
    editor.initialize();
    AllePruefen(editor);
}

TEST_F(ElementeTest, AMissingControlIsNamedInsteadOfFollowed)
{
    const auto form = Starte();
    form->Controls.remove(QStringLiteral("Drucken1"));
    try {
        form->Element(Elem::Drucken1);
        ADD_FAILURE() << "no error for a missing control";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Drucken1"), std::string::npos);
    }
    // Another kind under the name is as good as none.
    form->Controls.insert(QStringLiteral("Drucken1"), form->Element(Elem::sb_print));
    EXPECT_THROW(form->Element(Elem::Drucken1), std::logic_error);
}

}  // namespace
