#pragma once
// A small window holding one tool bar or control panel of the main window.
// It floats, or docks into one of the main window's two control bars, and
// keeps its place, docking and visibility in a settings section named by
// its caption.
#include <QtWidgets/QDockWidget>
#include <functional>

class QMainWindow;
class QToolBar;
class TIniFile;

class TToolform : public QDockWidget {
    Q_OBJECT
public:
    explicit TToolform(QMainWindow* owner);

    // The control bars along the top and the bottom of the main window.
    QToolBar* Handle1 = nullptr;
    QToolBar* Handle2 = nullptr;
    // The bar the window's control was designed in: without a saved place
    // the window docks there rather than piling up with the others.
    QToolBar* Heimat = nullptr;
    // The close box was used; the window is still shown.
    std::function<void(TToolform* Sender)> OnClose;

    void Save(TIniFile& aIniFile) const;
    void Load(const TIniFile& aIniFile);
    int RequiredWidth() const;
    int RequiredHeight() const;
    void AdjustWidth();
    void AdjustHeight();
    // The control bar the window is docked in; nullptr while it floats.
    QToolBar* DockParent() const;
    // Docks into the bar, or floats for nullptr.
    void Andocken(QToolBar* bar);
    int Left() const { return x(); }
    int Top() const { return y(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Qt::DockWidgetArea Bereich(const QToolBar* bar) const;
    QMainWindow* Owner;
};
