#include "platform/Application.h"

#include "platform/Exceptions.h"
#include "platform/Seams.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

QString TApplication::Title()
{
    return FTitle.isEmpty() ? QCoreApplication::applicationName() : FTitle;
}

void TApplication::SetTitle(const QString& title) { FTitle = title; }

void TApplication::ShowException(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString text = own ? own->Message : QString::fromLocal8Bit(error.what());
    seams().MessageBox(text, Title(), MB_OK | MB_ICONERROR);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
