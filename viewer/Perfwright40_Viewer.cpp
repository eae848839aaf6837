// The viewer's program file.
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Perfwright Viewer"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
