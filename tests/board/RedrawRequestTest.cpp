// A redraw request of the board is drawn at the next paint even where it
// lies wholly inside what an overlay only asked to be shown.
#include "EditTestSupport.h"

#include <QtGui/QPaintEvent>

namespace {

// The area the board's paint events cover.
class TMaler : public QObject {
public:
    explicit TMaler(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion Region;
};

} // namespace

class RedrawRequestTest : public EditTest {};

TEST_F(RedrawRequestTest, AWireMovedUnderAWiresRubberLineIsDrawnWhereItIsNow)
{
    TDraht* d = Lege(Draht(btDraht, {{2540, 2794}, {2794, 2794}}, 10));
    B().SetEditMode(emDraht);
    FrischesBild();
    QCoreApplication::processEvents();
    // A wire begun: its rubber line spans the other wire.
    Druecken({1270, 3810});
    Loslassen({1270, 3810});
    Bewegen({5080, 1270});
    // The other wire moves before the rubber line was shown: the paint that
    // shows it gets both requests at once.
    B().Invalidate({d});
    d->verschieben({0, EditRaster});
    B().Invalidate({d});
    const QRegion nurZeigen = B().NurZeigen;
    TMaler maler(B());
    QCoreApplication::processEvents();
    ASSERT_FALSE(maler.Region.isEmpty());
    // Else the case would not be one: the requests lie within the rubber line's area.
    EXPECT_TRUE((maler.Region - nurZeigen).isEmpty());
    const QImage bild = Bild();
    EXPECT_TRUE(bild == FrischesBild()) << "the picture of a full repaint";
}
