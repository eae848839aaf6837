#pragma once
// The application object: the event loop of the program, its title, and the
// catch at the event boundary that the class library has.
#include <QtCore/QString>
#include <QtWidgets/QApplication>
#include <exception>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // An exception escaping an event handler is shown as a message box and
    // the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

    // Caption of the box that shows an escaped exception: the application
    // title, or the program name while no title is set.
    static QString Title();
    static void SetTitle(const QString& title);
    static void ShowException(const std::exception& error);
    // Handles every pending event, then returns.
    static void ProcessMessages();

private:
    inline static QString FTitle;
};
