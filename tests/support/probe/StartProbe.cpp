// Loaded by Qt into an installed program (QT_QPA_GENERIC_PLUGINS=pwprobe,
// QT_PLUGIN_PATH naming the folder above generic/), so a test sees what the
// program shows without a hook in the program: once the main window is up,
// it writes the window's title, the desktop entry and window class it names, the board tabs, the library pages, how much
// the library strip draws and any open message to the file named by
// PW_PROBE_REPORT, then closes the window as a user would.
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QGenericPlugin>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabBar>

namespace {

QMainWindow* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible())
            return main;
    return nullptr;
}

// Pixels of the strip that differ from its background.
int DrawnPixels(QWidget* strip)
{
    if (!strip)
        return 0;
    const QImage image = strip->grab().toImage();
    if (image.isNull())
        return 0;
    const QRgb background = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != background;
    return drawn;
}

// Messages shown before the main window was.
QStringList& EarlyMessages()
{
    static QStringList messages;
    return messages;
}

QString Report(QMainWindow& main)
{
    QStringList lines{QStringLiteral("title=") + main.windowTitle()};
    QStringList tabs;
    if (auto* bar = main.findChild<QTabBar*>(QStringLiteral("Tabset")))
        for (int i = 0; i < bar->count(); ++i)
            tabs << bar->tabText(i);
    lines << QStringLiteral("tabs=") + tabs.join('|');
    QStringList pages;
    if (auto* combo = main.findChild<QComboBox*>(QStringLiteral("LibCombo")))
        for (int i = 0; i < combo->count(); ++i)
            pages << combo->itemText(i);
    lines << QStringLiteral("libpages=") + pages.join('|');
    lines << QStringLiteral("libstrip=") + QString::number(DrawnPixels(main.findChild<QWidget*>(QStringLiteral("LibSeite"))));
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The X11 window class is the application's name.
    lines << QStringLiteral("desktop=") + QGuiApplication::desktopFileName();
    lines << QStringLiteral("wmclass=") + QCoreApplication::applicationName();
    lines << QStringLiteral("message=") + (box ? box->text() : EarlyMessages().join('|'));
    return lines.join('\n') + '\n';
}

void Look()
{
    QMainWindow* main = MainWindow();
    if (!main) {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EarlyMessages() << box->text();
            box->close();
        }
        QTimer::singleShot(200, Look);
        return;
    }
    QFile file(qEnvironmentVariable("PW_PROBE_REPORT"));
    if (file.open(QIODevice::WriteOnly))
        file.write(Report(*main).toUtf8());
    file.close();
    if (QApplication::activeModalWidget())
        QApplication::activeModalWidget()->close();
    main->close();
    // A window that does not close ends the run all the same.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
}

} // namespace

class StartProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")
public:
    QObject* create(const QString&, const QString&) override
    {
        // Looks once the program's event loop runs and the start has settled.
        QTimer::singleShot(500, Look);
        return new QObject;
    }
};

#include "StartProbe.moc"
