// The viewer's program file.
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Perfwright 4.0 - Viewer"));
    window.resize(1095, 846);
    window.show();
    return app.exec();
}
